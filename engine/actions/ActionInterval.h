#pragma once
// Actions that take time: composites (Sequence, Spawn, Repeat, RepeatForever), the delay, and
// the property changes (move, scale, rotate, jump, Bezier, fade, tint, blink).
//
// All create() functions return an autoreleased action, or nullptr (logged) when given a null
// inner action. Composites retain their inner actions; clone() copies them.
// "To" actions capture the node's current value when they start and end exactly at the given
// value. "By" moves (MoveBy, JumpBy, BezierBy) are relative and stack: two of them running at
// once on a node both take effect, and a position change made by someone else mid-move is kept.

#include <initializer_list>
#include <type_traits>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

// ---------------------------------------------------------------- composites

// Runs its actions one after the other; the time a finished action overshot its end goes to
// the next one, and instant actions in a row all happen in the same step. Under an ease that
// swings time back (elastic, back), a part that time re-enters starts again from the node's
// state at that moment, and instant parts happen again.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped, so the customary trailing nullptr is accepted.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A, class = std::enable_if_t<(std::is_convertible_v<A, FiniteTimeAction*> && ...)>>
    static Sequence* create(A... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
        return create(std::vector<FiniteTimeAction*>{one, two});
    }
    ~Sequence() override;

    Sequence* clone() const override;
    // The reversed actions in reverse order; nullptr when one of them has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateTime(double seconds) override;
    void cancel() override;

    const std::vector<FiniteTimeAction*>& getActions() const { return _actions; }

private:
    Sequence() = default;
    std::vector<FiniteTimeAction*> _actions;  // retained
    std::vector<double> _starts;              // start time of each action
    int _current = -1;                        // started and not yet stopped; -1 = none
    int _done = 0;                            // actions before this one have ended
};

// Runs its actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A, class = std::enable_if_t<(std::is_convertible_v<A, FiniteTimeAction*> && ...)>>
    static Spawn* create(A... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
        return create(std::vector<FiniteTimeAction*>{one, two});
    }
    ~Spawn() override;

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateTime(double seconds) override;
    void cancel() override;

private:
    Spawn() = default;
    std::vector<FiniteTimeAction*> _actions;  // retained
    std::vector<char> _finished;              // shorter actions end (and stop) before the spawn
};

// Runs its action `times` times in a row (duration: times x the action's).
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateTime(double seconds) override;
    void cancel() override;

    FiniteTimeAction* getInnerAction() const { return _inner; }
    unsigned getTimes() const { return _times; }

private:
    Repeat() = default;
    FiniteTimeAction* _inner = nullptr;  // retained
    unsigned _times = 1;
    unsigned _completed = 0;  // rounds finished since the start
    bool _innerRunning = false;
};

// Runs its action again and again; never done. Each round starts where the last one ended in
// time (the overshoot carries over), so a 0.1 s round at 60 fps happens exactly 10 times a
// second over any length of play. A 0 s action runs once per step.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override {}
    void updateTime(double seconds) override {}
    void cancel() override;

    FiniteTimeAction* getInnerAction() const { return _inner; }

private:
    RepeatForever() = default;
    FiniteTimeAction* _inner = nullptr;  // retained
    double _roundElapsed = 0;
};

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float t) override {}

private:
    DelayTime() = default;
};

// ---------------------------------------------------------------- position

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy() = default;
    Vec2 _delta, _start, _previous;
};

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    MoveTo() = default;
    Vec2 _end, _start;
};

// Parabolic hops: `jumps` arcs of `height` points while moving by `delta`.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpBy() = default;
    Vec2 _delta, _start, _previous;
    float _height = 0;
    int _jumps = 1;
};

class JumpTo : public ActionInterval {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    JumpTo() = default;
    Vec2 _end, _start;
    float _height = 0;
    int _jumps = 1;
};

// A cubic Bezier curve from the node's position through two control points to the end.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;
};

// The points are relative to the start position.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierBy() = default;
    BezierConfig _config;
    Vec2 _start, _previous;
};

// The points are absolute (in the node's parent space).
class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    BezierTo() = default;
    BezierConfig _config;
    Vec2 _start;
};

// ---------------------------------------------------------------- scale and rotation

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    float _endX = 1, _endY = 1;
    float _startX = 1, _startY = 1;
};

// Multiplies the node's scale by the factors.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleBy() = default;
    float _byX = 1, _byY = 1;
    float _startX = 1, _startY = 1;
};

// Turns the shorter way round to `degrees` (clockwise positive) and ends exactly at it.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo() = default;
    float _end = 0;
    float _start = 0;  // the start angle, shifted by whole turns to lie within 180 of the end
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaDegrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy() = default;
    float _delta = 0;
    float _start = 0;
};

// ---------------------------------------------------------------- opacity and colour

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo() = default;
    uint8_t _end = 255;
    uint8_t _start = 255;
};

// To full opacity.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;

private:
    FadeIn() = default;
};

// To zero opacity.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;

private:
    FadeOut() = default;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo() = default;
    Color3B _end, _start;
};

// Adds the deltas to the colour (each channel clamped to 0..255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintBy() = default;
    int16_t _dr = 0, _dg = 0, _db = 0;
    Color3B _start;
};

// Toggles visibility `times` times over the duration; restores the visibility it found when it
// ends or stops.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Blink() = default;
    int _times = 1;
    bool _originalVisible = true;
};

}  // namespace eng
