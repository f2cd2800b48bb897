#pragma once
// Window mode of the desktop host (--window): the game in an SDL2 window, with sound.
//
// The window opens at the frame size (--frame-size), scaled down to fit the desktop, and can
// be resized; the frame is letter-boxed in it as on the device. The loop runs in real time:
// each 1/60 s the host takes its fixed step, then the frame is drawn and presented. A run
// that falls behind goes on from where it is rather than rushing to catch up.
// Input (WindowInput.h): the left mouse button is one touch, touch screens work too, losing
// the focus cancels a touch; Escape and Backspace are the back key; F12 saves the window's
// picture as screenshot-<frame>.png under the writable path (the save file's folder).
// Closing the window stops the host as `quit` does: the save is flushed and whole.
// Script command, window mode only:  <seconds> windowshot FILE  saves the picture the window
// shows, as PNG: the frame the scene was left in by the previous step, as `screenshot` draws
// it. The frame time is logged every 300 frames (5 s) at info level.

#include <memory>
#include <string>

namespace host {

class Host;
struct HostOptions;

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and the sound; call it before Host::start, so the first sounds are
    // heard. False with a message in `error` when there is no window to open.
    bool open(const HostOptions& options, std::string& error);
    // Steps, draws and presents the started host until it stops, then finishes its run.
    void run(Host& host);
    // The window's picture, as PNG. False (logged) when it cannot be read or written.
    bool savePicture(const std::string& file);

    static constexpr int kLogEveryFrames = 300;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace host
