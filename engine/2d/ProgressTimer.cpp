#include "engine/2d/ProgressTimer.h"

#include <cmath>

#include "engine/2d/Sprite.h"
#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr const char* kLogTag = "ProgressTimer";

float clamp01(float v) {
    if (!(v > 0)) return 0;  // NaN too
    return v > 1 ? 1 : v;
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* p = new ProgressTimer();
    p->initWithSprite(sprite);  // a null sprite still gives a usable, empty timer
    p->autorelease();
    return p;
}

ProgressTimer::~ProgressTimer() {
    if (_sprite) _sprite->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!Node::init()) return false;
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
    _type = Type::RADIAL;
    _percentage = 0;
    _midpoint = Vec2(0.5f, 0.5f);
    _barChangeRate = Vec2(1, 1);
    _reverseDirection = false;
    setSprite(sprite);
    if (!sprite) {
        ENG_LOGW(kLogTag, "progress timer made without a sprite shows nothing");
        return false;
    }
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite != _sprite) {
        if (sprite) sprite->retain();
        if (_sprite) _sprite->release();
        _sprite = sprite;
    }
    setContentSize(_sprite ? _sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage) {
    if (!(percentage > 0)) percentage = 0;  // NaN too
    _percentage = percentage > 100 ? 100 : percentage;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) { _midpoint = Vec2(clamp01(midpoint.x), clamp01(midpoint.y)); }

void ProgressTimer::setBarChangeRate(const Vec2& rate) { _barChangeRate = Vec2(clamp01(rate.x), clamp01(rate.y)); }

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    if (_sprite) _sprite->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    if (_sprite) _sprite->setOpacity(opacity);
}

Rect ProgressTimer::getBarRect() const {
    const float alpha = _percentage / 100.f;
    // Half the shown extent on each axis, as a fraction of the box: the whole box on an axis
    // with rate 0, `alpha` of it with rate 1.
    const float hx = ((1 - _barChangeRate.x) + alpha * _barChangeRate.x) / 2;
    const float hy = ((1 - _barChangeRate.y) + alpha * _barChangeRate.y) / 2;
    float x0 = _midpoint.x - hx, x1 = _midpoint.x + hx;
    float y0 = _midpoint.y - hy, y1 = _midpoint.y + hy;
    // Slide back inside the box, so a midpoint at an edge grows from that edge.
    if (x0 < 0) {
        x1 -= x0;
        x0 = 0;
    }
    if (x1 > 1) {
        x0 -= x1 - 1;
        x1 = 1;
    }
    if (y0 < 0) {
        y1 -= y0;
        y0 = 0;
    }
    if (y1 > 1) {
        y0 -= y1 - 1;
        y1 = 1;
    }
    const Size& s = _contentSize;
    return Rect(x0 * s.width, y0 * s.height, (x1 - x0) * s.width, (y1 - y0) * s.height);
}

}  // namespace eng
