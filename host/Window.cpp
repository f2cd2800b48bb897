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
#include "WindowAudio.h"
#include "WindowInput.h"

namespace host {

namespace {

const char* kTag = "window";
Window* g_open = nullptr;  // the window script commands go to

using Clock = std::chrono::steady_clock;
double millisSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int frameW = 0, frameH = 0;
    bool videoUp = false;
    eng::Canvas canvas;
    WindowInput input;

    // Timing of the frames since the last log line.
    int timedFrames = 0;
    double stepMs = 0, drawMs = 0, worstMs = 0;

    // Where the frame sits in the renderer's output: letter-boxed, as large as it fits.
    SDL_Rect frameRect() const {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        const double k = std::min((double)ow / frameW, (double)oh / frameH);
        const int w = std::max(1, (int)std::lround(frameW * k)), h = std::max(1, (int)std::lround(frameH * k));
        return SDL_Rect{(ow - w) / 2, (oh - h) / 2, w, h};
    }
    // Window coordinates (events) -> frame pixels.
    eng::Vec2 toFrame(float wx, float wy) const {
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        const SDL_Rect r = frameRect();
        const float ox = wx * ow / std::max(1, ww), oy = wy * oh / std::max(1, wh);
        return eng::Vec2((ox - r.x) * frameW / (float)r.w, (oy - r.y) * frameH / (float)r.h);
    }
    eng::Vec2 fingerToFrame(const SDL_TouchFingerEvent& f) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        return toFrame(f.x * ww, f.y * wh);
    }

    void copyFrame() {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect r = frameRect();
        SDL_RenderCopy(renderer, texture, nullptr, &r);
    }
    // Draws the running scene into the texture and shows it.
    void present() {
        if (eng::Renderer::getInstance()->renderRunningScene(canvas) && canvas.width() == frameW &&
            canvas.height() == frameH) {
            // The frame is opaque (drawn over black), so premultiplied pixels are the straight ones.
            SDL_UpdateTexture(texture, nullptr, canvas.pixels(), frameW * 4);
        }
        copyFrame();
        SDL_RenderPresent(renderer);
    }

    void handle(const SDL_Event& e, Host& host, Window& owner) {
        switch (e.type) {
            case SDL_QUIT: host.stop(); break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.focusLost();
                break;
            case SDL_MOUSEBUTTONDOWN:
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
                    if (e.key.repeat) break;
                    if (down) input.backKeyDown();
                    else input.backKeyUp();
                } else if (k == SDLK_F12 && down && !e.key.repeat) {
                    owner.savePicture(eng::FileUtils::getInstance()->getWritablePath() + "screenshot-" +
                                      std::to_string(host.framesRun()) + ".png");
                }
                break;
            }
            default: break;
        }
    }

    void logTiming() {
        if (timedFrames == 0) return;
        ENG_LOGI(kTag, "frame time over %d frames: %.1f ms average (step %.1f, draw %.1f), %.1f ms at most",
                 timedFrames, (stepMs + drawMs) / timedFrames, stepMs / timedFrames, drawMs / timedFrames, worstMs);
        timedFrames = 0;
        stepMs = drawMs = worstMs = 0;
    }
};

Window::Window() : _impl(std::make_unique<Impl>()) {}

Window::~Window() {
    if (g_open == this) g_open = nullptr;
    // The engine must stop playing through the mixer before it closes.
    if (eng::AudioEngine::getInstance()->getBackend()) eng::AudioEngine::getInstance()->setBackend(nullptr);
    if (_impl->texture) SDL_DestroyTexture(_impl->texture);
    if (_impl->renderer) SDL_DestroyRenderer(_impl->renderer);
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
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        k = std::min({1.0, usable.w * 0.95 / w.frameW, usable.h * 0.9 / w.frameH});
    const int ww = std::max(1, (int)(w.frameW * k)), wh = std::max(1, (int)(w.frameH * k));
    w.window = SDL_CreateWindow("StableMate", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ww, wh,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    w.renderer = SDL_CreateRenderer(w.window, -1, 0);
    if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
    if (w.renderer)
        w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w.frameW, w.frameH);
    if (!w.texture) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetTextureBlendMode(w.texture, SDL_BLENDMODE_NONE);
    // Black until the first frame.
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    SDL_RenderPresent(w.renderer);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(w.renderer, &info);
    ENG_LOGI(kTag, "opened %dx%d for a %dx%d frame on the '%s' video driver, drawn by '%s'", ww, wh, w.frameW,
             w.frameH, SDL_GetCurrentVideoDriver(), info.name ? info.name : "?");

    eng::AudioEngine::getInstance()->setBackend(WindowAudio::open());

    g_open = this;
    Host::registerCommand("windowshot", [](const ScriptCommand& c) {
        if (c.args.size() != 1) {
            ENG_LOGE(kTag, "script line %d: expected 'windowshot FILE'", c.line);
            return false;
        }
        if (!g_open) {
            ENG_LOGE(kTag, "script line %d: windowshot needs --window", c.line);
            return false;
        }
        return g_open->savePicture(c.args[0]);
    });
    return true;
}

void Window::run(Host& host) {
    Impl& w = *_impl;
    const long limit = host.frameLimit();
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(Host::kFrameSeconds));
    auto due = Clock::now();
    while (!host.stopRequested() && (limit < 0 || host.framesRun() < limit)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) w.handle(e, host, *this);
        if (host.stopRequested()) break;
        const auto t0 = Clock::now();
        host.step();
        const auto t1 = Clock::now();
        w.present();
        const double stepMs = std::chrono::duration<double, std::milli>(t1 - t0).count(), drawMs = millisSince(t1);
        w.stepMs += stepMs;
        w.drawMs += drawMs;
        w.worstMs = std::max(w.worstMs, stepMs + drawMs);
        if (++w.timedFrames == kLogEveryFrames) w.logTiming();
        due += frame;
        const auto now = Clock::now();
        if (now > due + 6 * frame) due = now;  // fell behind: go on from here
        else std::this_thread::sleep_until(due);
    }
    w.logTiming();
    host.finish();
}

bool Window::savePicture(const std::string& file) {
    Impl& w = *_impl;
    if (!w.renderer) return false;
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(w.renderer, &ow, &oh);
    std::vector<uint8_t> rgba((size_t)ow * oh * 4);
    // Drawn again as last presented (the texture holds that frame), and read before presenting.
    w.copyFrame();
    if (ow <= 0 || oh <= 0 ||
        SDL_RenderReadPixels(w.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), ow * 4) != 0) {
        ENG_LOGE(kTag, "cannot read the window's picture for '%s': %s", file.c_str(), SDL_GetError());
        return false;
    }
    SDL_RenderPresent(w.renderer);
    if (!eng::writePngFile(file, rgba.data(), ow, oh, false)) return false;
    ENG_LOGI(kTag, "saved the window's picture %s (%dx%d)", file.c_str(), ow, oh);
    return true;
}

}  // namespace host
