#pragma once
// Shows the renderer's frames in an SDL window's own surface (shared memory on X11, no GPU
// texture in between): letter-boxed as on the device, scaled on the CPU when the window is not
// the frame's size, with the host's notice (Notice.h) over the frame.

#include <cstdint>
#include <string>

#include "FramePixels.h"
#include "engine/render/Canvas.h"

struct SDL_Window;
struct SDL_Surface;

namespace host {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

class FramePresenter {
public:
    FramePresenter();
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    // Where a frameW x frameH frame sits in a window of ww x wh pixels: as large as it fits,
    // centred.
    static PixelRect fit(int frameW, int frameH, int ww, int wh);

    // Puts the frame (RGBA bytes, opaque, rows top to bottom, w x h) into the window's surface
    // with `notice` over it when not empty, and shows it. False when the window has no surface.
    bool present(SDL_Window* window, const uint8_t* rgba, int w, int h, const std::string& notice);
    // Frees what it holds of SDL (before SDL goes); the next present makes it again.
    void release();

private:
    // Over the frame's pixels (w x h, as shown).
    void drawNoticeOver(uint8_t* frame, size_t pitch, int w, int h, ByteOrder order, const std::string& notice);

    SDL_Surface* _converted = nullptr;  // the frame as shown, for surfaces of another pixel layout
    eng::Canvas _notice;                // drawn for the text and size below
    std::string _noticeText;
    int _noticeHeight = 0, _noticeWidth = 0;
};

}  // namespace host
