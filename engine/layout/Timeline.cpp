/*
 * Plays keyframed data onto a node tree, driven by step(). Starting a range poses its first frame
 * at once, but that frame's events wait for the next step, which then advances in whole frames:
 * apply the pose, fire the events, handle the end. Track data is shared and read-only, while
 * playhead, range and bound nodes belong to each instance. Callbacks may restart, pause or stop
 * the timeline from inside a step, so control calls raise a generation counter that the step
 * compares after each callback before touching its state again.
 */
#include "engine/layout/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Node.h"
#include "engine/base/Log.h"
#include "engine/ui/Helper.h"

namespace eng {

namespace {
constexpr const char* kLogTag = "layout";
// Accumulated frame time is compared with this much slack so that 60 steps of a float 1/60 s
// make exactly 60 frames.
constexpr double kFrameSlack = 1e-6;
}  // namespace

Timeline* Timeline::create(std::shared_ptr<const TimelineData> data) {
    auto* t = new Timeline();
    // Null data becomes an empty set, so the other methods can dereference _data without a check.
    t->_data = data ? std::move(data) : std::make_shared<const TimelineData>();
    t->autorelease();
    return t;
}

Timeline::~Timeline() = default;

int Timeline::getDuration() const { return _data->duration; }

const std::string& Timeline::getSource() const { return _data->source; }

bool Timeline::hasAnimation(const std::string& segmentName) const { return getAnimationInfo(segmentName) != nullptr; }

// With duplicate names the first segment wins. The pointer refers into the shared data, so it must
// not outlive that data.
const TimelineSegment* Timeline::getAnimationInfo(const std::string& segmentName) const {
    for (const TimelineSegment& s : _data->segments) {
        if (s.name == segmentName) return &s;
    }
    return nullptr;
}

std::vector<std::string> Timeline::getAnimationNames() const {
    std::vector<std::string> names;
    for (const TimelineSegment& s : _data->segments) names.push_back(s.name);
    return names;
}

// ---- playback control ----

void Timeline::gotoFrameAndPause(int frame) {
    ++_generation;
    _playing = false;
    _hasRange = false;
    _entryPending = false;
    _posed = true;
    _currentFrame = std::clamp(frame, 0, getDuration());
    // Narrowing the window to one frame limits the pose to tracks whose keys span it: at frame 30,
    // a track keyed from 40 to 60 is left alone.
    _applyStart = _applyEnd = _currentFrame;
    _frameTime = 0;
    bindNodes();
    applyFrame(_currentFrame);
}

void Timeline::gotoFrameAndPlay(int startFrame) { gotoFrameAndPlay(startFrame, getDuration(), startFrame, true); }

void Timeline::gotoFrameAndPlay(int startFrame, bool loop) {
    gotoFrameAndPlay(startFrame, getDuration(), startFrame, loop);
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    gotoFrameAndPlay(startFrame, endFrame, startFrame, loop);
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, int currentFrame, bool loop) {
    int start = std::clamp(startFrame, 0, getDuration());
    // A reversed range collapses to its start: with duration 100, a request for 80 to 20 becomes
    // 80 to 80, a held frame.
    int end = std::max(start, std::clamp(endFrame, 0, getDuration()));
    beginRange(start, end, std::clamp(currentFrame, start, end), loop);
}

bool Timeline::play(const std::string& segmentName, bool loop) {
    const TimelineSegment* s = getAnimationInfo(segmentName);
    if (!s) {
        ENG_LOGW(kLogTag, "timeline of '%s' has no animation '%s'", _data->source.c_str(), segmentName.c_str());
        return false;
    }
    gotoFrameAndPlay(s->start, s->end, s->start, loop);
    return true;
}

void Timeline::beginRange(int start, int end, int current, bool loop) {
    ++_generation;
    _startFrame = start;
    _endFrame = end;
    _applyStart = start;
    _applyEnd = end;
    _currentFrame = current;
    _loop = loop;
    _playing = true;
    _hasRange = true;
    _posed = true;
    // Defers the entry frame's events to step(), so no callback runs inside the caller's play
    // call.
    _entryPending = true;
    _frameTime = 0;
    bindNodes();
    applyFrame(_currentFrame);
}

void Timeline::pause() { _playing = false; }

void Timeline::resume() {
    // Without a range there is nothing to continue, so this has no effect after stop(),
    // gotoFrameAndPause() or a finished one-shot.
    if (_hasRange) _playing = true;
}

void Timeline::stop() {
    // Tells a step that is waiting on a callback to end. The playhead and the pose stay where they
    // are.
    ++_generation;
    _playing = false;
    _hasRange = false;
    _entryPending = false;
}

// ---- nodes ----

Node* Timeline::resolve(const std::string& name) const {
    if (!_target) return nullptr;
    if (name.empty()) return _target;
    return ui::findNodeByName(_target, name);
}

void Timeline::bindNodes() {
    // Names are looked up once here, not per frame, so nodes added or renamed later are picked up
    // only at the next bind. Tracks whose node is not found are dropped.
    _bound.clear();
    if (!_target) return;
    for (const TimelineTrack& t : _data->tracks) {
        Node* n = resolve(t.node);
        if (n) _bound.push_back(BoundTrack{&t, RefPtr<Node>(n)});
    }
}

// Bound nodes are kept alive by reference even after removal from the tree; this walk up the
// parents lets applyFrame() skip those.
bool Timeline::isStillUnderTarget(Node* node) const {
    for (Node* n = node; n; n = n->getParent()) {
        if (n == _target) return true;
    }
    return false;
}

namespace {

// The track's value at `frame`: keys before / after the range hold, tweened keys interpolate.
void sample(const TimelineTrack& track, int frame, float& x, float& y) {
    // Needs at least one key, sorted by frame; applyFrame() filters out empty tracks.
    const std::vector<TimelineKey>& keys = track.keys;
    if (frame <= keys.front().frame) {
        x = keys.front().x;
        y = keys.front().y;
        return;
    }
    if (frame >= keys.back().frame) {
        x = keys.back().x;
        y = keys.back().y;
        return;
    }
    // Finds the first key after the frame. The two early returns guarantee a key on both sides, so
    // neither the dereference nor the step back leaves the vector.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), frame, [](int f, const TimelineKey& k) { return f < k.frame; });
    const TimelineKey& b = *next;
    const TimelineKey& a = *(next - 1);
    if (!a.tween || track.property == TimelineProperty::VISIBLE || b.frame == a.frame) {
        x = a.x;
        y = a.y;
        return;
    }
    // Keys at frames 10 and 20 with x 0 and 100 give t = 0.3 and x = 30 at frame 13.
    float t = static_cast<float>(frame - a.frame) / static_cast<float>(b.frame - a.frame);
    x = a.x + (b.x - a.x) * t;
    y = a.y + (b.y - a.y) * t;
}

}  // namespace

void Timeline::applyFrame(int frame) {
    for (const BoundTrack& b : _bound) {
        Node* n = b.node.get();
        const std::vector<TimelineKey>& keys = b.track->keys;
        if (!n || keys.empty() || !isStillUnderTarget(n)) continue;
        // Only tracks with keys reaching into the range shown take part, so timelines of one
        // file playing different segments on one root do not fight over each other's nodes.
        if (keys.front().frame > _applyEnd || keys.back().frame < _applyStart) continue;
        float x = 0, y = 0;
        sample(*b.track, frame, x, y);
        switch (b.track->property) {
            case TimelineProperty::POSITION: n->setPosition(Vec2(x, y)); break;
            case TimelineProperty::SCALE: n->setScale(x, y); break;
            case TimelineProperty::ROTATION: n->setRotation(x); break;
            case TimelineProperty::OPACITY:
                // Clamped before the cast, since a value such as 256 would otherwise wrap to 0.
                n->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(x, 0.0f, 255.0f))));
                break;
            case TimelineProperty::VISIBLE: n->setVisible(x != 0); break;
        }
    }
}

