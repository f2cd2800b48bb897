#pragma once
// Command-line options of the desktop host.

#include <string>
#include <vector>

namespace host {

struct HostOptions {
    std::string assetsDir;       // asset root; empty = the repo's assets/
    std::string saveFile;        // key-value store file; empty = the user's data directory
    int frameWidth = 1920;       // frame size in pixels
    int frameHeight = 1080;
    double seconds = -1;         // simulated time to run; < 0 = not given
    long frames = -1;            // frames to run; < 0 = not given
    std::string logLevel = "info";
    std::string scriptFile;      // optional script of timed input and screenshots
    std::vector<std::string> screenshots;  // --screenshot FILE@SECONDS values, in order
    bool videos = true;          // the desktop activity plays rewarded videos
    bool realtime = false;       // pace frames to the wall clock (default when running until closed)
    bool window = false;         // play in a window, with sound (always in real time)
    bool help = false;
};

// Parses argv. Returns false with a one-line message in `error` on a bad option.
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);
std::string hostUsage();

}  // namespace host
