/*
 * Animates a progress timer's percentage by linear interpolation between two values.
 * startWithTarget() resolves the target to a timer once, and update() then writes the blended
 * percentage for the fraction t it is given. The two actions differ in their start value: one
 * reads it from the timer at each start, the other has it fixed at creation.
 */
#include "engine/actions/ActionProgressTimer.h"

#include "engine/2d/ProgressTimer.h"
#include "engine/base/Log.h"

namespace eng {

namespace {

constexpr const char* kLogTag = "Action";
ProgressTimer* asTimer(Node* target, const char* kind) {
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    if (!timer && target)
        ENG_LOGW(kLogTag, "%s: node '%s' is not a progress timer; nothing happens", kind, target->getName().c_str());
    return timer;
}
// Returns the end value itself at t = 1, since a + (b - a) can miss b through float rounding. From
// 20 to 80, t = 0.25 gives 35.
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
}  // namespace

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* p = new ProgressTo();
    p->initWithDuration(duration);
    p->_to = percent;
    p->autorelease();
    return p;
}

// _from is not copied, because startWithTarget() sets it again.
ProgressTo* ProgressTo::clone() const {
    ProgressTo* p = create(getDuration(), _to);
    p->setTag(_tag);
    return p;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _timer = asTimer(target, "ProgressTo");
    _from = _timer ? _timer->getPercentage() : 0;
}

void ProgressTo::update(float t) {
    if (_timer && _target) _timer->setPercentage(lerp(_from, _to, t));
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    auto* p = new ProgressFromTo();
    p->initWithDuration(duration);
    p->_from = fromPercent;
    p->_to = toPercent;
    p->autorelease();
    return p;
}

ProgressFromTo* ProgressFromTo::clone() const {
    ProgressFromTo* p = create(getDuration(), _from, _to);
    p->setTag(_tag);
    return p;
}

// Swaps the two ends; unlike clone(), it does not carry the tag over.
ProgressFromTo* ProgressFromTo::reverse() const { return create(getDuration(), _to, _from); }

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _timer = asTimer(target, "ProgressFromTo");
}

void ProgressFromTo::update(float t) {
    if (_timer && _target) _timer->setPercentage(lerp(_from, _to, t));
}

}  // namespace eng
