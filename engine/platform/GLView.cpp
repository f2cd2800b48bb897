/*
 * Works out how a design area maps onto a frame of pixels. Setting the frame size or the design
 * resolution ends in updateDesignResolution, which derives the design size, scales and viewport
 * together. The visible area and the point conversions are then computed from those stored values
 * on demand, so they follow a resize without further calls.
 */
#include "engine/platform/GLView.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr const char* kLogTag = "GLView";
Size g_defaultFrameSize(1920, 1080);
GLContextAttrs g_contextAttrs;
}  // namespace

GLView* GLView::create(const std::string& title) { return createWithRect(title, Rect(Vec2::ZERO, g_defaultFrameSize)); }

GLView* GLView::createWithRect(const std::string& title, const Rect& rect) {
    auto* view = new GLView();
    view->_title = title;
    // Only the size of the rect is used; its origin is ignored.
    view->setFrameSize(rect.size.width, rect.size.height);
    view->autorelease();
    return view;
}

void GLView::setDefaultFrameSize(const Size& pixels) { g_defaultFrameSize = pixels; }
Size GLView::getDefaultFrameSize() { return g_defaultFrameSize; }
void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_contextAttrs = attrs; }
GLContextAttrs GLView::getGLContextAttrs() { return g_contextAttrs; }

void GLView::setFrameSize(float width, float height) {
    _frameSize = Size(std::max(0.f, width), std::max(0.f, height));
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // Written as !(x > 0) so that NaN is refused as well.
    if (!(width > 0) || !(height > 0)) {
        ENG_LOGE(kLogTag, "design resolution %gx%g ignored", width, height);
        return;
    }
    _requestedDesign = Size(width, height);
    _policy = policy;
    _hasDesign = true;
    updateDesignResolution();
}

Size GLView::getDesignResolutionSize() const { return _hasDesign ? _designSize : _frameSize; }

void GLView::updateDesignResolution() {
    // Without a design size or with an empty frame there is nothing to divide by, so the scale
    // falls back to 1.
    if (!_hasDesign || _frameSize.width <= 0 || _frameSize.height <= 0) {
        _designSize = _hasDesign ? _requestedDesign : _frameSize;
        _scaleX = _scaleY = 1;
        _viewPort = Rect(Vec2::ZERO, _frameSize);
        return;
    }
    // Starts again from the requested size, so an axis adjusted by FIXED_* for an earlier frame
    // does not carry over.
    _designSize = _requestedDesign;
    float sx = _frameSize.width / _designSize.width;
    float sy = _frameSize.height / _designSize.height;
    // For a 1920x1080 frame and a 960x640 design, sx is 2 and sy 1.6875. NO_BORDER takes 2,
    // SHOW_ALL 1.6875, and FIXED_WIDTH keeps 960 and makes the height 1080 / 2 = 540.
    switch (_policy) {
        case ResolutionPolicy::EXACT_FIT: break;
        case ResolutionPolicy::NO_BORDER: sx = sy = std::max(sx, sy); break;
        case ResolutionPolicy::SHOW_ALL: sx = sy = std::min(sx, sy); break;
        case ResolutionPolicy::FIXED_HEIGHT:
            sx = sy;
            _designSize.width = _frameSize.width / sx;
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            sy = sx;
            _designSize.height = _frameSize.height / sy;
            break;
    }
    _scaleX = sx;
    _scaleY = sy;
    float w = _designSize.width * sx, h = _designSize.height * sy;
    // Centres the scaled area. In that example SHOW_ALL is 1620 wide and starts at x = 150;
    // NO_BORDER is 1280 high and starts at y = -100, outside the frame.
    _viewPort = Rect((_frameSize.width - w) / 2, (_frameSize.height - h) / 2, w, h);
}

Size GLView::getVisibleSize() const {
    if (_hasDesign && _policy == ResolutionPolicy::NO_BORDER && _scaleX > 0 && _scaleY > 0) {
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    }
    return getDesignResolutionSize();
}

Vec2 GLView::getVisibleOrigin() const {
    if (_hasDesign && _policy == ResolutionPolicy::NO_BORDER) {
        Size visible = getVisibleSize();
        // The crop is equal on both sides: 640 design points with 540 visible give an origin y of
        // 50.
        return Vec2((_designSize.width - visible.width) / 2, (_designSize.height - visible.height) / 2);
    }
    return Vec2::ZERO;
}

// Flips y first, because the viewport is measured from the bottom, then removes the viewport
// offset and the scale. Pixels in the letterbox bars give points outside the design area.
Vec2 GLView::convertFrameToDesign(const Vec2& pixel) const {
    if (_scaleX == 0 || _scaleY == 0) return Vec2::ZERO;
    float fromBottom = _frameSize.height - pixel.y;
    return Vec2((pixel.x - _viewPort.origin.x) / _scaleX, (fromBottom - _viewPort.origin.y) / _scaleY);
}

Vec2 GLView::convertDesignToFrame(const Vec2& point) const {
    float fromBottom = point.y * _scaleY + _viewPort.origin.y;
    return Vec2(point.x * _scaleX + _viewPort.origin.x, _frameSize.height - fromBottom);
}

}  // namespace eng
