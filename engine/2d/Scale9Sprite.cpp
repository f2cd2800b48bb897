/*
 * Cuts a sprite's texture rect into three columns and three rows and works those cuts out on
 * demand. The factories for files and frames end in an init that stores the cap insets and leaves
 * texture, rect and size to the Sprite code. getSlices derives the grid from the insets and the
 * current _rect on each call, so a new image needs no update step. Explicit sizing sets a flag
 * that stops later images from changing the content size.
 */
#include "engine/2d/Scale9Sprite.h"

#include <algorithm>

#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr const char* kLogTag = "Scale9Sprite";

float clampTo(float v, float lo, float hi) {
    if (!(v >= lo)) return lo;  // NaN too
    return v > hi ? hi : v;
}

template <class F>
Scale9Sprite* finish(Scale9Sprite* s, F&& init) {
    init(s);  // a failed init leaves a usable empty sprite, handed out rather than null
    s->autorelease();
    return s;
}
}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    return finish(new Scale9Sprite(), [](Scale9Sprite* s) { s->Sprite::init(); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) { return create(file, Rect::ZERO, Rect::ZERO); }

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect) { return create(file, rect, Rect::ZERO); }

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    return finish(new Scale9Sprite(), [&](Scale9Sprite* s) { s->initWithFile(file, rect, capInsets); });
}

Scale9Sprite* Scale9Sprite::create(const Rect& capInsets, const std::string& file) {
    return create(file, Rect::ZERO, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createWithSpriteFrame(frame, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return finish(new Scale9Sprite(), [&](Scale9Sprite* s) { s->initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrameName(frameName, Rect::ZERO);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    return finish(new Scale9Sprite(), [&](Scale9Sprite* s) { s->initWithSpriteFrameName(frameName, capInsets); });
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets) {
    // Stored before the load, so the insets survive a failure and apply to an image set later.
    _capInsets = capInsets;
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    // Just the size is tested: a zero-size rect means the whole image even when its origin is,
    // say, (10, 10).
    const Rect used = rect.size.isZero() ? Rect(Vec2::ZERO, texture->getContentSize()) : rect;
    initWithTexture(texture, used, false);
    if (!texture->isValid()) {
        ENG_LOGD(kLogTag, "nine-slice sprite of '%s' is empty: the image is missing or unreadable", file.c_str());
        return false;
    }
    return true;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    _capInsets = capInsets;
    return Sprite::initWithSpriteFrame(frame);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    _capInsets = capInsets;
    return Sprite::initWithSpriteFrameName(frameName);
}

void Scale9Sprite::setContentSize(const Size& size) {
    // Nothing in this class resets the flag. After a size of 200 x 50, showing a 64 x 64 image
    // changes _untrimmedSize but not the content size.
    _preferredSizeSet = true;
    Sprite::setContentSize(size);
}

void Scale9Sprite::updateContentSizeForDisplay(const Size& untrimmedSize) {
    // Qualified call: following the image must not count as the size being chosen.
    if (!_preferredSizeSet) Sprite::setContentSize(untrimmedSize);
}

Scale9Sprite::Slices Scale9Sprite::getSlices() const {
    const float w = std::max(0.f, _rect.size.width), h = std::max(0.f, _rect.size.height);
    Slices s{};
    if (_capInsets.equals(Rect::ZERO)) {
        s.left = s.centreW = s.right = w / 3;
        s.top = s.centreH = s.bottom = h / 3;
        return s;
    }
    // Left is served first, then the centre, and right gets the rest. With w = 30, x = 20 and
    // width = 20 the columns are 20, 10 and 0.
    s.left = clampTo(_capInsets.origin.x, 0.f, w);
    s.centreW = clampTo(_capInsets.size.width, 0.f, w - s.left);
    s.right = w - s.left - s.centreW;
    s.top = clampTo(_capInsets.origin.y, 0.f, h);
    s.centreH = clampTo(_capInsets.size.height, 0.f, h - s.top);
    s.bottom = h - s.top - s.centreH;
    return s;
}

float Scale9Sprite::getInsetLeft() const { return getSlices().left; }
float Scale9Sprite::getInsetTop() const { return getSlices().top; }
float Scale9Sprite::getInsetRight() const { return getSlices().right; }
float Scale9Sprite::getInsetBottom() const { return getSlices().bottom; }

// The single-edge setters keep the other edges where they are now.
void Scale9Sprite::setInsetLeft(float v) {
    // Reading the edges back through getSlices also turns the default thirds into explicit insets.
    // For a 30-wide rect, v = 5 gives a centre of 30 - 5 - 10 = 15, and the right cap stays 10.
    const Slices s = getSlices();
    _capInsets = Rect(v, s.top, _rect.size.width - v - s.right, s.centreH);
}

void Scale9Sprite::setInsetTop(float v) {
    const Slices s = getSlices();
    _capInsets = Rect(s.left, v, s.centreW, _rect.size.height - v - s.bottom);
}

void Scale9Sprite::setInsetRight(float v) {
    // v is not limited here; getSlices does that later. With default thirds of a 30-wide rect, v =
    // 25 gives a centre of -5, read as 0, so the right cap ends up as 20.
    const Slices s = getSlices();
    _capInsets = Rect(s.left, s.top, _rect.size.width - s.left - v, s.centreH);
}

void Scale9Sprite::setInsetBottom(float v) {
    const Slices s = getSlices();
    _capInsets = Rect(s.left, s.top, s.centreW, _rect.size.height - s.top - v);
}

}  // namespace eng
