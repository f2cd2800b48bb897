// Window mode's present of a 1920 x 1080 frame: into a window of the frame's size (1:1) and
// into a smaller one (1216 x 684, what a 1280 x 1024 desktop gives), beside the way it was done
// before (a scalar red/blue swap into a frame-sized surface, then SDL's blit or its software
// stretch), which the *Before benchmarks keep to read the figures against.
//
// The window opens on the video driver SDL picks: under X (Xvfb too) the figures include the
// shared-memory put to the X server; with no display the dummy driver stands in, and only the
// CPU's part is measured. The Pixels benchmarks time that part alone.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FramePixels.h"
#include "WindowPresent.h"

namespace {

constexpr int kFrameW = 1920, kFrameH = 1080;
constexpr int kSmallW = 1216, kSmallH = 684;

// An opaque frame with some variety (a flat one would flatter nothing, but no cost hides in it).
const std::vector<uint8_t>& frame() {
    static const std::vector<uint8_t> pixels = [] {
        std::vector<uint8_t> p((size_t)kFrameW * kFrameH * 4);
        uint32_t s = 12345;
        for (size_t i = 0; i < p.size(); i += 4) {
            s = s * 1664525u + 1013904223u;
            p[i] = (uint8_t)(s >> 24);
            p[i + 1] = (uint8_t)(s >> 16);
            p[i + 2] = (uint8_t)(s >> 8);
            p[i + 3] = 255;
        }
        return p;
    }();
    return pixels;
}

class BenchWindow {
public:
    BenchWindow(int w, int h) {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return;
        _window = SDL_CreateWindow("bench", 0, 0, w, h, 0);
    }
    ~BenchWindow() {
        if (_window) SDL_DestroyWindow(_window);
        SDL_Quit();
    }
    SDL_Window* get() const { return _window; }

private:
    SDL_Window* _window = nullptr;
};

// The present as it was: the frame swapped into a surface of the window's layout one pixel at a
// time, the window cleared, then blitted at 1:1 or stretched by SDL.
struct PresentBefore {
    SDL_Surface* converted = nullptr;
    ~PresentBefore() {
        if (converted) SDL_FreeSurface(converted);
    }
    void operator()(SDL_Window* window, const uint8_t* rgba, int fw, int fh) {
        SDL_Surface* ws = SDL_GetWindowSurface(window);
        if (!converted) converted = SDL_CreateRGBSurfaceWithFormat(0, fw, fh, 32, ws->format->format);
        SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_NONE);
        for (int y = 0; y < fh; ++y) {
            const uint8_t* in = rgba + (size_t)y * fw * 4;
            uint8_t* out = static_cast<uint8_t*>(converted->pixels) + (size_t)y * converted->pitch;
            for (int x = 0; x < fw; ++x) {
                uint32_t p;
                std::memcpy(&p, in + 4 * x, 4);
                p = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
                std::memcpy(out + 4 * x, &p, 4);
            }
        }
        const host::PixelRect f = host::FramePresenter::fit(fw, fh, ws->w, ws->h);
        SDL_Rect r{f.x, f.y, f.w, f.h};
        if (r.w != ws->w || r.h != ws->h) SDL_FillRect(ws, nullptr, SDL_MapRGB(ws->format, 0, 0, 0));
        if (r.w == fw && r.h == fh) SDL_BlitSurface(converted, nullptr, ws, &r);
        else if (SDL_SoftStretchLinear(converted, nullptr, ws, &r) != 0) SDL_BlitScaled(converted, nullptr, ws, &r);
        SDL_UpdateWindowSurface(window);
    }
};

void BM_Present(benchmark::State& state) {
    const int w = (int)state.range(0), h = (int)state.range(1);
    BenchWindow window(w, h);
    if (!window.get()) return state.SkipWithError(SDL_GetError());
    host::FramePresenter presenter;
    for (auto _ : state) presenter.present(window.get(), frame().data(), kFrameW, kFrameH, "");
    state.SetLabel(SDL_GetCurrentVideoDriver());
}
BENCHMARK(BM_Present)->Args({kFrameW, kFrameH})->Args({kSmallW, kSmallH})->Unit(benchmark::kMillisecond);

void BM_PresentBefore(benchmark::State& state) {
    const int w = (int)state.range(0), h = (int)state.range(1);
    BenchWindow window(w, h);
    if (!window.get()) return state.SkipWithError(SDL_GetError());
    PresentBefore present;
    for (auto _ : state) present(window.get(), frame().data(), kFrameW, kFrameH);
    state.SetLabel(SDL_GetCurrentVideoDriver());
}
BENCHMARK(BM_PresentBefore)->Args({kFrameW, kFrameH})->Args({kSmallW, kSmallH})->Unit(benchmark::kMillisecond);

// With a notice over the frame (drawn once, then blended each frame).
void BM_PresentWithNotice(benchmark::State& state) {
    BenchWindow window(kSmallW, kSmallH);
    if (!window.get()) return state.SkipWithError(SDL_GetError());
    host::FramePresenter presenter;
    for (auto _ : state)
        presenter.present(window.get(), frame().data(), kFrameW, kFrameH, "The parents' page opens here on a phone");
}
BENCHMARK(BM_PresentWithNotice)->Unit(benchmark::kMillisecond);

// The CPU's part alone: the frame into a window-layout buffer (B, G, R, A) at 1:1 or scaled.
void BM_Pixels(benchmark::State& state) {
    const int w = (int)state.range(0), h = (int)state.range(1);
    std::vector<uint8_t> out((size_t)w * h * 4);
    for (auto _ : state) {
        host::scalePixels(frame().data(), kFrameW, kFrameH, (size_t)kFrameW * 4, out.data(), w, h, (size_t)w * 4,
                          host::ByteOrder::Bgra);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Pixels)->Args({kFrameW, kFrameH})->Args({kSmallW, kSmallH})->Unit(benchmark::kMillisecond);

}  // namespace
