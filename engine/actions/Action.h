#pragma once
// Actions: things a node does over time (move, fade, wait, call back...).
//
// Ownership: create() returns an autoreleased action. Node::runAction hands it to the action
// manager, which retains it until it is done or stopped (keep a reference of your own to run
// it again later). Composite actions (Sequence, Spawn, Repeat, eases...) retain their inner
// actions. An action runs on one target at a time.
// Units: seconds; positions in points; angles in degrees, clockwise positive.
//
// Timing: an interval action accumulates the frame time it is given (in double), and is done
// once its elapsed time reaches its duration (with a tolerance of a millionth of the duration,
// so that 6 steps of 1/60 s complete a 0.1 s action). Composites pass the time a finished child
// overshot its end on to the next child, so repeated actions do not drift.

#include <cstdint>

#include "engine/base/Ref.h"

namespace eng {

class Node;
class ActionManager;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    ~Action() override;

    // A fresh, unstarted, autoreleased copy (inner actions are copied too).
    virtual Action* clone() const = 0;
    // The autoreleased reverse action, or nullptr (logged) for kinds without one.
    virtual Action* reverse() const;

    virtual bool isDone() const;
    // Binds the action to the node and captures its start state. Called by the manager.
    virtual void startWithTarget(Node* target);
    // Called once when the action ends by itself (end effects, such as an animation restoring
    // the sprite's frame, happen here). After stop() the action no longer touches its target.
    // An action removed from the manager (stopAction, stopAllActions, cleanup) is not stopped but
    // cancelled, see below: it freezes where it is and getTarget() is no longer meaningful.
    virtual void stop();
    // Advances by dt seconds of frame time. Called by the manager once per frame.
    virtual void step(float dt);
    // Applies progress t: 0 = start, 1 = end; eases may pass values slightly outside 0..1.
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    // Set when the action was removed from the manager before it ended; composites stop
    // driving their children from then on, even in the middle of a step. Cleared on restart.
    bool isCancelled() const { return _cancelled; }
    // Marks this action (and, in composites, its inner actions) cancelled.
    virtual void cancel() { _cancelled = true; }

protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
    bool _cancelled = false;

private:
    friend class ActionManager;
    // Which manager update pass added the action, so it is not stepped in that pass.
    uint64_t _addedInPass = 0;
    ActionManager* _manager = nullptr;
};

// An action with a known duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return static_cast<float>(_duration); }
    double getDurationExact() const { return _duration; }
    // Negative or NaN counts as 0 (a NaN would never be reached).
    void setDuration(float seconds) { _duration = seconds > 0 ? seconds : 0.0; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

    // Shows the state `seconds` after the start (0..duration; eases may pass a little outside).
    // Composites drive their children through this so child boundaries are computed in double
    // precision. The default maps to update(seconds / duration).
    virtual void updateTime(double seconds);

    // True when `elapsed` has reached `duration`, allowing for accumulated float error.
    static bool reached(double elapsed, double duration) { return elapsed >= duration - (duration * 1e-6 + 1e-9); }

protected:
    FiniteTimeAction() = default;
    double _duration = 0;
};

// Changes a node over a duration. Done once the elapsed time reaches the duration.
class ActionInterval : public FiniteTimeAction {
public:
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    // elapsed += dt, then updateTime(min(elapsed, duration)).
    void step(float dt) override;

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

    // Seconds since the start (may exceed the duration by the last step's overshoot).
    double getElapsed() const { return _elapsed; }

protected:
    ActionInterval() = default;
    bool initWithDuration(float seconds);

    double _elapsed = 0;
};

// Happens at once, on the first step after it is started.
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return _fired; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void updateTime(double seconds) override;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;

protected:
    ActionInstant() = default;
    // The instant's effect; update(t) calls it.
    virtual void execute() = 0;
    void update(float t) override;

    bool _fired = false;
};

// Runs its inner action faster (speed > 1) or slower; 0 freezes it.
class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    ~Speed() override;

    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    ActionInterval* getInnerAction() const { return _inner; }

    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void cancel() override;

private:
    Speed() = default;
    ActionInterval* _inner = nullptr;
    float _speed = 1;
};

}  // namespace eng
