#pragma once
// The free-coins board (WINDOW_ID 23): the mini-games (150 coins when their target is
// reached, granted by Form::playMiniGame), a rewarded video (50 coins), and a free-coins
// button that only presses. Nothing in the game opens it yet; a caller constructs it, runs
// init(), sets its owner and show()s it (or adds it itself). It stays open after a reward;
// "Btn_Close" and the back key close it.
// Layout "ui/UI_Reward.csb". Game thread only.

#include <string>

#include "Core/Property.h"
#include "GUI/Form.h"
#include "engine/ui/Widget.h"

class RewardForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Reward.csb";
    static constexpr const char* kVideoTag = "Video_Reward";
    static constexpr int kVideoCoins = 50;
    static constexpr int kMiniGameCoins = 150;
    static constexpr float kRewardPopupDelay = 1.0f;

    RewardForm();
    ~RewardForm() override;

    // Form::init, the board, then the banner and opt ads hidden.
    bool init() override;
    // Closing animation; the form removes itself at its end. Only the first call counts.
    void closeForm(eng::Ref* sender) override;
    // For "Video_Reward": 50 coins at once and, 1 s later, the item-received pop-up on this
    // board (its closing posts "ENotify_Refresh"). Other tags grant nothing.
    void finishVideoWatch(std::string tag) override;

    JOR_PROPERTY(int, TargetScene)
public:
    // Adds the board to its owner hub at z 10.
    void show();
    // Chooses the music after the mini-games: 2 while playing (the hub), else 1 (home).
    void setIsGamePlaying(bool playing) { _isGamePlaying = playing; }
    bool getIsGamePlaying() const { return _isGamePlaying; }

    void onTouchMinigameCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void onTouchVideoCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void onTouchFreeCoinsCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void onTouchCloseCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    eng::Node* getRootWidget() const { return _root; }

private:
    void createUI();
    // Press on began; true (after locking the button for 0.5 s) for the phases that act.
    bool pressAndLock(eng::Ref* sender, eng::ui::Widget::TouchEventType type, bool cancelActs);
    eng::Node* _root = nullptr;
    bool _isGamePlaying = true;
    bool _closing = false;
};
