/*
 * Renders the running scene into an image off the window and writes it to a file. The script
 * command and the command-line option meet in saveScreenshot: the option is only turned into a
 * ScriptCommand, which needs the registered handler to run.
 */
#include "Screenshot.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderer.h"

namespace host {

namespace {

const char* const kLogTag = "screenshot";

bool makeParentDirs(const std::string& file) {
    // Starts at 1 so that the root slash of an absolute path is not taken for a directory with an
    // empty name. For "a/b/c.png" it makes "a", then "a/b".
    for (size_t pos = 1;; ++pos) {
        pos = file.find('/', pos);
        if (pos == std::string::npos) return true;
        const std::string dir = file.substr(0, pos);
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
}

}  // namespace

bool saveScreenshot(const std::string& file) {
    if (file.empty()) {
        ENG_LOGE(kLogTag, "no file name given");
        return false;
    }
    eng::Image image;
    if (!eng::Renderer::getInstance()->renderRunningScene(&image)) return false;
    // After the drawing, so a run with no view leaves no empty directories behind.
    if (!makeParentDirs(file)) {
        ENG_LOGE(kLogTag, "cannot create the directory of '%s'", file.c_str());
        return false;
    }
    if (!eng::writeImageFile(file, image, eng::imageFormatForFileName(file), true)) return false;
    ENG_LOGI(kLogTag, "saved %s (%dx%d)", file.c_str(), image.getWidth(), image.getHeight());
    return true;
}

void registerScreenshotCommand() {
    Host::registerCommand("screenshot", [](const ScriptCommand& c) {
        if (c.args.size() != 1) {
            ENG_LOGE(kLogTag, "script line %d: expected 'screenshot FILE'", c.line);
            return false;
        }
        return saveScreenshot(c.args[0]);
    });
}

bool parseScreenshotOption(const std::string& value, ScriptCommand& out, std::string& error) {
    const auto at = value.rfind('@');
    if (at == std::string::npos || at == 0 || at + 1 >= value.size()) {
        error = "bad --screenshot '" + value + "' (expected FILE@SECONDS, e.g. shot.png@2.5)";
        return false;
    }
    const std::string seconds = value.substr(at + 1);
    char* end = nullptr;
    const double t = std::strtod(seconds.c_str(), &end);
    // strtod also accepts "inf" and "nan", which are no time a command could run at.
    if (!end || *end != '\0' || !std::isfinite(t) || t < 0) {
        error = "bad --screenshot time '" + seconds + "' (expected seconds >= 0)";
        return false;
    }
    out = ScriptCommand{};
    out.at = t;
    out.name = "screenshot";
    out.args = {value.substr(0, at)};
    out.line = 0;
    return true;
}

}  // namespace host
