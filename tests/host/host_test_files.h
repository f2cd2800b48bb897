#pragma once
// Files for the host's tests: a fresh temporary directory, whole-file reads and writes.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace hosttest {

inline std::string tempDir() {
    char dir[] = "/tmp/stablemate-host-XXXXXX";
    const char* made = mkdtemp(dir);
    return made ? made : "/tmp";
}

// A fresh temporary directory, removed with everything in it when this goes.
struct TempDir {
    std::string path = tempDir();
    TempDir() = default;
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir() {
        if (path.rfind("/tmp/stablemate-host-", 0) == 0) std::system(("rm -rf '" + path + "'").c_str());
    }
};

inline std::string readFile(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[65536];
        size_t got;
        while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, got);
        std::fclose(f);
    }
    return text;
}

inline void writeFile(const std::string& path, const std::string& text) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

// The tour and the prepared saves under tests/host.
inline std::string hostFile(const std::string& rel) { return std::string(STABLEMATE_FIXTURES_DIR) + "/../host/" + rel; }

}  // namespace hosttest
