/*
 * Bends the progress of an inner interval action through a curve. The ease keeps its own elapsed
 * time over a duration copied from the inner action; each step ends in update, which passes the
 * progress through ease() and hands the result to the inner update. The inner action is started,
 * stopped and cancelled along with the ease but never stepped by it. Two macros generate create,
 * clone and reverse for the concrete eases, so a kind differs only in its curve, its reverse
 * partner and an optional parameter.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

#include "engine/base/Log.h"

namespace eng {

namespace {

constexpr const char* kLogTag = "Action";

constexpr double kPi = 3.14159265358979323846;
// Fed to backIn, this value makes the curve dip to about -0.1 at its lowest, a pull-back of a
// tenth of the way.
constexpr double kBackOvershoot = 1.70158;

// Four parabolas of equal steepness, each shifted so that neighbours meet at 1, the floor the
// motion bounces on. Since 2.75 * 2.75 = 7.5625, the first arc reaches exactly 1 at t = 1/2.75.
// The later arcs turn at 0.75, 0.9375 and 0.984375, so the rebounds shrink to 1/4, 1/16 and 1/64.
double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

// Negative while t < s / (s + 1), about 0.63 for kBackOvershoot, and 1 at t = 1. At t = 0.5 it
// gives about -0.088; backOut is the same curve turned round, 1 - backIn(1 - t), and gives about
// 1.088 there.
double backIn(double t, double s) { return t * t * ((s + 1) * t - s); }
double backOut(double t, double s) {
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

// One swing every `period` of progress, decaying by half every tenth of the way.
double elasticIn(double t, double period) {
    // A quarter period of phase shift puts the sine at -1 when u is 0, so the curve lands on
    // exactly 1 at t = 1. In elasticOut the same shift gives 0 at t = 0.
    const double s = period / 4;
    const double u = t - 1;
    return -std::pow(2.0, 10 * u) * std::sin((u - s) * 2 * kPi / period);
}
double elasticOut(double t, double period) {
    const double s = period / 4;
    return std::pow(2.0, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

}  // namespace

// ---- ActionEase ----

ActionEase::~ActionEase() {
    if (_inner) _inner->release();
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        ENG_LOGW(kLogTag, "ease: no inner action");
        return false;
    }
    _inner = action;
    action->retain();
    // Copied once, in double, rather than through initWithDuration, which takes a float. A later
    // setDuration on the inner action does not change the ease.
    _duration = action->getDurationExact();
    _elapsed = 0;
    return true;
}

// The ends are pinned because some curves miss them: EaseExponentialIn would give 2^-10, about
// 0.001, at t = 0. It also keeps pow and the back and elastic formulas within 0 < t < 1.
float ActionEase::ease(float t) const {
    if (t <= 0) return 0.0f;
    if (t >= 1) return 1.0f;
    return static_cast<float>(curve(t));
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Needed although the inner action is never stepped: this is where it gets its target and
    // start state, which its update relies on.
    _inner->startWithTarget(target);
}

void ActionEase::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::cancel() {
    ActionInterval::cancel();
    _inner->cancel();
}

// Goes to the inner update and not updateTime, as the eased value is already a fraction. It may
// lie outside 0..1 for back and elastic curves.
void ActionEase::update(float t) { _inner->update(ease(t)); }

// ---- the kinds ----

#define ENG_DEFINE_EASE(Name, Reverse)                                     \
    Name* Name::create(ActionInterval* action) {                           \
        auto* e = new Name();                                              \
        if (!e->initWithAction(action)) {                                  \
            delete e;                                                      \
            return nullptr;                                                \
        }                                                                  \
        e->autorelease();                                                  \
        return e;                                                          \
    }                                                                      \
    Name* Name::clone() const {                                            \
        Name* e = create(_inner->clone());                                 \
        e->setTag(_tag);                                                   \
        return e;                                                          \
    }                                                                      \
    ActionEase* Name::reverse() const {                                    \
        ActionInterval* r = _inner->reverse();                             \
        return r ? static_cast<ActionEase*>(Reverse::create(r)) : nullptr; \
    }

// As above, with the parameter handed on to clones and reverses so the shape is kept. A clone
// carries the tag over, a reverse starts without one. When the inner action has no reverse,
// neither has the ease.
#define ENG_DEFINE_EASE_PARAM(Name, Param, Reverse)                                \
    Name* Name::create(ActionInterval* action, float Param) {                      \
        auto* e = new Name();                                                      \
        if (!e->initWithAction(action)) {                                          \
            delete e;                                                              \
            return nullptr;                                                        \
        }                                                                          \
        e->_param = Param;                                                         \
        e->autorelease();                                                          \
        return e;                                                                  \
    }                                                                              \
    Name* Name::clone() const {                                                    \
        Name* e = create(_inner->clone(), _param);                                 \
        e->setTag(_tag);                                                           \
        return e;                                                                  \
    }                                                                              \
    ActionEase* Name::reverse() const {                                            \
        ActionInterval* r = _inner->reverse();                                     \
        return r ? static_cast<ActionEase*>(Reverse::create(r, _param)) : nullptr; \
    }

// Played backwards, an "in" curve becomes an "out" curve and the other way round.
ENG_DEFINE_EASE_PARAM(EaseIn, rate, EaseOut)
ENG_DEFINE_EASE_PARAM(EaseOut, rate, EaseIn)
ENG_DEFINE_EASE_PARAM(EaseInOut, rate, EaseInOut)
ENG_DEFINE_EASE(EaseSineIn, EaseSineOut)
ENG_DEFINE_EASE(EaseSineOut, EaseSineIn)
ENG_DEFINE_EASE(EaseSineInOut, EaseSineInOut)
ENG_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut)
ENG_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn)
ENG_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut)
ENG_DEFINE_EASE(EaseQuadraticIn, EaseQuadraticOut)
ENG_DEFINE_EASE(EaseQuadraticOut, EaseQuadraticIn)
ENG_DEFINE_EASE(EaseQuadraticInOut, EaseQuadraticInOut)
ENG_DEFINE_EASE(EaseBackIn, EaseBackOut)
ENG_DEFINE_EASE(EaseBackOut, EaseBackIn)
ENG_DEFINE_EASE(EaseBackInOut, EaseBackInOut)
ENG_DEFINE_EASE(EaseBounceIn, EaseBounceOut)
ENG_DEFINE_EASE(EaseBounceOut, EaseBounceIn)
ENG_DEFINE_EASE(EaseBounceInOut, EaseBounceInOut)
ENG_DEFINE_EASE_PARAM(EaseElasticIn, period, EaseElasticOut)
ENG_DEFINE_EASE_PARAM(EaseElasticOut, period, EaseElasticIn)
ENG_DEFINE_EASE_PARAM(EaseElasticInOut, period, EaseElasticInOut)

#undef ENG_DEFINE_EASE
#undef ENG_DEFINE_EASE_PARAM

double EaseIn::curve(double t) const { return std::pow(t, _param); }
// The inverse function of EaseIn at the same rate: with rate 2, 0.25 maps to 0.5 here and 0.5 maps
// to 0.25 there.
double EaseOut::curve(double t) const { return std::pow(t, 1.0 / _param); }
double EaseInOut::curve(double t) const {
    // Doubling t gives each half its own 0..1 run. With rate 2, t = 0.25 gives 0.125 and t = 0.75
    // gives 0.875; both branches give 0.5 in the middle.
    t *= 2;
    if (t < 1) return 0.5 * std::pow(t, _param);
    return 1.0 - 0.5 * std::pow(2 - t, _param);
}

double EaseSineIn::curve(double t) const { return 1 - std::cos(t * kPi / 2); }
double EaseSineOut::curve(double t) const { return std::sin(t * kPi / 2); }
double EaseSineInOut::curve(double t) const { return -0.5 * (std::cos(kPi * t) - 1); }

double EaseExponentialIn::curve(double t) const { return std::pow(2.0, 10 * (t - 1)); }
double EaseExponentialOut::curve(double t) const { return 1 - std::pow(2.0, -10 * t); }
double EaseExponentialInOut::curve(double t) const {
    if (t < 0.5) return 0.5 * std::pow(2.0, 10 * (2 * t - 1));
    // Both halves meet at 0.5: at t = 0.5 the power is 1 in either formula.
    return 0.5 * (2 - std::pow(2.0, -10 * (2 * t - 1)));
}

double EaseQuadraticIn::curve(double t) const { return t * t; }
double EaseQuadraticOut::curve(double t) const { return 1 - (1 - t) * (1 - t); }
double EaseQuadraticInOut::curve(double t) const { return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

double EaseBackIn::curve(double t) const { return backIn(t, kBackOvershoot); }
double EaseBackOut::curve(double t) const { return backOut(t, kBackOvershoot); }
double EaseBackInOut::curve(double t) const {
    // Each half is drawn at half height, so a larger s is needed to keep the overshoot near a
    // tenth; with kBackOvershoot alone it would be about 0.05.
    const double s = kBackOvershoot * 1.525;
    if (t < 0.5) return 0.5 * backIn(2 * t, s);
    return 0.5 * backOut(2 * t - 1, s) + 0.5;
}

double EaseBounceIn::curve(double t) const { return 1 - bounceOut(1 - t); }
double EaseBounceOut::curve(double t) const { return bounceOut(t); }
double EaseBounceInOut::curve(double t) const {
    // The first half is a shrunken EaseBounceIn, the second a shrunken EaseBounceOut. At t = 0.25,
    // bounceOut(0.5) is 0.765625, so the result is about 0.117.
    if (t < 0.5) return 0.5 * (1 - bounceOut(1 - 2 * t));
    return 0.5 * bounceOut(2 * t - 1) + 0.5;
}

// A period of 0 would divide by zero; it means "the usual spring".
double EaseElasticIn::curve(double t) const { return elasticIn(t, _param > 0 ? _param : 0.3); }
double EaseElasticOut::curve(double t) const { return elasticOut(t, _param > 0 ? _param : 0.3); }
double EaseElasticInOut::curve(double t) const {
    const double period = _param > 0 ? _param : 0.45;
    const double s = period / 4;
    // Runs from -1 to 1, so the swings grow towards the middle and decay after it. At u = 0 the
    // wave is -1 and both branches give 0.5, which leaves no jump.
    const double u = 2 * t - 1;
    const double wave = std::sin((u - s) * 2 * kPi / period);
    if (u < 0) return -0.5 * std::pow(2.0, 10 * u) * wave;
    return 0.5 * std::pow(2.0, -10 * u) * wave + 1;
}

}  // namespace eng
