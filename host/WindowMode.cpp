/*
 * Finds the window module beside the running executable, loads it and calls its factory to make
 * the window mode.
 */
#include "WindowMode.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace host {

std::string windowModulePath() {
    char self[PATH_MAX];
    // readlink adds no closing NUL, so the string is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = n > 0 ? std::string(self, (size_t)n) : std::string();
    const size_t slash = dir.rfind('/');
    // "/opt/game/app" gives "/opt/game"; a failed readlink leaves no slash and falls back to the
    // current directory.
    dir = slash == std::string::npos ? "." : dir.substr(0, slash);
    return dir + "/stablemate-window.so";
}

std::unique_ptr<WindowMode> loadWindowMode(std::string& error) {
    const std::string path = windowModulePath();
    // Every symbol bound now: a module out of step with the program fails here, not mid-game.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        error = "cannot load the window mode: " + std::string(why ? why : path);
        return nullptr;
    }
    auto factory = reinterpret_cast<WindowModeFactory>(dlsym(module, kWindowModeFactory));
    if (!factory) {
        error = "cannot load the window mode: " + path + " has no " + kWindowModeFactory;
        return nullptr;
    }
    // The handle is not closed, because the returned object's code lives in the module.
    return std::unique_ptr<WindowMode>(factory());
}

}  // namespace host
