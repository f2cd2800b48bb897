/*
 * Runs the game in an SDL window in real time. Each turn of the loop hands the waiting events to
 * the input, takes one host step, draws the scene on the CPU and presents it, then sleeps until
 * the next frame is due. open() must succeed before run(), and it also connects the sound, the
 * notices and the script command for window pictures. The destructor undoes this in an order that
 * keeps SDL alive until its users are gone, and it also cleans up after an open() that failed
 * halfway.
 */
#include "Window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Canvas.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Renderer.h"

#include "Host.h"
#include "HostOptions.h"
#include "Notice.h"
#include "WindowAudio.h"
#include "WindowInput.h"
#include "WindowPresent.h"

namespace host {

namespace {

const char* const kLogTag = "window";
// Set at the end of a successful open() and cleared by the destructor; not owned.
Window* g_open = nullptr;  // the window script commands go to

using Clock = std::chrono::steady_clock;
double millisSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

}  // namespace

// The SDL side of the window, kept out of the header so that its users need no SDL.
struct Window::Impl {
    SDL_Window* window = nullptr;
    int frameW = 0, frameH = 0;
    // SDL_Init has succeeded, so the destructor owes an SDL_Quit.
    bool videoUp = false;
    eng::Canvas canvas;
    FramePresenter presenter;
    WindowInput input;

    // Timing of the frames since the last log line.
    int timedFrames = 0;
    double stepMs = 0, drawMs = 0, presentMs = 0, worstMs = 0;

    // Window coordinates (events) -> frame pixels.
    eng::Vec2 toFrame(float wx, float wy) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        // The same fit as the picture's, so a touch lands on what is seen under it. With r at x
        // 160 and 640 wide for a 640 wide frame, window x 480 becomes (480 - 160) * 640 / 640 =
        // 320. Points over the side bars come out below 0 or beyond the frame.
        const PixelRect r = FramePresenter::fit(frameW, frameH, std::max(1, ww), std::max(1, wh));
        return eng::Vec2((wx - r.x) * frameW / (float)r.w, (wy - r.y) * frameH / (float)r.h);
    }
    eng::Vec2 fingerToFrame(const SDL_TouchFingerEvent& f) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        // SDL gives finger positions as fractions of the window, 0 to 1, so they are scaled to
        // window coordinates first.
        return toFrame(f.x * ww, f.y * wh);
    }

    // Draws the running scene and shows it, with the host's notice over it.
    void present() {
        const auto t0 = Clock::now();
        // The size is checked because the presenter is told to read frameW x frameH pixels from
        // the canvas.
        const bool drawn = eng::Renderer::getInstance()->renderRunningScene(canvas) && canvas.width() == frameW &&
                           canvas.height() == frameH;
        const auto t1 = Clock::now();
        NoticeBoard& notices = NoticeBoard::get();
        if (drawn) presenter.present(window, canvas.pixels(), frameW, frameH, notices.text());
        // Called after the text was used, and also when nothing was drawn, so a notice still runs
        // out while there is no scene.
        notices.frameShown();
        drawMs += std::chrono::duration<double, std::milli>(t1 - t0).count();
        presentMs += millisSince(t1);
    }

    void handle(const SDL_Event& e, Host& host, Window& owner) {
        switch (e.type) {
            case SDL_QUIT: host.stop(); break;
            case SDL_WINDOWEVENT:
                // The button's release may go to another window, which would leave the touch held
                // down.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.focusLost();
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also makes mouse events out of touches. Those carry SDL_TOUCH_MOUSEID and
                // are skipped here and below, or a finger would count twice.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    input.mouseDown(toFrame((float)e.button.x, (float)e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) input.mouseMove(toFrame((float)e.motion.x, (float)e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    input.mouseUp(toFrame((float)e.button.x, (float)e.button.y));
                break;
            case SDL_FINGERDOWN: input.fingerDown(e.tfinger.fingerId, fingerToFrame(e.tfinger)); break;
            case SDL_FINGERMOTION: input.fingerMove(e.tfinger.fingerId, fingerToFrame(e.tfinger)); break;
            case SDL_FINGERUP: input.fingerUp(e.tfinger.fingerId, fingerToFrame(e.tfinger)); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const SDL_Keycode k = e.key.keysym.sym;
                const bool down = e.type == SDL_KEYDOWN;
                if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) {
                    // A held key repeats its down event; the game gets one down and one up.
                    if (e.key.repeat) break;
                    if (down) input.backKeyDown();
                    else input.backKeyUp();
                } else if (k == SDLK_F12 && down && !e.key.repeat) {
                    // Named by the frame count, so a second press before the next step writes the
                    // same file again.
                    owner.savePicture(eng::FileUtils::getInstance()->getWritablePath() + "screenshot-" +
                                      std::to_string(host.framesRun()) + ".png");
                }
                break;
            }
            default: break;
        }
    }

    // Logs the averages and starts a new span. 300 frames with 600 ms of steps, 2400 of drawing
    // and 900 of presenting give 13.0 ms average (2.0, 8.0, 3.0). The early return avoids a
    // division by zero when run() ends right after a log line.
    void logTiming() {
        if (timedFrames == 0) return;
        ENG_LOGI(kLogTag,
                 "frame time over %d frames: %.1f ms average (step %.1f, draw %.1f, present %.1f), %.1f ms at most",
                 timedFrames, (stepMs + drawMs + presentMs) / timedFrames, stepMs / timedFrames, drawMs / timedFrames,
                 presentMs / timedFrames, worstMs);
        timedFrames = 0;
        stepMs = drawMs = presentMs = worstMs = 0;
    }
};

