#pragma once
// A box of the find-the-cat game: an armature of "FindCatAni" that knows whether it holds the
// cat, which slot it stands on (or is moving to), and whether the player tapped it.
//
// Animations by index: 0 closed with the cat, 1 closed empty, 4 opening on the cat, 5 opening
// empty, 6 the wrongly tapped box opening. Every play uses the file's blend and loop setting.
// Ownership: create() returns an autoreleased node; the box layer and the game's actor list
// retain it.

#include <string>

#include "engine/armature/Armature.h"
#include "engine/base/Geometry.h"

enum BOXSTATE {
    BOXSTATE_CAT = 0,  // the cat is inside
    BOXSTATE_EMPTY = 1,
};

class Box : public eng::Armature {
public:
    // Null (logged by the engine) when the armature data is not loaded or memory runs out.
    static Box* create(const std::string& name, BOXSTATE state);

    virtual BOXSTATE getState() const { return _state; }
    virtual void setState(BOXSTATE state) { _state = state; }
    // The slot (0..3) the box stands on or is moving to.
    virtual int getTarget() const { return _target; }
    virtual void setTarget(int target) { _target = target; }
    virtual bool getSelected() const { return _selected; }
    virtual void setSelected(bool selected) { _selected = selected; }

    // Opens the box (4 with the cat, 5 empty), at once for a delay of 0, else `delay` seconds
    // later (an action on the box, so it pauses and dies with it).
    void playOpenAnimation(float delay);
    // Closed look: 0 with the cat, 1 empty.
    void playInitAnimation();
    // As playOpenAnimation with animation 6.
    void playOpenWrongAnimation(float delay);
    // The content size centred on the position, in the parent's space.
    eng::Rect collisionRect() const;

protected:
    Box() = default;

private:
    void playIndexAfter(int index, float delay);

    BOXSTATE _state = BOXSTATE_EMPTY;
    int _target = 0;
    bool _selected = false;
};
