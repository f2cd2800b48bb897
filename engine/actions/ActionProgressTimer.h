#pragma once
// Progress actions for a ProgressTimer: move its percentage (0..100) over a duration.
// On a node that is not a ProgressTimer they do nothing (logged once at start).
// create() returns an autoreleased action.

#include "engine/actions/Action.h"

namespace eng {

class ProgressTimer;

// From the timer's percentage when the action starts to `percent`.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ProgressTo() = default;
    float _to = 100;
    float _from = 0;
    ProgressTimer* _timer = nullptr;  // the target, when it is a timer
};

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ProgressFromTo() = default;
    float _from = 0, _to = 100;
    ProgressTimer* _timer = nullptr;
};

}  // namespace eng
