#pragma once
// A mouse of the hit-the-mouse game: an armature of "HitMouseAni" with its kind and whether it
// has been hit.
//
// Shared armature animations by index: 0 hammer strike, 1 hammer at rest, 2/3 run/hit of kind
// 1, 4/5 run/hit of kind 2, 6/7 run/hit of kind 0.
// Ownership: create() returns an autoreleased node; the game root and actor list retain it.

#include <string>

#include "engine/armature/Armature.h"
#include "engine/base/Geometry.h"

enum MOUSE {
    MOUSE_SLOW = 0,    // straight across in 6 s, 1 coin, -2 s on escape
    MOUSE_CHANGE = 1,  // three legs with one lane change, 2 coins, -5 s
    MOUSE_FAST = 2,    // straight across in 1.5 s, 3 coins, -10 s
};

enum MOUSESTATE {
    MOUSESTATE_RUN = 0,
    MOUSESTATE_HIT = 1,
};

class Mouse : public eng::Armature {
public:
    // Null when the armature data is not loaded or memory runs out.
    static Mouse* create(const std::string& name, MOUSE kind);

    virtual MOUSE getMouse() const { return _mouse; }
    virtual void setMouse(MOUSE kind) { _mouse = kind; }
    virtual MOUSESTATE getState() const { return _state; }
    virtual void setState(MOUSESTATE state) { _state = state; }

    // Run animation of the kind (6, 2, 4); clears the movement-event callback.
    void playRunAnimation();
    // Hit animation of the kind (7, 3, 5); clears the movement-event callback.
    void playDieAnimation();
    // (x - 80, y - 50, 160, 100) around the position, in the parent's space.
    eng::Rect collisionRect() const;

    static int runAnimationIndex(MOUSE kind);
    static int hitAnimationIndex(MOUSE kind);

protected:
    Mouse() = default;

private:
    void playIndex(int index);

    MOUSE _mouse = MOUSE_SLOW;
    MOUSESTATE _state = MOUSESTATE_RUN;
};
