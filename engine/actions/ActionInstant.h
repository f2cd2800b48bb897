#pragma once
// Actions that happen at once, on the first step after they start (so even when run alone they
// happen on the next frame, never inside the call that started them).
//
// create() returns an autoreleased action.

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    ActionInstant* reverse() const override;

protected:
    Show() = default;
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    ActionInstant* reverse() const override;

protected:
    Hide() = default;
    void execute() override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;

protected:
    ToggleVisibility() = default;
    void execute() override;
};

// Sets the position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;

protected:
    Place() = default;
    void execute() override;

private:
    Vec2 _position;
};

// Removes the node from its parent (with cleanup: its actions, schedules and listeners stop,
// this one included). The node dies when nothing else holds it, after the step returns.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;

protected:
    RemoveSelf() = default;
    void execute() override;

private:
    bool _cleanup = true;
};

// Calls a function. It may remove its node, stop actions or run new ones. An empty function
// does nothing.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

protected:
    CallFunc() = default;
    void execute() override;

private:
    std::function<void()> _fn;
};

// Calls a function with the node it runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;

protected:
    CallFuncN() = default;
    void execute() override;

private:
    std::function<void(Node*)> _fn;
};

}  // namespace eng
