/*
 * Holds at most one keyboard listener, made by attach and dropped by detach.
 */
#include "MiniGames/MiniBackKey.h"

#include "engine/2d/Node.h"
#include "engine/input/EventDispatcher.h"

void MiniBackKey::attach(eng::Node* owner, Handler onReleased) {
    if (_listener || !owner) return;
    _listener = eng::EventListenerKeyboard::create();
    _listener->onKeyReleased = std::move(onReleased);
    owner->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, owner);
}

void MiniBackKey::detach(eng::Node* owner) {
    if (!_listener || !owner) return;
    owner->getEventDispatcher()->removeEventListener(_listener);
    // Clearing the pointer lets a later attach register again and makes a repeated detach
    // harmless.
    _listener = nullptr;
}
