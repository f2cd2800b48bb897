#pragma once
// The keyboard listener a mini-game screen registers while it is on stage (onEnter) and drops
// when it leaves (onExit, or earlier once the screen has decided to go). Game thread only.

#include <functional>

#include "engine/input/EventListener.h"

namespace eng {
class Node;
}

class MiniBackKey {
public:
    using Handler = std::function<void(eng::EventKeyboard::KeyCode, eng::Event*)>;

    // Registers a keyboard listener on `owner` (scene-graph priority) calling `onReleased`;
    // nothing when one is registered already. The owner's dispatcher owns the listener.
    void attach(eng::Node* owner, Handler onReleased);
    // Removes the listener from `owner`'s dispatcher; nothing when none is registered.
    void detach(eng::Node* owner);
    bool attached() const { return _listener != nullptr; }

private:
    eng::EventListenerKeyboard* _listener = nullptr;  // weak: held by the dispatcher
};
