#pragma once
// The care hub's status and navigation bar (WINDOW_ID 4).
//
// It shows the coins, the level and the experience towards the next level, the current horse's
// power, cleaning and health values, six module tabs (the selected horse's head on the first), a
// home button, the gift panel with its alternating bubble (video gift / mini-games) and two video
// buttons. The hub (GameLayer) creates exactly one, selects its start tab, makes itself the
// bar's owner and adds it at z order 3; other screens find it with UIManager::findForm(4).
//
// Which status boards show follows the selected module: level and power for horses, foods and
// equipment; all four, each at its authored place, for the race page; the level board with the
// cleaning (or health) board in the power board's place for cleaning (or health).
//
// While in the scene the bar observes "ENotify_Refresh" (refresh), "ENotify_PlayAddExpsAni"
// (playAddExpsAnimation), "ENotify_Finish_GoBackMenu" (goBackFrom: the leave dialog, message 10)
// and "ENotify_Dialog_Tip" (showTipDialog); the form base adds "ENotify_RefreshTips". It takes
// no back key itself. It posts "ENotify_Finish_GoBackMenu" (home button) and "ENotify_Refresh"
// (end of an experience fly-in).
//
// Widgets belong to the layout tree ("ui/UI_NavMenu.csb"), a child of the bar; the bar holds no
// reference of its own. A widget the layout lacks is logged once when the bar is built and the
// parts that need it do nothing. Every delay is an engine action on the bar, one of its widgets
// or a fly-in's blocking layer, so it ends with them. Game thread only; seconds and design points.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GUI/AlertDialog.h"
#include "GUI/Form.h"
#include "engine/base/Geometry.h"

namespace eng {
class Node;
namespace ui {
class Widget;
class LoadingBar;
class Text;
class ImageView;
class Layout;
}  // namespace ui
}  // namespace eng

class NavMenuForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_NavMenu.csb";
    static constexpr int kTabCount = 6;
    // Tag of the gift bubble inside "Panel_AdBlock".
    static constexpr int kBubbleTag = 100;
    // Seconds between two gift bubbles, and between two bubble checks / video polls.
    static constexpr int kGiftInterval = 60;
    static constexpr float kCheckInterval = 2.0f;
    // The experience fly-in: total length and the moment its text rises.
    static constexpr float kFlyInSeconds = 2.0f;
    static constexpr float kFlyInTextAt = 1.5f;
    // Z order of the fly-in's blocking layer on the hub and of its text on the bar.
    static constexpr int kFlyInZOrder = 99;

    // A new, initialised, autoreleased bar; null when the form base fails.
    static NavMenuForm* create();

    NavMenuForm();
    ~NavMenuForm() override;

    // Form::init, then createUI(). False only when the form base fails: a missing layout is
    // logged and leaves an empty bar.
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Redraws coins, level, experience, care values and the head on the first tab, all read from
    // the saved state now. The argument is ignored.
    void refresh(eng::Ref* obj) override;
    // Redraws the red dots of the horse, food, equipment and race tabs from TaskTips. The
    // argument is ignored.
    void refreshTips(eng::Ref* obj) override;
    // The selected tab's ModuleID, -1 for none. The setter touches no widget.
    virtual int getSelectedTag() const { return _selectedTag; }
    virtual void setSelectedTag(int tag) { _selectedTag = tag; }

    // ---- boards, tabs and the leave dialog ----
    // Builds the bar from its layout: widgets, touch handlers, tutorial targets of the tabs,
    // gift panel and video buttons; selects tab 0 and redraws.
    void createUI();
    // Marks the tab of `moduleId` (when it differs from the selection) and shows that module's
    // boards (when the selection is 0..5). An id outside 0..5 touches no board; when it differs
    // from the selection every mark goes, as no tab carries it.
    void setSelectedModle(int moduleId);
    // setSelectedModle, then the owner hub's showModule with the selection.
    void onTouchNavSelected(int moduleId);
    // Hide / show the tab strip, coin board, home button and gift panel; showMenu also restarts
    // the gift panel (showAdPanelWith(0)).
    void hideMenu();
    void showMenu();
    // Observer of "ENotify_Finish_GoBackMenu": the leave dialog, message 10 with Yes and No.
    // Nothing while leaving is blocked (isLeavingBlocked).
    void goBackFrom(eng::Ref* obj);
    // While an experience fly-in runs or the hub's module blocks leaving (Form::blocksLeaving,
    // a meal being eaten), a tab tap and the leave dialog (home button, back key) do nothing:
    // leaving then would lose what was paid for, or the level-up pop-ups that follow.
    bool isLeavingBlocked() const;
    // The leave dialog's answer: Yes hides the native ad and goes through the scene switch to
    // the home screen; anything else stays.
    void onGameExitHallCallback(AlertDialogButtonEnum button);
    // Observer of "ENotify_Dialog_Tip": an eng::Integer message id opens that message with OK
    // only; anything else does nothing.
    void showTipDialog(eng::Ref* obj);
    // A second leave answer, used by nothing: Yes hides the tutorial pointers, stops the sound
    // effects and asks the hub for returnMainModule.
    void onGameExitAlertCallback(AlertDialogButtonEnum button);

    // ---- experience, level-up and gift offers ----
    // The experience fly-in (2 s, touches on the hub blocked meanwhile, and leaving, see
    // isLeavingBlocked). The caller has already
    // added the experience (Player::addExps) and passes its result as `levelUp`. `kind` is the
    // earning module: 1 adds the power icon, 4 the cleaning icon, 5 the health icon. At the end
    // "ENotify_Refresh" is posted, then showLevelUpForm(done) when `levelUp`, else done (when set).
    void addGameExps(int exps, bool levelUp, int kind, std::function<void()> done);
    // Observer of "ENotify_PlayAddExpsAni": an eng::String "{amount,levelUp,kind}" read as
    // "{%g,%g,%g}" (level-up when the second number is above 0); no completion callback.
    void playAddExpsAnimation(eng::Ref* obj);
    // The level-up pop-up on the hub; when it is confirmed and the new level unlocks items, the
    // unlock list after it. `done` (when set) runs once, after the last of them has closed; a
    // level-up pop-up closed without confirming ends the chain without it.
    void showLevelUpForm(std::function<void()> done);
    // The player-info pop-up on the hub. The argument is ignored.
    void showUserInfoBoard(eng::Ref* obj);
    // Shows the gift panel (mode 0: at its laid-out place; 1: at "Img_AdPos2"; others: where it
    // is), hides the video reward button and restarts the bubble check.
    void showAdPanelWith(int mode);
    // Empties and hides the bubble area, then checks every 2 s whether a new bubble is due.
    void playAdRewardCheck();
    // Makes the video button untouchable, puts it back in its place, hides the video reward
    // button and polls every 2 s until a video can be played, then shows the reward button.
    void playVideoAvailableCheck();
    // Stops the video button's actions and shows the video reward button; used by nothing.
    void playVideoRewardAnimation();

    // ---- state, for screens and tests ----
    eng::Node* getRootWidget() const { return _root; }
    const std::vector<eng::ui::Widget*>& getNavTabs() const { return _navTabs; }
    eng::ui::Widget* getLevelBoard() const { return _lvBoard; }
    eng::ui::Widget* getPowerBoard() const { return _powerBoard; }
    eng::ui::Widget* getCleaningBoard() const { return _cleaningBoard; }
    eng::ui::Widget* getHealthBoard() const { return _healthBoard; }
    eng::ui::Widget* getHomeButton() const { return _home; }
    eng::ui::Widget* getAdPanel() const { return _adLayout; }
    eng::ui::Widget* getAdBlock() const { return _adBlock; }
    eng::ui::Widget* getVideoAdButton() const { return _videoAd; }
    eng::ui::Widget* getVideoRewardButton() const { return _videoReward; }
    int getAdPanelMode() const { return _adPanelMode; }
    int64_t getLastGiftTime() const { return _lastGiftTime; }
    int getGiftKind() const { return _giftKind; }

