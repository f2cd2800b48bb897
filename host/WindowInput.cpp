/*
 * Turns mouse, finger, focus and back key events into engine touches and keys, and tells the
 * notice board when touches begin, end or are cancelled. The touches in progress are held in the
 * mouse flag and the finger map, so a move or release with no press before it is dropped. A press
 * reaches the game before the notice board; an end or a cancel reaches the board first.
 */
#include "WindowInput.h"

#include "Notice.h"
#include "engine/base/Director.h"
#include "engine/input/EventDispatcher.h"

namespace host {

eng::EventDispatcher* WindowInput::dispatcher() const {
    return _dispatcher ? _dispatcher : eng::Director::getInstance()->getEventDispatcher();
}

// Callers drop the touch from their own state first. The board gets the point converted to GL
// coordinates, the dispatcher the frame pixels as they came.
void WindowInput::endTouch(int touch, const eng::Vec2& frame) {
    NoticeBoard::get().touchEnded(touch, eng::Director::getInstance()->convertToGL(frame));
    dispatcher()->dispatchTouchEnded(touch, frame);
}

void WindowInput::mouseDown(const eng::Vec2& frame) {
    _mouseDown = true;
    _mouseAt = frame;
    dispatcher()->dispatchTouchBegan(kMouseTouch, frame);
    NoticeBoard::get().touchBegan(kMouseTouch);
}

void WindowInput::mouseMove(const eng::Vec2& frame) {
    if (!_mouseDown) return;
    _mouseAt = frame;
    dispatcher()->dispatchTouchMoved(kMouseTouch, frame);
}

void WindowInput::mouseUp(const eng::Vec2& frame) {
    if (!_mouseDown) return;
    _mouseDown = false;
    endTouch(kMouseTouch, frame);
}

void WindowInput::fingerDown(int64_t finger, const eng::Vec2& frame) {
    auto it = _fingers.find(finger);
    if (it == _fingers.end()) {
        // The smallest touch id above the mouse's that no finger holds.
        auto taken = [this](int touch) {
            for (const auto& f : _fingers)
                if (f.second.touch == touch) return true;
            return false;
        };
        // With touches 1 and 3 held, the next finger gets 2.
        int touch = kMouseTouch + 1;
        while (taken(touch)) ++touch;
        it = _fingers.emplace(finger, Finger{touch, frame}).first;
    }
    // A second press of a finger already held keeps its touch id and begins that touch again.
    it->second.at = frame;
    dispatcher()->dispatchTouchBegan(it->second.touch, frame);
    NoticeBoard::get().touchBegan(it->second.touch);
}

void WindowInput::fingerMove(int64_t finger, const eng::Vec2& frame) {
    auto it = _fingers.find(finger);
    if (it == _fingers.end()) return;
    it->second.at = frame;
    dispatcher()->dispatchTouchMoved(it->second.touch, frame);
}

void WindowInput::fingerUp(int64_t finger, const eng::Vec2& frame) {
    auto it = _fingers.find(finger);
    if (it == _fingers.end()) return;
    // Copied out first, because the erase invalidates the iterator.
    const int touch = it->second.touch;
    _fingers.erase(it);
    endTouch(touch, frame);
}

void WindowInput::focusLost() {
    if (_mouseDown) {
        _mouseDown = false;
        NoticeBoard::get().touchCancelled(kMouseTouch);
        dispatcher()->dispatchTouchCancelled(kMouseTouch, _mouseAt);
    }
    for (const auto& f : _fingers) {
        NoticeBoard::get().touchCancelled(f.second.touch);
        dispatcher()->dispatchTouchCancelled(f.second.touch, f.second.at);
    }
    // A later release of one of these fingers finds no entry, so no end follows its cancel.
    _fingers.clear();
}

void WindowInput::backKeyDown() { dispatcher()->dispatchKeyPressed(eng::EventKeyboard::KeyCode::KEY_BACK); }

void WindowInput::backKeyUp() { dispatcher()->dispatchKeyReleased(eng::EventKeyboard::KeyCode::KEY_BACK); }

}  // namespace host
