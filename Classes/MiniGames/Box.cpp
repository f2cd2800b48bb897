/*
 * Builds the box armature and turns its state into animation indexes; both opening calls go
 * through playIndexAfter, which plays now or by a delayed action.
 */
#include "MiniGames/Box.h"

#include <new>

#include "engine/actions/Actions.h"

Box* Box::create(const std::string& name, BOXSTATE state) {
    Box* box = new (std::nothrow) Box();
    if (!box) return nullptr;
    if (!box->Armature::init(name)) {
        // Not autoreleased yet, so it is deleted directly.
        delete box;
        return nullptr;
    }
    box->setState(state);
    box->autorelease();
    return box;
}

void Box::playIndexAfter(int index, float delay) {
    auto play = [this, index]() {
        getAnimation()->stop();
        getAnimation()->playWithIndex(index);
    };
    // Only an exact 0 plays within this call.
    if (delay == 0) {
        play();
        return;
    }
    runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create(play)));
}

void Box::playOpenAnimation(float delay) { playIndexAfter(_state == BOXSTATE_CAT ? 4 : 5, delay); }

void Box::playOpenWrongAnimation(float delay) { playIndexAfter(6, delay); }

void Box::playInitAnimation() {
    getAnimation()->stop();
    getAnimation()->playWithIndex(_state == BOXSTATE_CAT ? 0 : 1);
}

// Ignores scale and anchor: a 40x20 box at (100, 50) gives the rect (80, 40, 40, 20).
eng::Rect Box::collisionRect() const {
    const eng::Size& s = getContentSize();
    return eng::Rect(getPositionX() - s.width * 0.5f, getPositionY() - s.height * 0.5f, s.width, s.height);
}