Window::Window() : _impl(std::make_unique<Impl>()) {}

Window::~Window() {
    if (g_open == this) g_open = nullptr;
    // The engine must stop playing through the mixer before it closes.
    if (eng::AudioEngine::getInstance()->getBackend()) eng::AudioEngine::getInstance()->setBackend(nullptr);
    NoticeBoard::get().setOn(false);
    // The presenter lets go before the window it draws to is destroyed, and SDL itself quits last.
    _impl->presenter.release();
    if (_impl->window) SDL_DestroyWindow(_impl->window);
    if (_impl->videoUp) SDL_Quit();
}

bool Window::open(const HostOptions& options, std::string& error) {
    Impl& w = *_impl;
    // SIGINT and SIGTERM stay the host's: they stop it as closing the window does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    w.videoUp = true;
    w.frameW = options.frameWidth;
    w.frameH = options.frameHeight;
    // The frame size, scaled down to leave room on the desktop.
    double k = 1;
    SDL_Rect usable;
    // The tighter side decides, and the 1.0 keeps a small frame from being enlarged. A 1080x1920
    // frame on 1920x1040 usable gives min(1, 1.69, 0.4875), a window of about 526x936. If the
    // bounds cannot be had, k stays 1.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        k = std::min({1.0, usable.w * 0.95 / w.frameW, usable.h * 0.9 / w.frameH});
    const int ww = std::max(1, (int)(w.frameW * k)), wh = std::max(1, (int)(w.frameH * k));
    w.window =
        SDL_CreateWindow("StableMate", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh, SDL_WINDOW_RESIZABLE);
    // The frames are drawn on the CPU: they go to the window's own surface (shared memory on
    // X11), with no GPU texture in between.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* ws = w.window ? SDL_GetWindowSurface(w.window) : nullptr;
    // The window and SDL are left as they are on failure; the destructor closes them.
    if (!ws) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // Black until the first frame.
    SDL_FillRect(ws, nullptr, SDL_MapRGB(ws->format, 0, 0, 0));
    SDL_UpdateWindowSurface(w.window);
    ENG_LOGI(kLogTag, "opened %dx%d for a %dx%d frame on the '%s' video driver", ww, wh, w.frameW, w.frameH,
             SDL_GetCurrentVideoDriver());

    // open() gives null without a usable audio device, which leaves the engine with no backend and
    // the window working.
    eng::AudioEngine::getInstance()->setBackend(WindowAudio::open());
    NoticeBoard::get().setOn(true);

    g_open = this;
    // The handler captures nothing and looks at g_open when it runs, so a command coming after the
    // window is gone fails with a log line instead of using a dead pointer.
    Host::registerCommand("windowshot", [](const ScriptCommand& c) {
        if (c.args.size() != 1) {
            ENG_LOGE(kLogTag, "script line %d: expected 'windowshot FILE'", c.line);
            return false;
        }
        if (!g_open) {
            ENG_LOGE(kLogTag, "script line %d: windowshot needs --window", c.line);
            return false;
        }
        return g_open->savePicture(c.args[0]);
    });
    return true;
}

// Runs until a stop is asked for or the frame limit is reached; a negative limit means none.
// host.finish() is called on each of these ways out.
void Window::run(Host& host) {
    Impl& w = *_impl;
    const long limit = host.frameLimit();
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Host::kFrameSeconds));
    auto due = Clock::now();
    while (!host.stopRequested() && (limit < 0 || host.framesRun() < limit)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) w.handle(e, host, *this);
        // A quit among the events just handled must not cost one more step.
        if (host.stopRequested()) break;
        const auto t0 = Clock::now();
        host.step();
        w.stepMs += millisSince(t0);
        w.present();
        // Covers step, draw and present but not the sleep, so it tells how close a frame came to
        // its 16.7 ms.
        w.worstMs = std::max(w.worstMs, millisSince(t0));
        if (++w.timedFrames == kLogEveryFrames) w.logTiming();
        // Counted on from the last due time and not from now, so small oversleeps do not add up.
        due += frame;
        const auto now = Clock::now();
        // Up to 6 frames (100 ms) late, the sleep returns at once and the loop catches up. Beyond
        // that the lost time is dropped, or a long stall would be followed by a burst of fast
        // frames.
        if (now > due + 6 * frame) due = now;  // fell behind: go on from here
        else std::this_thread::sleep_until(due);
    }
    w.logTiming();
    host.finish();
}

// Reads back the window's own surface, so the picture has the window's size, not the frame's, with
// bars and notice included.
bool Window::savePicture(const std::string& file) {
    SDL_Surface* ws = _impl->window ? SDL_GetWindowSurface(_impl->window) : nullptr;
    // Stays empty without a surface or with a zero-sized one, and both are refused below before
    // any pixel is read.
    std::vector<uint8_t> rgba(ws ? (size_t)ws->w * ws->h * 4 : 0);
    if (!ws || rgba.empty() ||
        SDL_ConvertPixels(ws->w, ws->h, ws->format->format, ws->pixels, ws->pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                          ws->w * 4) != 0) {
        ENG_LOGE(kLogTag, "cannot read the window's picture for '%s': %s", file.c_str(), SDL_GetError());
        return false;
    }
    if (!eng::writePngFile(file, rgba.data(), ws->w, ws->h, false)) return false;
    ENG_LOGI(kLogTag, "saved the window's picture %s (%dx%d)", file.c_str(), ws->w, ws->h);
    return true;
}

}  // namespace host

// The module's entry point (WindowMode.h).
extern "C" __attribute__((visibility("default"))) host::WindowMode* stablemate_new_window_mode() {
    return new host::Window();
}
