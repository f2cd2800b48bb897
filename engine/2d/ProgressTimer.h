#pragma once
// A progress timer: shows part of a sprite according to a percentage.
//
// BAR: a rectangle grows from the midpoint along the axes whose change rate is 1 (0 on an
// axis: that axis is always fully shown); midpoint (0, y) with rate (1, 0) fills from the left.
// RADIAL: a sweep around the midpoint, clockwise from 12 o'clock (counter-clockwise when
// reversed).
// Content size: the sprite's content size, followed when a new sprite is set.
// Ownership: the sprite is retained, not a child; colour and opacity set on the timer are
// passed to it. Percentage, midpoint and change rate are clamped (0..100, 0..1); NaN counts as 0.

#include "engine/2d/Node.h"

namespace eng {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    // Null sprite: a timer showing nothing (0 x 0), logged. Autoreleased; never null.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    virtual bool initWithSprite(Sprite* sprite);

    Sprite* getSprite() const { return _sprite; }
    void setSprite(Sprite* sprite);

    Type getType() const { return _type; }
    void setType(Type type) { _type = type; }
    float getPercentage() const { return _percentage; }
    void setPercentage(float percentage);
    bool isReverseDirection() const { return _reverseDirection; }
    void setReverseDirection(bool reverse) { _reverseDirection = reverse; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return _midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return _barChangeRate; }

    void setColor(const Color3B& color) override;
    void setOpacity(uint8_t opacity) override;

    // BAR: the shown part of the content box, in local coordinates.
    Rect getBarRect() const;
    // RADIAL: the swept angle in degrees (0..360).
    float getSweepDegrees() const { return _percentage * 3.6f; }

protected:
    ProgressTimer() = default;

    Sprite* _sprite = nullptr;
    Type _type = Type::RADIAL;
    float _percentage = 0;
    bool _reverseDirection = false;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1, 1};
};

}  // namespace eng
