/*
 * Fits each frame into the window's surface, blackens what is left around it, scales the pixels in
 * and blends the notice on top before showing the result. Surfaces with a matching byte order are
 * written directly; for others a kept intermediate surface is filled and blitted. That surface and
 * the drawn notice are reused until their size or text changes.
 */
#include "WindowPresent.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "Notice.h"

namespace host {

namespace {

// The surface layouts whose bytes the frame can be written into as they are.
std::optional<ByteOrder> byteOrderOf(uint32_t format) {
    switch (format) {
        case SDL_PIXELFORMAT_ARGB8888:
        // In SDL 2, RGB888 is a 32-bit layout with one unused byte, so four-byte pixels fit it as
        // well.
        case SDL_PIXELFORMAT_RGB888: return ByteOrder::Bgra;  // B, G, R, A in memory
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_BGR888: return ByteOrder::Rgba;
        default: return std::nullopt;
    }
}

// Black around the frame; the frame covers the rest.
void fillBars(SDL_Surface* s, const PixelRect& r) {
    // Above, below, left and right of the frame. An 800 x 533 frame at y 33 in an 800 x 600 window
    // leaves 33 rows above, 34 below and empty side bars, which are skipped.
    const SDL_Rect bars[4] = {{0, 0, s->w, r.y},
                              {0, r.y + r.h, s->w, s->h - r.y - r.h},
                              {0, r.y, r.x, r.h},
                              {r.x + r.w, r.y, s->w - r.x - r.w, r.h}};
    const Uint32 black = SDL_MapRGB(s->format, 0, 0, 0);
    for (const SDL_Rect& b : bars)
        if (b.w > 0 && b.h > 0) SDL_FillRect(s, &b, black);
}

}  // namespace

FramePresenter::FramePresenter() = default;

FramePresenter::~FramePresenter() { release(); }

// May be called again, as the destructor does after an explicit release: the pointer is cleared.
void FramePresenter::release() {
    if (_converted) SDL_FreeSurface(_converted);
    _converted = nullptr;
}

PixelRect FramePresenter::fit(int frameW, int frameH, int ww, int wh) {
    // The smaller ratio makes both sides fit: 960 x 640 in 800 x 600 gives 800 x 533. The frame
    // sizes must be positive, which present checks first; the result is at least one pixel each
    // way.
    const double k = std::min((double)ww / frameW, (double)wh / frameH);
    const int w = std::max(1, (int)std::lround(frameW * k)), h = std::max(1, (int)std::lround(frameH * k));
    return PixelRect{(ww - w) / 2, (wh - h) / 2, w, h};
}

bool FramePresenter::present(SDL_Window* window, const uint8_t* rgba, int w, int h, const std::string& notice) {
    // Asked for on each present, because SDL invalidates the surface when the window is resized.
    SDL_Surface* ws = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!ws || w <= 0 || h <= 0) return false;
    const PixelRect r = fit(w, h, ws->w, ws->h);
    fillBars(ws, r);
    // Straight into the window's surface where its layout allows, else through a surface of a
    // layout it does and SDL's conversion.
    std::optional<ByteOrder> order = byteOrderOf(ws->format->format);
    SDL_Surface* target = ws;
    PixelRect at = r;
    if (!order) {
        if (_converted && (_converted->w != r.w || _converted->h != r.h)) {
            SDL_FreeSurface(_converted);
            _converted = nullptr;
        }
        if (!_converted) {
            _converted = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!_converted) return false;
            SDL_SetSurfaceBlendMode(_converted, SDL_BLENDMODE_NONE);  // a copy, not a blend
        }
        target = _converted;
        at = PixelRect{0, 0, r.w, r.h};
        order = ByteOrder::Bgra;
    }
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return false;
    // Points at the frame's top left pixel, so scaling and notice both count from 0, 0 whichever
    // surface is the target.
    uint8_t* frame = static_cast<uint8_t*>(target->pixels) + (size_t)at.y * target->pitch + (size_t)at.x * 4;
    scalePixels(rgba, w, h, (size_t)w * 4, frame, at.w, at.h, target->pitch, *order);
    drawNoticeOver(frame, target->pitch, at.w, at.h, *order, notice);
    // SDL wants surfaces unlocked before they are blitted.
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    if (target != ws) {
        SDL_Rect dst{r.x, r.y, r.w, r.h};
        SDL_BlitSurface(_converted, nullptr, ws, &dst);
    }
    SDL_UpdateWindowSurface(window);
    return true;
}

void FramePresenter::drawNoticeOver(uint8_t* frame, size_t pitch, int w, int h, ByteOrder order,
                                    const std::string& notice) {
    if (notice.empty()) return;
    // Drawn again only when the text or the frame's size on screen changes.
    if (notice != _noticeText || h != _noticeHeight || w != _noticeWidth) {
        _notice = drawNotice(notice, h, w * 9 / 10);
        _noticeText = notice;
        _noticeHeight = h;
        _noticeWidth = w;
    }
    // Centred, with a gap below of 3% of the height: 19 pixels for 640.
    const int x = (w - _notice.width()) / 2, y = h - _notice.height() - (int)std::lround(h * 0.03);
    blendPixels(_notice.pixels(), _notice.width(), _notice.height(), (size_t)_notice.width() * 4, frame, w, h, pitch, x,
                y, order);
}

}  // namespace host
