#pragma once
// Short notices over the window's picture, for what a phone would open where the desktop has
// nothing to show: the parents' page, the social, rating, sharing and mail pages, the exit,
// "more games" and the side gift (buttons the phone's shell answers), an offer-wall payout,
// a rewarded video playing. The window draws them over the frame; they are no part of the
// game's scene, so screenshots, traces and saves never show them. Headless, the board is off
// and does nothing. Game thread only.

#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Canvas.h"

namespace host {

class NoticeBoard {
public:
    static constexpr long kShowFrames = 150;  // 2.5 s at 60 frames a second

    static NoticeBoard& get();

    // On in window mode: only then are notices kept and touches watched. Off clears it.
    void setOn(bool on);
    bool isOn() const { return _on; }

    // Shows `text` for kShowFrames frames from now, in place of any notice showing.
    void post(const std::string& text);
    // The notice for an activity method that opens something on a phone; "" for the others.
    static std::string forActivityMethod(const std::string& method);
    // The notices of an offer-wall payout and of a rewarded video starting.
    static std::string forPayout(long coins);
    static std::string forVideo(float seconds);

    // Touches, so that a tap on a button only the phone's shell answers posts its notice:
    // touchBegan after the began is dispatched (the button has taken the touch then),
    // touchEnded before the end is (world point: design space, y up), touchCancelled anywhere.
    void touchBegan(int id);
    void touchEnded(int id, const eng::Vec2& worldPoint);
    void touchCancelled(int id);

    // A frame was shown: the notice's time runs down.
    void frameShown();
    // The notice to show now, "" when none.
    const std::string& text() const { return _text; }

private:
    bool _on = false;
    std::string _text;
    long _framesLeft = 0;
    std::map<int, std::string> _held;  // touch id -> the shell button it began on
};

// The notice as a premultiplied RGBA picture for a frame shown `frameHeight` pixels high: the
// text in the game's font on a dark band, at most `maxWidth` pixels wide (the text wraps).
eng::Canvas drawNotice(const std::string& text, int frameHeight, int maxWidth);

}  // namespace host