// ---- callbacks ----

bool Timeline::fireEvents(int frame) {
    const std::vector<TimelineEventKey>& events = _data->events;
    // Relies on events being sorted by frame; those sharing a frame fire in stored order.
    auto it = std::lower_bound(events.begin(), events.end(), frame,
                               [](const TimelineEventKey& e, int f) { return e.frame < f; });
    unsigned generation = _generation;
    for (; it != events.end() && it->frame == frame; ++it) {
        if (!_frameEventCallback) continue;
        TimelineEvent ev;
        ev.name = it->name;
        ev.frame = frame;
        ev.node = resolve(it->node);
        ev.timeline = this;
        // A copy: the callback may clear or replace itself.
        std::function<void(const TimelineEvent&)> callback = _frameEventCallback;
        callback(ev);
        // A callback that restarts, pauses, stops or cancels the timeline drops the frame's
        // remaining events and ends the step.
        if (generation != _generation || !_playing || isCancelled()) return false;
    }
    return true;
}

bool Timeline::fireLastFrame() {
    unsigned generation = _generation;
    if (_lastFrameCallback) {
        std::function<void()> callback = _lastFrameCallback;
        callback();
    }
    return generation == _generation && !isCancelled();
}

// Called with the playhead on the end frame, after its events. False: the step must end.
bool Timeline::reachEnd() {
    if (!_loop) {
        // Cleared before the callback, so that a new range started from it is not switched off
        // afterwards.
        _playing = false;
        _hasRange = false;
        fireLastFrame();
        return false;
    }
    if (!fireLastFrame() || !_playing) return false;
    if (_startFrame == _endFrame) return false;  // a held frame: nothing more to do
    // The jump back costs no frame time, so a loop over 0 to 10 repeats every 10 frames, not 11.
    _currentFrame = _startFrame;
    applyFrame(_currentFrame);
    return fireEvents(_currentFrame);
}