private:
    eng::ui::Widget* findWidget(const std::string& name, eng::Node* parent = nullptr);
    void recordPosition(eng::Node* node);
    eng::Vec2 recordedPosition(eng::Node* node) const;
    void setupGiftPanel();
    void registerGuideTargets(eng::ui::Widget* tab);
    void onTabTouched(eng::ui::Widget* tab, int type);
    void onHomeTouched(eng::ui::Widget* button, int type);
    // A standard button: press effect and sound 50 on began; on ended 0.5 s untouchable and
    // `action` 0.2 s later. `afterPress` (when set) runs when the press effect ends.
    void attachStandardButton(eng::ui::Widget* button, std::function<void()> action,
                              std::function<void()> afterPress = nullptr);
    void checkGiftBubble();
    void onAdBlockTouched(int type);
    void openVideoRewardOffer(std::function<void(bool)> onClosed);
    void playHubMiniGame();
    void finishFlyIn(eng::Node* layer, bool levelUp, std::function<void()> done);

    int _selectedTag = -1;
    eng::Node* _root = nullptr;
    eng::ui::Widget* _userInfo = nullptr;
    eng::ui::Widget* _lvBoard = nullptr;
    eng::ui::Text* _lvText = nullptr;
    eng::ui::LoadingBar* _lvBar = nullptr;
    eng::ui::Text* _lvProgress = nullptr;
    eng::ui::Widget* _powerBoard = nullptr;
    eng::ui::LoadingBar* _powerBar = nullptr;
    eng::ui::Text* _powerProgress = nullptr;
    eng::ui::Widget* _cleaningBoard = nullptr;
    eng::ui::LoadingBar* _cleaningBar = nullptr;
    eng::ui::Text* _cleaningProgress = nullptr;
    eng::ui::Widget* _healthBoard = nullptr;
    eng::ui::LoadingBar* _healthBar = nullptr;
    eng::ui::Text* _healthProgress = nullptr;
    eng::ui::Widget* _navPanel = nullptr;
    std::vector<eng::ui::Widget*> _navTabs;
    eng::ui::Widget* _coinBoard = nullptr;
    eng::ui::Text* _coinText = nullptr;
    eng::ui::Widget* _home = nullptr;
    eng::ui::Widget* _adLayout = nullptr;
    eng::ui::Widget* _adBlock = nullptr;
    eng::ui::Widget* _miniGame = nullptr;
    eng::ui::Widget* _moreGame = nullptr;
    eng::ui::Widget* _giftBox = nullptr;
    eng::ui::Widget* _adPos2 = nullptr;
    eng::ui::Widget* _videoAd = nullptr;
    eng::ui::Widget* _videoReward = nullptr;

    int _adPanelMode = 0;
    int64_t _lastGiftTime = 0;
    int _giftKind = 0;
    // The video button has been tapped: from then on the bar keeps polling for videos.
    bool _videoCheckStarted = false;
    bool _observing = false;
};
