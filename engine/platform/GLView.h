#pragma once
// The window stand-in: nothing is drawn, but every size rule the game depends on is real.
//
// Units: the frame size is in device pixels (set by the host); the design resolution is in
// points of the design space. Until a design resolution is set the design size equals the
// frame size and the scale is 1. The viewport is the frame area (pixels, origin bottom-left)
// the design space is drawn into; under SHOW_ALL the whole design area is visible, scaled
// uniformly and letterboxed in the middle of the frame.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace eng {

enum class ResolutionPolicy {
    EXACT_FIT,     // each axis scaled on its own; the whole design area fills the frame
    NO_BORDER,     // uniform scale, fills the frame, the design area is cropped
    SHOW_ALL,      // uniform scale, the whole design area is shown, letterboxed
    FIXED_HEIGHT,  // the design height is kept, the design width follows the frame's aspect
    FIXED_WIDTH,   // the design width is kept, the design height follows the frame's aspect
};

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisamplingCount = 0;
};

class GLView : public Ref {
public:
    // Autoreleased; the frame size starts at the default frame size.
    static GLView* create(const std::string& title);
    static GLView* createWithRect(const std::string& title, const Rect& rect);

    // The frame size a new view gets (the host sets it from its options). 1920 x 1080 by default.
    static void setDefaultFrameSize(const Size& pixels);
    static Size getDefaultFrameSize();

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    void setFrameSize(float width, float height);
    Size getFrameSize() const { return _frameSize; }

    // A zero or negative size is logged and ignored.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The frame size until a design resolution is set.
    Size getDesignResolutionSize() const;
    bool hasDesignResolution() const { return _hasDesign; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }

    // Pixels per design point on each axis.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // In pixels, origin at the frame's bottom-left.
    Rect getViewPortRect() const { return _viewPort; }
    // The part of the design space that is on screen, in points.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    const std::string& getTitle() const { return _title; }

    // Frame pixels (y down from the top) -> design points (y up), and back.
    Vec2 convertFrameToDesign(const Vec2& pixel) const;
    Vec2 convertDesignToFrame(const Vec2& point) const;

protected:
    GLView() = default;

private:
    void updateDesignResolution();

    std::string _title;
    Size _frameSize;
    Size _requestedDesign;  // as asked for
    Size _designSize;       // after the policy (FIXED_* adjust one axis)
    bool _hasDesign = false;
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    float _scaleX = 1, _scaleY = 1;
    Rect _viewPort;
};

}  // namespace eng