// ---- Action ----

Timeline* Timeline::clone() const {
    // The copy shares the data and takes the speed, but not the callbacks, playhead or range.
    Timeline* t = Timeline::create(_data);
    t->_speed = _speed;
    return t;
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bindNodes();
    // A range may be started before there is a target, when nothing could be bound; the pose is
    // applied now instead. A timeline never positioned leaves the nodes untouched.
    if (_posed) applyFrame(_currentFrame);
}

void Timeline::cancel() {
    Action::cancel();
    _target = nullptr;
    _originalTarget = nullptr;
    _bound.clear();
}

void Timeline::step(float dt) {
    if (!_playing || !_target || isCancelled()) return;
    // A callback may release the last outside reference, so this one keeps the object alive until
    // the step returns.
    RefPtr<Timeline> keep(this);
    if (_entryPending) {
        _entryPending = false;
        if (!fireEvents(_currentFrame)) return;
        // A range entered on its end frame finishes here, which is how a one-frame range gets its
        // last-frame callback.
        if (_currentFrame == _endFrame && !reachEnd()) return;
    }
    if (_startFrame == _endFrame) return;
    double speed = static_cast<double>(_speed) * static_cast<double>(_data->speed);
    _frameTime += static_cast<double>(dt) * kFramesPerSecond * speed;
    // A long step visits each frame in turn, so no event is skipped: 3.5 accumulated frames
    // advance three and carry 0.5 over.
    while (_playing && _frameTime >= 1.0 - kFrameSlack) {
        // The slack can let through slightly less than one frame, such as 0.9999995, so the
        // remainder is kept from going negative.
        _frameTime = std::max(0.0, _frameTime - 1.0);
        ++_currentFrame;
        applyFrame(_currentFrame);
        if (!fireEvents(_currentFrame)) return;
        if (_currentFrame >= _endFrame && !reachEnd()) return;
    }
}

}  // namespace eng
