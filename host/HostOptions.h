#pragma once
// Command-line options of the desktop host.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

struct HostOptions {
    std::string assetsDir;  // asset root; empty = the repo's assets/
    std::string saveFile;   // key-value store file; empty = the user's data directory
    int frameWidth = 1920;  // frame size in pixels
    int frameHeight = 1080;
    double seconds = -1;  // simulated time to run; < 0 = not given
    long frames = -1;     // frames to run; < 0 = not given
    std::string logLevel = "info";
    std::string scriptFile;                // optional script of timed input and screenshots
    std::vector<std::string> screenshots;  // --screenshot FILE@SECONDS values, in order
    bool videos = true;                    // the desktop activity plays rewarded videos
    bool facebook = false;                 // the desktop activity offers the social page (hasFacebook)
    bool realtime = false;                 // pace frames to the wall clock (default when running until closed)
    bool window = false;                   // play in a window, with sound (always in real time)
    std::optional<uint32_t> seed;          // the run's random seed; unset = taken from the real clock
    std::optional<double> date;            // the game clock's start, epoch seconds; unset = the real time
    std::string traceFile;                 // event trace written here; empty = none
    std::string dumpSaveFile;              // every saved key and value written here at the end; empty = none
    std::vector<std::string> presets;      // prepared saves written over the save before the first frame, in order
    long monkey = -1;                      // random input events played after the script; < 0 = none
    std::string recordFile;                // every command played written here as a script; empty = none
    bool help = false;
};

// Parses argv. Returns false with a one-line message in `error` on a bad option.
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& out, std::string& error);
// A --date value: "YYYY-MM-DD" (local midnight of that day) or whole epoch seconds.
bool parseDate(const std::string& text, double& epochSeconds);
std::string hostUsage();

}  // namespace host
