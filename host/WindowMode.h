#pragma once
// Window mode (--window, Window.h) lives in a module of its own, stablemate-window.so beside
// the program, which the host loads only for --window: a headless run maps no SDL library.
// The module runs on the program's own engine and game (the program exports its symbols), so
// it is built with the program, from the same tree. Once loaded it stays until the process
// ends.

#include <memory>
#include <string>

namespace host {

class Host;
struct HostOptions;

class WindowMode {
public:
    virtual ~WindowMode() = default;
    // Opens the window and the sound; call it before Host::start, so the first sounds are
    // heard. False with a message in `error` when there is no window to open.
    virtual bool open(const HostOptions& options, std::string& error) = 0;
    // Steps, draws and presents the started host until it stops, then finishes its run.
    virtual void run(Host& host) = 0;
};

// The module's file: beside the running program.
std::string windowModulePath();
// Loads the module and makes its window mode, not yet open; null with a message in `error`
// when the module cannot be loaded.
std::unique_ptr<WindowMode> loadWindowMode(std::string& error);

// The module's one entry point: a new window mode, owned by the caller.
using WindowModeFactory = WindowMode* (*)();
inline constexpr const char* kWindowModeFactory = "stablemate_new_window_mode";

}  // namespace host
