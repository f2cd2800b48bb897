/*
 * Changes properties of a node over time and combines such changes into larger ones.
 * startWithTarget() records the node's state, and update(t) then works out the value for t from
 * that record, so a start has to come before any update. Sequence, Spawn and Repeat turn t into
 * seconds and pass each child its own local time through updateTime(), while RepeatForever counts
 * its rounds in step(). A child's callback may stop or cancel the composite that is driving it, so
 * the composites look at _cancelled and _target after calling into a child and bring their own
 * bookkeeping up to date before stopping one.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Node.h"
#include "engine/base/Log.h"

namespace eng {

namespace {

constexpr const char* kLogTag = "Action";

// Interpolation that lands exactly on the end value at t == 1.
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }
Vec2 lerp(const Vec2& a, const Vec2& b, float t) {
    return t == 1.0f ? b : Vec2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
}
// Rounds to the nearest integer and clamps before narrowing, so an out-of-range value saturates
// instead of wrapping: 300 becomes 255 and -12.4 becomes 0.
uint8_t toByte(double v) { return static_cast<uint8_t>(std::clamp<long>(std::lround(v), 0, 255)); }
// The difference is taken in double because it may be negative. From 255 to 0 at t = 0.25 gives
// 191.25, stored as 191. A t outside 0..1, as an ease can produce, is caught by the clamp in
// toByte().
uint8_t lerpByte(uint8_t a, uint8_t b, float t) { return t == 1.0f ? b : toByte(a + (static_cast<double>(b) - a) * t); }
// Weights the four points with the cubic Bernstein polynomials, which add up to 1, so moving all
// four points by the same offset moves the result by that offset.
Vec2 bezier(const Vec2& p0, const Vec2& c1, const Vec2& c2, const Vec2& p3, float t) {
    const float u = 1.0f - t;
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return Vec2(a * p0.x + b * c1.x + c * c2.x + d * p3.x, a * p0.y + b * c1.y + c * c2.y + d * p3.y);
}
// Height of the hop at t: `jumps` parabolic arcs of `height`, zero at both ends of each.
float hop(float height, int jumps, float t) {
    // frac is the position within the current arc. With 2 jumps, t = 0.25 gives 0.5, the top of
    // the first arc, where 4 * 0.5 * 0.5 = 1 yields the full height. With 0 jumps frac is 0 and
    // there is no hop.
    const float frac = std::fmod(t * static_cast<float>(jumps), 1.0f);
    return height * 4.0f * frac * (1.0f - frac);
}

// Last step of the create() functions: the creation reference is handed to the autorelease
// mechanism, so a caller that wants to keep the action has to retain it, as the composites here do
// with their children.
template <class T>
T* finish(T* action) {
    action->autorelease();
    return action;
}

}  // namespace

// ================================================================ Sequence

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    double start = 0;
    // Start times are running sums kept in double. Durations 1, 0 and 2 give starts 0, 1 and 1 and
    // a total of 3, so an instant action shares its start with the one after it.
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        s->_actions.push_back(a);
        s->_starts.push_back(start);
        start += a->getDurationExact();
    }
    s->_duration = start;
    return finish(s);
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : _actions) a->release();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    // Each copy comes back autoreleased and is retained by create(). Progress is not copied: the
    // clone begins with no current action, whatever this sequence is doing.
    for (FiniteTimeAction* a : _actions) copies.push_back(a->clone());
    Sequence* s = create(copies);
    s->setTag(_tag);
    return s;
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _actions.rbegin(); it != _actions.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        // Giving up halfway leaks nothing, since the actions reversed so far are autoreleased and
        // not yet retained here.
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

// No child is started here. updateTime() starts each one when time reaches it, so that it records
// the node as the previous action left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = -1;
    _done = 0;
}

void Sequence::stop() {
    if (_current >= 0) {
        FiniteTimeAction* c = _actions[_current];
        // Cleared before the child's stop(), so that if the child's stop() leads back here, the
        // child is not stopped a second time.
        _current = -1;
        c->stop();
    }
    ActionInterval::stop();
}

void Sequence::cancel() {
    ActionInterval::cancel();
    // Nested composites test their own _cancelled in the middle of a step, so the cancel has to be
    // passed down to every child, started or not.
    for (FiniteTimeAction* a : _actions) a->cancel();
}

void Sequence::update(float t) { updateTime(static_cast<double>(t) * _duration); }

void Sequence::updateTime(double time) {
    const int n = static_cast<int>(_actions.size());
    if (n == 0 || !_target) return;
    // A callback of a child may stop or remove this sequence mid-step: then nothing more runs.
    auto halted = [this] { return _cancelled || !_target; };

    // k: the action that `time` falls in (the first one not yet at its end; the last one at most).
    int k = n - 1;
    // The last action is not tested, so it also takes any time past the end, which an ease can
    // produce. With durations 1, 0, 2 and time 1.5, the first two are reached and k stays 2.
    for (int i = 0; i < n - 1; ++i) {
        if (!reached(time - _starts[i], _actions[i]->getDurationExact())) {
            k = i;
            break;
        }
    }

    // Leave the current action when time has moved out of it (forwards: it ends; backwards,
    // under an ease that swings back: it returns to its start).
    if (_current >= 0 && _current != k) {
        FiniteTimeAction* c = _actions[_current];
        const bool forward = _current < k;
        // Bringing the action to its exact end (or start) matters because the next one records the
        // node's state when it starts; otherwise a leftover fraction of a step would shift
        // everything that follows.
        c->updateTime(forward ? c->getDurationExact() : 0.0);
        if (halted()) return;
        if (forward) _done = _current + 1;
        // _done and _current are settled before stop(), whose callbacks may call back into this
        // sequence.
        _current = -1;
        c->stop();
        if (halted()) return;
    }
    // Time swung back: k and the actions after it count as not ended, so they run again once time
    // moves forward.
    if (k < _done) _done = k;

    // Actions passed over entirely in this step (instant ones, or a long step) run start to end.
    for (int i = _done; i < k; ++i) {
        FiniteTimeAction* a = _actions[i];
        a->startWithTarget(_target);
        // Set while the action runs, so that a stop() from inside its callback finds it and stops
        // it too.
        _current = i;
        a->updateTime(a->getDurationExact());
        if (halted()) return;
        _current = -1;
        _done = i + 1;
        a->stop();
        if (halted()) return;
    }

    // Start k unless it is already running. _done = k records that everything before it has ended
    // while k itself has not.
    if (_current != k) {
        _actions[k]->startWithTarget(_target);
        _current = k;
        _done = k;
    }
    // Local time of the child. It can be negative or beyond the child's duration when an ease
    // overshoots. Nothing follows this call, so no halted check is needed.
    _actions[k]->updateTime(time - _starts[k]);
}

// ================================================================ Spawn

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    double longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) continue;
        a->retain();
        s->_actions.push_back(a);
        longest = std::max(longest, a->getDurationExact());
    }
    s->_duration = longest;
    s->_finished.assign(s->_actions.size(), 0);
    return finish(s);
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : _actions) a->release();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* a : _actions) copies.push_back(a->clone());
    Spawn* s = create(copies);
    s->setTag(_tag);
    return s;
}

Spawn* Spawn::reverse() const {
    // Each reversed action must end together with the spawn, so shorter ones wait first.
    std::vector<FiniteTimeAction*> reversed;
    // Example: in a spawn of 1 s and 3 s actions, the shorter one ends at 1 s and the node then
    // rests for 2 s. Reversed, it has to wait those 2 s first and then run from 2 s to 3 s.
    for (FiniteTimeAction* a : _actions) {
        FiniteTimeAction* r = a->reverse();
        if (!r) return nullptr;
        const double wait = _duration - a->getDurationExact();
        if (wait > 0) r = Sequence::create(DelayTime::create(static_cast<float>(wait)), r);
        reversed.push_back(r);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), 0);
    // All children start at the same moment, so each one records the same kind of untouched state,
    // unlike in a Sequence.
    for (FiniteTimeAction* a : _actions) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        // Marked before the call, so a child that ended early or is being stopped right now does
        // not get a second stop().
        _finished[i] = 1;
        _actions[i]->stop();
    }
    ActionInterval::stop();
}

void Spawn::cancel() {
    ActionInterval::cancel();
    for (FiniteTimeAction* a : _actions) a->cancel();
}

void Spawn::update(float t) { updateTime(static_cast<double>(t) * _duration); }

void Spawn::updateTime(double time) {
    if (!_target) return;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* a = _actions[i];
        const double d = a->getDurationExact();
        // Actions shorter than the spawn end on their own; the longest ones follow the spawn's
        // time as given (an ease may push it past the end and back).
        if (!reached(d, _duration) && reached(time, d)) {
            a->updateTime(d);
            if (_cancelled || !_target) return;
            _finished[i] = 1;
            a->stop();
        } else {
            a->updateTime(time);
        }
        if (_cancelled || !_target) return;
    }
}

// ================================================================ Repeat

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    // Refusing null here is what lets the other methods use _inner without checking it.
    if (!action) {
        ENG_LOGW(kLogTag, "Repeat: no inner action");
        return nullptr;
    }
    auto* r = new Repeat();
    r->_inner = action;
    action->retain();
    r->_times = times;
    // With times = 0 the duration is 0, and the inner action is never started.
    r->_duration = action->getDurationExact() * times;
    return finish(r);
}

Repeat::~Repeat() {
    if (_inner) _inner->release();
}

Repeat* Repeat::clone() const {
    Repeat* r = create(_inner->clone(), _times);
    r->setTag(_tag);
    return r;
}

// The rounds are all alike, so reversing one round and keeping the count reverses the whole.
Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = _inner->reverse();
    return r ? create(r, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _completed = 0;
    _innerRunning = false;
    if (_times > 0) {
        _inner->startWithTarget(target);
        _innerRunning = true;
    }
}

void Repeat::stop() {
    // _innerRunning pairs each start of the inner action with one stop. It is false when times is
    // 0 and after the last round has ended.
    if (_innerRunning) {
        _innerRunning = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

void Repeat::cancel() {
    ActionInterval::cancel();
    _inner->cancel();
}

void Repeat::update(float t) { updateTime(static_cast<double>(t) * _duration); }

void Repeat::updateTime(double time) {
    if (_times == 0 || !_target) return;
    auto halted = [this] { return _cancelled || !_target; };
    const double d = _inner->getDurationExact();
    // Rounds complete at `time`, with the same tolerance as reached().
    unsigned rounds = _times;
    // Example: a 0.5 s action, 4 times, at time 1.2: 1.2 / 0.5 = 2.4, so 2 rounds are complete.
    // The small tolerance lets a time just short of a boundary through rounding count as having
    // reached it. The result is bounded before the cast because a negative or too large double
    // cannot be converted to unsigned. With d = 0 all rounds are due at once.
    if (d > 0) {
        const double r = std::floor((time + d * 1e-6 + 1e-9) / d);
        rounds = r <= 0 ? 0u : (r >= _times ? _times : static_cast<unsigned>(r));
    }
    // Catches up round by round, so a long step still runs every round from start to end,
    // callbacks included.
    while (_completed < rounds) {
        if (!_innerRunning) {
            _inner->startWithTarget(_target);
            _innerRunning = true;
        }
        _inner->updateTime(d);
        if (halted()) return;
        // Flag and count change before stop(), so that a callback that stops this Repeat finds no
        // running inner action.
        _innerRunning = false;
        ++_completed;
        _inner->stop();
        if (halted()) return;
    }
    // Runs the unfinished round: in the example above, 1.2 - 0.5 * 2 = 0.2 s into the third. After
    // the last round nothing is restarted, which leaves the node at its end value.
    if (_completed < _times) {
        if (!_innerRunning) {
            _inner->startWithTarget(_target);
            _innerRunning = true;
        }
        _inner->updateTime(time - d * _completed);
    }
}

// ================================================================ RepeatForever

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        ENG_LOGW(kLogTag, "RepeatForever: no inner action");
        return nullptr;
    }
    auto* r = new RepeatForever();
    r->_inner = action;
    action->retain();
    // The length of one round, not of the whole action, which has no end.
    r->_duration = action->getDurationExact();
    return finish(r);
}

RepeatForever::~RepeatForever() {
    if (_inner) _inner->release();
}

RepeatForever* RepeatForever::clone() const {
    RepeatForever* r = create(_inner->clone());
    r->setTag(_tag);
    return r;
}

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* r = _inner->reverse();
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _roundElapsed = 0;
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    _inner->stop();
    ActionInterval::stop();
}

void RepeatForever::cancel() {
    ActionInterval::cancel();
    _inner->cancel();
}

// Rounds advance through step() alone, because update() and updateTime() are empty for this type.
void RepeatForever::step(float dt) {
    if (!_target) return;
    auto halted = [this] { return _cancelled || !_target; };
    _elapsed += dt;
    const double d = _inner->getDurationExact();
    // Subtracting a zero duration in the loop below would never bring _roundElapsed down, so this
    // case must return before reaching it.
    if (!(d > 0)) {
        // A round takes no time: one round per step, or it would never yield.
        _inner->updateTime(0);
        if (halted()) return;
        _inner->stop();
        if (halted()) return;
        _inner->startWithTarget(_target);
        _roundElapsed = 0;
        return;
    }
    _roundElapsed += dt;
    // Example: with d = 0.1 and 0.22 s accumulated, two rounds end in this step and 0.02 s carries
    // over into the third.
    while (reached(_roundElapsed, d)) {
        _inner->updateTime(d);
        if (halted()) return;
        _inner->stop();
        if (halted()) return;
        _roundElapsed -= d;  // the overshoot starts the next round
        // Restarting makes the inner action record the node's state anew, so a MoveBy carries on
        // from where the last round left the node.
        _inner->startWithTarget(_target);
    }
    // reached() may accept a time slightly short of d, so the subtraction can leave a tiny
    // negative remainder, which is raised to 0.
    _inner->updateTime(std::max(0.0, _roundElapsed));
}

// ================================================================ DelayTime

DelayTime* DelayTime::create(float seconds) {
    auto* d = new DelayTime();
    d->initWithDuration(seconds);
    return finish(d);
}

DelayTime* DelayTime::clone() const {
    DelayTime* d = create(getDuration());
    d->setTag(_tag);
    return d;
}

DelayTime* DelayTime::reverse() const { return create(getDuration()); }

// ================================================================ MoveBy / MoveTo

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* m = new MoveBy();
    m->initWithDuration(duration);
    m->_delta = delta;
    return finish(m);
}

MoveBy* MoveBy::clone() const {
    MoveBy* m = create(getDuration(), _delta);
    m->setTag(_tag);
    return m;
}

MoveBy* MoveBy::reverse() const { return create(getDuration(), -_delta); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // _start is the origin of the move and _previous the position this action last wrote. They are
    // equal until the first update.
    _start = _previous = target->getPosition();
}

void MoveBy::update(float t) {
    if (!_target) return;
    // Keep whatever moved the node since our last update (another action, the game).
    _start += _target->getPosition() - _previous;
    const Vec2 p = _start + _delta * t;
    _target->setPosition(p);
    // Must match what was just written; otherwise the next update would take this action's own
    // movement for an outside one and add it again.
    _previous = p;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* m = new MoveTo();
    m->initWithDuration(duration);
    m->_end = position;
    return finish(m);
}

MoveTo* MoveTo::clone() const {
    MoveTo* m = create(getDuration(), _end);
    m->setTag(_tag);
    return m;
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Recorded once. Unlike MoveBy, each update writes a position on the fixed line from here to
    // _end, so moves made by others in the meantime are overwritten.
    _start = target->getPosition();
}

void MoveTo::update(float t) {
    if (_target) _target->setPosition(lerp(_start, _end, t));
}

// ================================================================ JumpBy / JumpTo

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    auto* j = new JumpBy();
    j->initWithDuration(duration);
    j->_delta = delta;
    j->_height = height;
    // A negative count becomes 0, which makes hop() return 0 and leaves a plain straight move.
    j->_jumps = std::max(jumps, 0);
    return finish(j);
}

JumpBy* JumpBy::clone() const {
    JumpBy* j = create(getDuration(), _delta, _height, _jumps);
    j->setTag(_tag);
    return j;
}

// Each arc is symmetric in time, so height and count stay as they are and just the direction
// flips.
JumpBy* JumpBy::reverse() const { return create(getDuration(), -_delta, _height, _jumps); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void JumpBy::update(float t) {
    if (!_target) return;
    _start += _target->getPosition() - _previous;
    // The hop is an offset on top of the straight path and does not build up in _start. With delta
    // (100, 0), height 50 and 2 jumps, t = 0.25 puts the node at _start + (25, 50).
    const Vec2 p(_start.x + _delta.x * t, _start.y + _delta.y * t + hop(_height, _jumps, t));
    _target->setPosition(p);
    _previous = p;
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    auto* j = new JumpTo();
    j->initWithDuration(duration);
    j->_end = position;
    j->_height = height;
    j->_jumps = std::max(jumps, 0);
    return finish(j);
}

JumpTo* JumpTo::clone() const {
    JumpTo* j = create(getDuration(), _end, _height, _jumps);
    j->setTag(_tag);
    return j;
}

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void JumpTo::update(float t) {
    if (!_target) return;
    Vec2 p = lerp(_start, _end, t);
    if (t != 1.0f) p.y += hop(_height, _jumps, t);
    _target->setPosition(p);
}

// ================================================================ BezierBy / BezierTo

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    auto* b = new BezierBy();
    b->initWithDuration(duration);
    b->_config = config;
    return finish(b);
}

BezierBy* BezierBy::clone() const {
    BezierBy* b = create(getDuration(), _config);
    b->setTag(_tag);
    return b;
}

BezierBy* BezierBy::reverse() const {
    // The same curve walked backwards, relative to its end point.
    BezierConfig r;
    // Example: end (100, 0) with control points (20, 50) and (80, 50) becomes end (-100, 0) with
    // control points (-20, 50) and (-80, 50). The control points swap because the curve now meets
    // the second one first.
    r.endPosition = -_config.endPosition;
    r.controlPoint1 = _config.controlPoint2 - _config.endPosition;
    r.controlPoint2 = _config.controlPoint1 - _config.endPosition;
    return create(getDuration(), r);
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = _previous = target->getPosition();
}

void BezierBy::update(float t) {
    if (!_target) return;
    _start += _target->getPosition() - _previous;
    // The curve is evaluated from zero as a pure offset, so a correction of _start shifts the
    // whole path without changing its shape.
    const Vec2 off = t == 1.0f
                         ? _config.endPosition
                         : bezier(Vec2::ZERO, _config.controlPoint1, _config.controlPoint2, _config.endPosition, t);
    const Vec2 p = _start + off;
    _target->setPosition(p);
    _previous = p;
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* b = new BezierTo();
    b->initWithDuration(duration);
    b->_config = config;
    return finish(b);
}

BezierTo* BezierTo::clone() const {
    BezierTo* b = create(getDuration(), _config);
    b->setTag(_tag);
    return b;
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void BezierTo::update(float t) {
    if (!_target) return;
    // The curve begins wherever the node stood at the start, but the control points stay fixed in
    // parent space, so its shape depends on that position.
    _target->setPosition(t == 1.0f
                             ? _config.endPosition
                             : bezier(_start, _config.controlPoint1, _config.controlPoint2, _config.endPosition, t));
}

// ================================================================ ScaleTo / ScaleBy

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* s = new ScaleTo();
    s->initWithDuration(duration);
    s->_endX = scaleX;
    s->_endY = scaleY;
    return finish(s);
}

ScaleTo* ScaleTo::clone() const {
    ScaleTo* s = create(getDuration(), _endX, _endY);
    s->setTag(_tag);
    return s;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (_target) _target->setScale(lerp(_startX, _endX, t), lerp(_startY, _endY, t));
}

ScaleBy* ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    auto* s = new ScaleBy();
    s->initWithDuration(duration);
    s->_byX = scaleX;
    s->_byY = scaleY;
    return finish(s);
}

ScaleBy* ScaleBy::clone() const {
    ScaleBy* s = create(getDuration(), _byX, _byY);
    s->setTag(_tag);
    return s;
}

ScaleBy* ScaleBy::reverse() const {
    // One zero factor is enough to refuse, since 1 / 0 gives no usable scale. The nullptr travels
    // up: a composite containing this action has no reverse either.
    if (_byX == 0 || _byY == 0) {
        ENG_LOGW(kLogTag, "ScaleBy: a factor of 0 has no reverse");
        return nullptr;
    }
    return create(getDuration(), 1.0f / _byX, 1.0f / _byY);
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (!_target) return;
    // The end is derived from the recorded scale, not the current one, so the factor is applied
    // once: from 0.5 with factor 2 the scale runs to 1.0 however many updates there are.
    _target->setScale(lerp(_startX, _startX * _byX, t), lerp(_startY, _startY * _byY, t));
}

// ================================================================ RotateTo / RotateBy

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* r = new RotateTo();
    r->initWithDuration(duration);
    r->_end = degrees;
    return finish(r);
}

RotateTo* RotateTo::clone() const {
    RotateTo* r = create(getDuration(), _end);
    r->setTag(_tag);
    return r;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // fmod leaves a difference strictly between -360 and 360, so one correction by a whole turn
    // brings it within 180. From 350 to 10 the difference is -340, which becomes 20; _start is
    // then -10 and the node turns 20 degrees forward instead of 340 back.
    float diff = std::fmod(_end - target->getRotation(), 360.0f);
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    _start = _end - diff;  // the node's angle give or take whole turns: no visible jump
}

void RotateTo::update(float t) {
    if (_target) _target->setRotation(lerp(_start, _end, t));
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* r = new RotateBy();
    r->initWithDuration(duration);
    r->_delta = deltaDegrees;
    return finish(r);
}

RotateBy* RotateBy::clone() const {
    RotateBy* r = create(getDuration(), _delta);
    r->setTag(_tag);
    return r;
}

RotateBy* RotateBy::reverse() const { return create(getDuration(), -_delta); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    // No wrapping to the shorter way: a delta of 720 makes two full turns.
    if (_target) _target->setRotation(_start + _delta * t);
}

// ================================================================ fades

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* f = new FadeTo();
    f->initWithDuration(duration);
    f->_end = opacity;
    return finish(f);
}

FadeTo* FadeTo::clone() const {
    FadeTo* f = create(getDuration(), _end);
    f->setTag(_tag);
    return f;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (_target) _target->setOpacity(lerpByte(_start, _end, t));
}

// Sets just the end value. The start comes from FadeTo::startWithTarget(), so the fade begins at
// the node's current opacity, which need not be 0.
FadeIn* FadeIn::create(float duration) {
    auto* f = new FadeIn();
    f->initWithDuration(duration);
    f->_end = 255;
    return finish(f);
}

FadeIn* FadeIn::clone() const {
    FadeIn* f = create(getDuration());
    f->setTag(_tag);
    return f;
}

// Declared to return FadeTo because FadeIn and FadeOut are siblings, and an override may narrow
// the return type only to a common base of what it can return.
FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

FadeOut* FadeOut::create(float duration) {
    auto* f = new FadeOut();
    f->initWithDuration(duration);
    f->_end = 0;
    return finish(f);
}

FadeOut* FadeOut::clone() const {
    FadeOut* f = create(getDuration());
    f->setTag(_tag);
    return f;
}

FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

// ================================================================ tints

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* t = new TintTo();
    t->initWithDuration(duration);
    t->_end = color;
    return finish(t);
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::clone() const {
    TintTo* t = create(getDuration(), _end);
    t->setTag(_tag);
    return t;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    // Channels are interpolated and rounded independently, each landing on its own end value at t
    // == 1.
    _target->setColor(
        Color3B(lerpByte(_start.r, _end.r, t), lerpByte(_start.g, _end.g, t), lerpByte(_start.b, _end.b, t)));
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    auto* t = new TintBy();
    t->initWithDuration(duration);
    t->_dr = deltaRed;
    t->_dg = deltaGreen;
    t->_db = deltaBlue;
    return finish(t);
}

TintBy* TintBy::clone() const {
    TintBy* t = create(getDuration(), _dr, _dg, _db);
    t->setTag(_tag);
    return t;
}

TintBy* TintBy::reverse() const {
    // Negating an int16_t yields an int, hence the casts back.
    return create(getDuration(), static_cast<int16_t>(-_dr), static_cast<int16_t>(-_dg), static_cast<int16_t>(-_db));
}

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintBy::update(float t) {
    if (!_target) return;
    // Computed afresh from _start each time, so clamping never accumulates. A channel at 200 with
    // delta 100 shows 250 at t = 0.5 and stops at 255 at the end; the reverse run from there leads
    // to 155, not back to 200.
    _target->setColor(Color3B(toByte(_start.r + _dr * static_cast<double>(t)),
                              toByte(_start.g + _dg * static_cast<double>(t)),
                              toByte(_start.b + _db * static_cast<double>(t))));
}

// ================================================================ Blink

Blink* Blink::create(float duration, int times) {
    auto* b = new Blink();
    b->initWithDuration(duration);
    b->_times = std::max(times, 0);
    return finish(b);
}

Blink* Blink::clone() const {
    Blink* b = create(getDuration(), _times);
    b->setTag(_tag);
    return b;
}

// The pattern is not mirrored: the reverse also begins each slice hidden.
Blink* Blink::reverse() const { return create(getDuration(), _times); }

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _originalVisible = target->isVisible();
}

void Blink::stop() {
    // Restored before the base stop(), while _target is still set, so a blink cut off in a hidden
    // phase does not leave the node hidden.
    if (_target) _target->setVisible(_originalVisible);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!_target) return;
    // Covers the end, an ease that runs past it, and a count of 0, which would otherwise divide by
    // zero below.
    if (t >= 1.0f || _times == 0) {
        _target->setVisible(_originalVisible);
        return;
    }
    // Each blink: hidden for the first half of its slice, shown for the second.
    const float slice = 1.0f / static_cast<float>(_times);
    // Example: 4 blinks give slices of 0.25. At t = 0.3, m is 0.05 and the node is hidden; at t =
    // 0.4, m is 0.15, past the half at 0.125, and it is shown. This also shows a node that was
    // invisible at the start, until the original state is restored.
    const float m = std::fmod(t, slice);
    _target->setVisible(m > slice / 2.0f);
}

}  // namespace eng
