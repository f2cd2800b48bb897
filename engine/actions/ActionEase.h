#pragma once
// Eases: reshape the progress of an inner interval action (the inner action's duration).
//
// Each ease maps progress t (0..1) to an eased progress with ease(0) == 0 and ease(1) == 1.
// Back and elastic eases pass values outside 0..1 on the way (overshoot). create() returns an
// autoreleased action, or nullptr (logged) for a null inner action. The ease retains it.

#include "engine/actions/Action.h"

namespace eng {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    ActionInterval* getInnerAction() const { return _inner; }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void cancel() override;

    // The curve itself (also usable without running an action): exactly 0 at t <= 0 and
    // exactly 1 at t >= 1.
    float ease(float t) const;

protected:
    ActionEase() = default;
    bool initWithAction(ActionInterval* action);
    // The curve for 0 < t < 1.
    virtual double curve(double t) const = 0;
    ActionInterval* _inner = nullptr;  // retained
};

// Declares an ease class with no parameter.
#define ENG_DECLARE_EASE(Name)                       \
    class Name : public ActionEase {                 \
    public:                                          \
        static Name* create(ActionInterval* action); \
        Name* clone() const override;                \
        ActionEase* reverse() const override;        \
                                                     \
    protected:                                       \
        double curve(double t) const override;       \
                                                     \
    private:                                         \
        Name() = default;                            \
    };

// Declares an ease class with one float parameter (rate, or period).
#define ENG_DECLARE_EASE_PARAM(Name, Param, Getter, Default)                \
    class Name : public ActionEase {                                        \
    public:                                                                 \
        static Name* create(ActionInterval* action, float Param = Default); \
        Name* clone() const override;                                       \
        ActionEase* reverse() const override;                               \
        float Getter() const { return _param; }                             \
                                                                            \
    protected:                                                              \
        double curve(double t) const override;                              \
                                                                            \
    private:                                                                \
        Name() = default;                                                   \
        float _param = Default;                                             \
    };

// t^rate, its mirror, and both halves joined.
ENG_DECLARE_EASE_PARAM(EaseIn, rate, getRate, 2.0f)
ENG_DECLARE_EASE_PARAM(EaseOut, rate, getRate, 2.0f)
ENG_DECLARE_EASE_PARAM(EaseInOut, rate, getRate, 2.0f)

ENG_DECLARE_EASE(EaseSineIn)
ENG_DECLARE_EASE(EaseSineOut)
ENG_DECLARE_EASE(EaseSineInOut)

ENG_DECLARE_EASE(EaseExponentialIn)
ENG_DECLARE_EASE(EaseExponentialOut)
ENG_DECLARE_EASE(EaseExponentialInOut)

ENG_DECLARE_EASE(EaseQuadraticIn)
ENG_DECLARE_EASE(EaseQuadraticOut)
ENG_DECLARE_EASE(EaseQuadraticInOut)

// Pulls back a little before going (In), or overshoots and settles (Out).
ENG_DECLARE_EASE(EaseBackIn)
ENG_DECLARE_EASE(EaseBackOut)
ENG_DECLARE_EASE(EaseBackInOut)

ENG_DECLARE_EASE(EaseBounceIn)
ENG_DECLARE_EASE(EaseBounceOut)
ENG_DECLARE_EASE(EaseBounceInOut)

// A decaying spring; `period` is the oscillation period in units of progress (smaller: more
// and quicker swings). The in-out form swings round the start in its first half and round
// the end in its second, and passes 0.5 at t = 0.5.
ENG_DECLARE_EASE_PARAM(EaseElasticIn, period, getPeriod, 0.3f)
ENG_DECLARE_EASE_PARAM(EaseElasticOut, period, getPeriod, 0.3f)
ENG_DECLARE_EASE_PARAM(EaseElasticInOut, period, getPeriod, 0.3f)

#undef ENG_DECLARE_EASE
#undef ENG_DECLARE_EASE_PARAM

}  // namespace eng
