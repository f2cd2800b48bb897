/*
 * Turns frame time into progress. An interval adds up the dt given to step, clamps the sum to its
 * duration, and updateTime converts that into a fraction for the virtual update. Instants route
 * step, updateTime and update into one latch that lets the effect run once per start. Speed wraps
 * an interval and scales the dt it forwards. startWithTarget has to come before stepping, since it
 * binds the target and resets the state of the previous run.
 */
#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/2d/Node.h"
#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr const char* kLogTag = "Action";
}  // namespace

// ---- Action ----

Action::~Action() = default;

Action* Action::reverse() const {
    ENG_LOGW(kLogTag, "reverse: this kind of action has no reverse");
    return nullptr;
}

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target) {
    _target = target;
    _originalTarget = target;
    _cancelled = false;
}

void Action::stop() { _target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

// ---- FiniteTimeAction ----

FiniteTimeAction* FiniteTimeAction::reverse() const {
    ENG_LOGW(kLogTag, "reverse: this kind of action has no reverse");
    return nullptr;
}

void FiniteTimeAction::updateTime(double seconds) {
    // A zero duration goes straight to the end state, which also avoids dividing by zero.
    if (_duration <= 0) {
        update(1.0f);
        return;
    }
    // Within the tolerance of the end counts as the end, so end values are exact.
    if (seconds <= _duration && reached(seconds, _duration)) {
        update(1.0f);
        return;
    }
    // Exceeds 1 when seconds lie past the duration: 2.1 of 2 s gives 1.05, so overshoot from an
    // ease is not flattened.
    update(static_cast<float>(seconds / _duration));
}

// ---- ActionInterval ----

bool ActionInterval::initWithDuration(float seconds) {
    setDuration(seconds);
    _elapsed = 0;
    return true;
}

bool ActionInterval::isDone() const { return reached(_elapsed, _duration); }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
}

void ActionInterval::step(float dt) {
    // The sum keeps its overshoot and only the shown time is clamped: two steps of 0.06 on a 0.1 s
    // action leave 0.12 elapsed but show 0.1. A negative sum, possible under a negative Speed,
    // shows the start.
    _elapsed += dt;
    const double at = reached(_elapsed, _duration) ? _duration : std::max(0.0, _elapsed);
    updateTime(at);
}

ActionInterval* ActionInterval::reverse() const {
    ENG_LOGW(kLogTag, "reverse: this kind of action has no reverse");
    return nullptr;
}

// ---- ActionInstant ----

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _fired = false;
}

void ActionInstant::step(float) { update(1.0f); }

void ActionInstant::updateTime(double) { update(1.0f); }

void ActionInstant::update(float) {
    if (_fired) return;
    _fired = true;  // before the effect: it may re-enter (a callback stopping this action)
    execute();
}

ActionInstant* ActionInstant::reverse() const {
    ENG_LOGW(kLogTag, "reverse: this kind of action has no reverse");
    return nullptr;
}

// ---- Speed ----

Speed* Speed::create(ActionInterval* action, float speed) {
    if (!action) {
        ENG_LOGW(kLogTag, "Speed: no inner action");
        return nullptr;
    }
    auto* s = new Speed();
    s->_inner = action;
    action->retain();
    s->_speed = speed;
    s->autorelease();
    return s;
}

Speed::~Speed() {
    if (_inner) _inner->release();
}

Speed* Speed::clone() const { return Speed::create(_inner->clone(), _speed); }

Speed* Speed::reverse() const {
    ActionInterval* r = _inner->reverse();
    return r ? Speed::create(r, _speed) : nullptr;
}

// Speed has no duration of its own, so the inner action decides. At speed 0 the inner elapsed time
// stands still.
bool Speed::isDone() const { return _inner->isDone(); }

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop() {
    _inner->stop();
    Action::stop();
}

void Speed::step(float dt) { _inner->step(dt * _speed); }

void Speed::cancel() {
    Action::cancel();
    _inner->cancel();
}

}  // namespace eng
