#pragma once
// A layout timeline: the keyframe animation of a layout file, run as an action on a node.
//
// Frames: the timeline counts whole frames at 60 per second of frame time (times its speed),
// accumulated in double precision, so on the fixed 1/60 s step it advances exactly one frame
// per director frame. Frames run from 0 to getDuration() (the last frame). Named segments
// ("animations" in the file) give a start and an end frame to play().
//
// Playing a range [start, end]: the start frame's pose is shown at once; on each later step the
// playhead moves on. Frame events of a frame fire when the playhead arrives on it: those of the
// start frame on the first step after the play call (never inside the call itself), the others
// as their frames are reached; several frames reached in one step fire in frame order. When the
// playhead reaches the end frame the last-frame callback fires (after that frame's events);
// then, looping, the playhead goes back to the start frame (a cycle lasts end - start frames,
// the start frame's events fire again) and, not looping, the timeline stops on the end frame
// (isPlaying() false, and already false inside the callback). A range of one frame
// (start == end) shows that frame: its events and the last-frame callback fire once, on the
// first step, and when looping the timeline then holds the frame, still playing.
// Callbacks may play, stop or pause this timeline, clear or replace the callbacks, or remove the
// node: whatever a callback starts takes over at once and the rest of that step is dropped.
//
// Keyframes: position, scale, rotation and opacity tracks are interpolated linearly between keys
// (a key marked not to tween holds its value until the next key); visibility is stepped. Before
// its first key a track shows the first key's value, after its last key the last one. A track
// names a node under the target (the target itself included, depth first); with no name it
// animates the target. Nodes the target lacks are skipped. Only the tracks whose keys reach
// into the range being played (or the frame shown by gotoFrameAndPause) are applied: a track
// keyed only outside a segment leaves its node alone while that segment plays, so several
// timelines of one file can play different segments on one root. Nodes are looked up when the
// timeline starts on its target and again at every play / goto.
//
// Running: node->runAction(timeline). The timeline never finishes by itself: it stays on its
// node, idle or playing, until stopped with the node's actions or removed with the node.
// Several timelines (from one file or several) may run on one node at once. gotoFrame... and
// play() may be called before the timeline runs: the state is kept and shown once it starts.
// Ownership: create functions return autoreleased timelines; the keyframe data is shared and
// immutable.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace eng {

class Node;

enum class TimelineProperty { POSITION, SCALE, ROTATION, OPACITY, VISIBLE };

struct TimelineKey {
    int frame = 0;
    float x = 0, y = 0;  // position / scale use both; rotation, opacity, visibility use x
    bool tween = true;   // false: hold this value until the next key
};

struct TimelineTrack {
    std::string node;  // "" = the target
    TimelineProperty property = TimelineProperty::POSITION;
    std::vector<TimelineKey> keys;  // sorted by frame, one key per frame
};

struct TimelineEventKey {
    int frame = 0;
    std::string name;
    std::string node;  // "" = the target
};

struct TimelineSegment {
    std::string name;
    int start = 0, end = 0;
};

// Parsed keyframe data; LayoutReader makes it from a file's "timeline".
struct TimelineData {
    std::string source;  // the file, for log lines
    int duration = 0;    // the last frame
    float speed = 1;
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineEventKey> events;  // sorted by frame, then file order
    std::vector<TimelineSegment> segments;
};

// What a frame-event callback receives.
struct TimelineEvent {
    std::string name;
    int frame = 0;
    Node* node = nullptr;  // the node the event names (or the target); may be null
    class Timeline* timeline = nullptr;
};

class Timeline : public Action {
public:
    static constexpr double kFramesPerSecond = 60.0;

    // An empty timeline (duration 0, no segments) when data is null.
    static Timeline* create(std::shared_ptr<const TimelineData> data);
    ~Timeline() override;

    // ---- playback ----
    // Shows the frame (clamped to 0..duration) and stops playing.
    void gotoFrameAndPause(int frame);
    // Plays from startFrame to the last frame, looping.
    void gotoFrameAndPlay(int startFrame);
    void gotoFrameAndPlay(int startFrame, bool loop);
    // Frames are clamped to 0..duration; an end before the start is taken as the start.
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, int currentFrame, bool loop);
    // Plays a named segment; an unknown name is logged with the file and changes nothing (false).
    bool play(const std::string& segmentName, bool loop);
    // Holds the playhead where it is; resume() continues the same range.
    void pause();
    void resume();
    // Stops playing and forgets the range (resume() does nothing until the next play).
    void stop() override;
    bool isPlaying() const { return _playing; }

    int getCurrentFrame() const { return _currentFrame; }
    int getStartFrame() const { return _startFrame; }
    int getEndFrame() const { return _endFrame; }
    bool isLooping() const { return _loop; }
    // The last frame of the timeline.
    int getDuration() const;
    void setTimeSpeed(float speed) { _speed = speed < 0 ? 0 : speed; }
    float getTimeSpeed() const { return _speed; }

    bool hasAnimation(const std::string& segmentName) const;
    // Null when there is no such segment.
    const TimelineSegment* getAnimationInfo(const std::string& segmentName) const;
    std::vector<std::string> getAnimationNames() const;
    const std::string& getSource() const;

    // ---- callbacks (each replaces the previous; an empty function clears) ----
    void setLastFrameCallFunc(std::function<void()> callback) { _lastFrameCallback = std::move(callback); }
    void clearLastFrameCallFunc() { _lastFrameCallback = nullptr; }
    void setFrameEventCallFunc(std::function<void(const TimelineEvent&)> callback) {
        _frameEventCallback = std::move(callback);
    }
    void clearFrameEventCallFunc() { _frameEventCallback = nullptr; }
    bool hasLastFrameCallFunc() const { return static_cast<bool>(_lastFrameCallback); }
    bool hasFrameEventCallFunc() const { return static_cast<bool>(_frameEventCallback); }

    // ---- Action ----
    // A fresh timeline on the same data, at frame 0, paused, without callbacks.
    Timeline* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Taken off its node (stopped with the node's actions, or the node went away): the timeline
    // forgets the node, so a timeline the game still holds never reaches a dead node. Its state
    // stays; running it again on a node shows it there.
    void cancel() override;

private:
    Timeline() = default;

    struct BoundTrack {
        const TimelineTrack* track;
        RefPtr<Node> node;
    };
    void bindNodes();
    Node* resolve(const std::string& name) const;
    bool isStillUnderTarget(Node* node) const;
    void applyFrame(int frame);
    void beginRange(int start, int end, int current, bool loop);
    // Fires events of `frame`; false when a callback took over (the step must end).
    bool fireEvents(int frame);
    bool fireLastFrame();
    bool reachEnd();

    std::shared_ptr<const TimelineData> _data;
    std::vector<BoundTrack> _bound;
    int _startFrame = 0, _endFrame = 0, _currentFrame = 0;
    int _applyStart = 0, _applyEnd = 0;  // the range whose tracks are shown
    bool _loop = false;
    bool _playing = false;
    bool _hasRange = false;
    bool _entryPending = false;  // the current frame's events still to fire
    bool _posed = false;         // a goto / play asked for a pose to show
    double _frameTime = 0;       // fraction of a frame accumulated
    float _speed = 1;
    unsigned _generation = 0;  // bumped by every play / goto / stop
    std::function<void()> _lastFrameCallback;
    std::function<void(const TimelineEvent&)> _frameEventCallback;
};

}  // namespace eng
