#pragma once
// Window input as the game's touches and keys: the left mouse button is touch 0 (down, moves
// while down, up), each finger of a touch screen a touch of its own, and the back key is
// pressed and released. Points are frame pixels (x right, y down), as the renderer draws
// them; the window maps its own pixels to these first. No SDL here, so it is tested alone.

#include <cstdint>
#include <map>

#include "engine/base/Geometry.h"

namespace eng {
class EventDispatcher;
}

namespace host {

class WindowInput {
public:
    // `dispatcher` must outlive this; null = the running director's.
    explicit WindowInput(eng::EventDispatcher* dispatcher = nullptr) : _dispatcher(dispatcher) {}

    void mouseDown(const eng::Vec2& frame);
    // Only while the button is down.
    void mouseMove(const eng::Vec2& frame);
    void mouseUp(const eng::Vec2& frame);
    // `finger`: the window system's id, any value.
    void fingerDown(int64_t finger, const eng::Vec2& frame);
    void fingerMove(int64_t finger, const eng::Vec2& frame);
    void fingerUp(int64_t finger, const eng::Vec2& frame);
    // The window lost the focus: touches in progress are cancelled where they last were.
    void focusLost();
    void backKeyDown();
    void backKeyUp();

    static constexpr int kMouseTouch = 0;

private:
    eng::EventDispatcher* dispatcher() const;
    void endTouch(int touch, const eng::Vec2& frame);

    eng::EventDispatcher* _dispatcher;
    bool _mouseDown = false;
    eng::Vec2 _mouseAt;
    struct Finger {
        int touch;
        eng::Vec2 at;
    };
    std::map<int64_t, Finger> _fingers;
};

}  // namespace host
