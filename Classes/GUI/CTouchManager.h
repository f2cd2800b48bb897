#pragma once
// The touch layer of a care tool: while listening it watches every touch on the screen
// (it never swallows one) and sorts each finished touch into a single tap, a double tap or a
// drawn path, which goes through the unistroke recogniser. Results go to one of two member
// functions of its owner:
//  - the click handler (kind, end position in view coordinates, y down) for taps: kind 0
//    (INPUT_KIND_CLICK) or 1 (INPUT_KIND_DOUBLE_CLICK);
//  - the gesture handler (kind) for touches held 200 ms or more that moved: the recognised
//    template kind when its score is above 0.5, else INPUT_KIND_NONE (34).
// A touch held 200 ms or more without moving is a tap of kind 0, reported at once. A short
// touch (under 200 ms) is a tap wherever it travelled; only where it ends counts: ending on
// the owner's world rectangle it arms a single tap that is reported 0.2 s later unless a
// second short tap on the owner comes first (then one double tap, at once); ending elsewhere
// it is reported at once as kind 0.
// Times are read through eng::Clock (milliseconds), the delayed tap runs on the scheduler.
//
// Ownership: the layer is meant to be a child of its owner, which outlives it; it owns its
// recogniser and its trail node. The handlers may remove the owner (and so this layer).
// Listening starts with addTouchCallback and stops with removeTouchCallback, which also drops
// a single tap still waiting. Game thread only.

#include <memory>
#include <type_traits>

#include "GUI/GeometricRecognizer.h"
#include "engine/2d/Layer.h"
#include "engine/base/Geometry.h"

namespace eng {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace eng

class CTouchManager : public eng::Layer {
public:
    using ClickHandler = void (eng::Node::*)(int kind, const eng::Vec2& position);
    using GestureHandler = void (eng::Node::*)(int kind);

    // A new (autoreleased) layer with its recogniser loaded; not listening yet. Null handlers
    // are skipped when their turn comes. Null when the layer cannot be initialised.
    static CTouchManager* create(eng::Node* owner, ClickHandler clickHandler, GestureHandler gestureHandler);
    // The same with member functions of a node class of the owner's own type.
    template <class T>
    static CTouchManager* create(T* owner, void (T::*clickHandler)(int, const eng::Vec2&),
                                 void (T::*gestureHandler)(int)) {
        static_assert(std::is_base_of_v<eng::Node, T>, "the owner must be a node");
        return create(static_cast<eng::Node*>(owner), static_cast<ClickHandler>(clickHandler),
                      static_cast<GestureHandler>(gestureHandler));
    }
    ~CTouchManager() override;

    // Registers a non-swallowing one-by-one listener for this layer (scene-graph priority);
    // nothing when one is registered already.
    void addTouchCallback();
    // Unregisters it and drops a pending single tap; nothing without a listener.
    void removeTouchCallback();
    bool isListening() const { return _listener != nullptr; }

    // Listener callbacks.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);

    // The delayed single tap; the argument (elapsed time) is ignored.
    void Click(float dt);
    // Judges the recorded path: empty -> INPUT_KIND_CLICK, else the recogniser's kind when its
    // score is above 0.5, else INPUT_KIND_NONE. Logs the score.
    void FingerJudge();
    // Disarms and takes the kind INPUT_KIND_DOUBLE_CLICK.
    void DoubleClick();
    // Hands the current kind to its handler (above 1: gesture, else click) and empties the path.
    void DoSomething();
    // Moves the trail node to the touch.
    void EffectFollow(eng::Touch* touch);
    // Appends the touch's view location to the path.
    void FingerRecord(eng::Touch* touch);
    // eng::Clock in milliseconds.
    static int64_t MilliSecondNow();

    // ---- state, for tests and diagnostics ----
    int getKind() const { return _kind; }
    bool isArmed() const { return _armed; }
    const FingerRecognizer::Path2D& getPath() const { return _path; }
    const eng::Vec2& getEndPosition() const { return _endPosition; }
    eng::Node* getTrailNode() const { return _trailNode; }
    eng::Node* getOwner() const { return _owner; }
    const FingerRecognizer::GeometricRecognizer* getRecognizer() const { return _recognizer.get(); }

    // Key of the delayed single tap on the scheduler.
    static const char* const kClickKey;

protected:
    CTouchManager() = default;
    bool initWithOwner(eng::Node* owner, ClickHandler clickHandler, GestureHandler gestureHandler);

private:
    void clearTrail();
    void disarm();

    eng::EventListenerTouchOneByOne* _listener = nullptr;  // retained while registered
    eng::Vec2 _endPosition;
    int _kind = INPUT_KIND_CLICK;
    int64_t _startTime = 0;
    bool _armed = false;
    std::unique_ptr<FingerRecognizer::GeometricRecognizer> _recognizer;
    eng::Node* _trailNode = nullptr;   // child at z 10
    bool _trailEffectMissing = false;  // the effect file failed once: not tried again
    FingerRecognizer::Path2D _path;
    eng::Node* _owner = nullptr;
    ClickHandler _clickHandler = nullptr;
    GestureHandler _gestureHandler = nullptr;
};
