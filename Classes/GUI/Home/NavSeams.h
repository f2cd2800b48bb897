#pragma once
// Where the navigation bar opens the reward pop-ups of the progression subsystem: the level-up
// pop-up (WINDOW_ID 13), the list of the items a level unlocks (14), the player-info pop-up (29)
// and the video reward offer (27). Until those screens exist each function below opens a
// stand-in (logged); later work replaces the bodies in NavSeams.cpp with the real pop-ups, and
// the bar does not change.
//
// Each function creates and initialises the pop-up, makes `owner` its owner, sets the closing
// callback (a function of one boolean, called at most once, when the pop-up closes) and shows
// it: the level-up pop-up on `owner` at z order 10, the unlock list at z order 100, the
// player-info and video reward pop-ups through the owner hub's GameLayer::addPopLayer at z order
// 10 (on `owner` itself, logged, when it is not the hub). A null owner opens nothing (logged) and
// returns null. Otherwise the pop-up is returned; it belongs to its parent.
// Game thread only.

#include <functional>
#include <string>

#include "GUI/Form.h"

// A stand-in pop-up: registered under the window id of the pop-up it stands for, shows nothing
// and takes no touch. With auto-answer on (the default) it answers on its first frame in the
// scene as the real pop-up would when the player confirms at once (level-up and unlock list:
// true; video reward: false, closed without a video; player info: nothing) and leaves its
// parent. closeForm (the back key of the video reward id) answers the same way.
class RewardPopupStandIn : public Form {
public:
    // Initialised and autoreleased; null when the layer cannot be initialised. `reports`: the
    // real pop-up reports to its opener when it closes, with `answer`.
    static RewardPopupStandIn* create(WINDOW_ID id, const std::string& what, bool reports, bool answer);
    // Whether stand-ins answer by themselves (tests switch it off and answer by hand).
    static void setAutoAnswer(bool on);
    static bool isAutoAnswer();

    RewardPopupStandIn(WINDOW_ID id, std::string what, bool reports, bool answer);
    void onEnter() override;
    void closeForm(eng::Ref* obj) override;

    // Reports `confirmed` through the sub-window callback (when this pop-up reports and a
    // callback is set), then leaves its parent. Only the first call counts.
    void answer(bool confirmed);

    const std::string& getWhat() const { return _what; }
    bool hasAnswered() const { return _answered; }

private:
    std::string _what;
    bool _reports = false;
    bool _defaultAnswer = false;
    bool _answered = false;
};

namespace navseams {

Form* showLevelUpForm(Form* owner, std::function<void(bool)> onClosed);
Form* showLevelUpUnlockItemsForm(Form* owner, std::function<void(bool)> onClosed);
Form* showUserInfoForm(Form* owner);
Form* showVideoRewardForm(Form* owner, std::function<void(bool)> onClosed);

}  // namespace navseams
