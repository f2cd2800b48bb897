/*
 * Creates an armature for one kind of mouse and maps that kind to its pair of animations. Both
 * play methods go through one helper that resets the animation before starting the next.
 */
#include "MiniGames/Mouse.h"

#include <new>

Mouse* Mouse::create(const std::string& name, MOUSE kind) {
    Mouse* mouse = new (std::nothrow) Mouse();
    if (!mouse) return nullptr;
    if (!mouse->Armature::init(name)) {
        delete mouse;
        return nullptr;
    }
    mouse->setMouse(kind);
    mouse->autorelease();
    return mouse;
}

int Mouse::runAnimationIndex(MOUSE kind) {
    switch (kind) {
        case MOUSE_CHANGE: return 2;
        case MOUSE_FAST: return 4;
        default: return 6;
    }
}

int Mouse::hitAnimationIndex(MOUSE kind) { return runAnimationIndex(kind) + 1; }

void Mouse::playIndex(int index) {
    getAnimation()->stop();
    // Dropped before the new animation starts, so a listener set for the old one does not hear its
    // events. A caller wanting events sets its callback after playing.
    getAnimation()->setMovementEventCallFunc(nullptr);
    getAnimation()->playWithIndex(index);
}

void Mouse::playRunAnimation() { playIndex(runAnimationIndex(_mouse)); }

void Mouse::playDieAnimation() { playIndex(hitAnimationIndex(_mouse)); }

eng::Rect Mouse::collisionRect() const { return eng::Rect(getPositionX() - 80, getPositionY() - 50, 160, 100); }
