#pragma once
// Plays a frame animation on a Sprite: shows each of the animation's sprite frames in turn for
// its delay, `loops` times (duration = one pass x loops), ending on the last frame. When the
// animation asks to restore the original frame, the frame the sprite showed before is put back
// when the action ends. On a node that is not a Sprite it does nothing (logged).
// Ownership: retains the animation (shared, not copied; clone() copies it).

#include <vector>

#include "engine/actions/Action.h"

namespace eng {

class Animation;
class Sprite;
class SpriteFrame;

class Animate : public ActionInterval {
public:
    // Null, or no frames: nullptr (logged).
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return _animation; }

    Animate* clone() const override;
    // The frames in reverse order.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateTime(double seconds) override;

    // Index of the frame shown last, -1 before the first.
    int getCurrentFrameIndex() const { return _shownFrame; }

private:
    Animate() = default;
    void show(int frame);

    Animation* _animation = nullptr;   // retained
    std::vector<double> _frameStarts;  // seconds into one pass
    double _passDuration = 0;
    unsigned _loops = 1;
    Sprite* _sprite = nullptr;              // the target, when it is a sprite
    SpriteFrame* _originalFrame = nullptr;  // retained while running, when restoring
    int _shownFrame = -1;
    long _shownPass = -1;
};

}  // namespace eng
