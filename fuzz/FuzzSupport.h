#pragma once
// Shared set-up of the fuzz targets: a quiet log, a director with a window, and a scratch
// asset root where a target writes its input for the loaders that read files.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"

namespace fuzz {

// Once per process: no log output (bad data is logged at every turn), a 960 x 640 window.
inline void setUpEngine() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::setLogLevel(eng::LogLevel::None);
    eng::GLView* view = eng::GLView::create("fuzz");
    view->setFrameSize(960, 640);
    eng::Director::getInstance()->setOpenGLView(view);
}

// A private directory, made the asset root; files written there are found by plain names.
inline const std::string& scratchRoot() {
    static std::string root = [] {
        const char* tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/stablemate-fuzz-XXXXXX";
        const char* made = mkdtemp(&pattern[0]);
        return std::string(made ? made : "/tmp");
    }();
    return root;
}

inline void useScratchRoot() {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->reset();
    files->setAssetRoot(scratchRoot());
}

// Writes `size` bytes to `name` under the scratch root.
inline void writeInput(const std::string& name, const uint8_t* data, size_t size) {
    std::ofstream out(scratchRoot() + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// What an input left for the pool is released before the next one.
inline void drain() { eng::AutoreleasePool::getInstance()->clear(); }

}  // namespace fuzz
