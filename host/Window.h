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
// it. The frame time is logged every 300 frames (5 s) at info level. A notice of the host
// (Notice.h) may stand over the frame, in the window's picture too.
// Built into the window-mode module (WindowMode.h), the one part of the host that links SDL.

#include <memory>
#include <string>

#include "WindowMode.h"

namespace host {

class Window : public WindowMode {
public:
    Window();
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool open(const HostOptions& options, std::string& error) override;
    void run(Host& host) override;
    // The window's picture, as PNG. False (logged) when it cannot be read or written.
    bool savePicture(const std::string& file);

    static constexpr int kLogEveryFrames = 300;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace host
