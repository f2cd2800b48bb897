#pragma once
// Form: the base of every screen and pop-up.
//
// Construction is two-phase: `Form(id)` registers the form in UIManager under `id` at once;
// then init() (subclasses call Form::init() first and then usually build their screen with
// their own createUI()). create()/scene() helpers hand the form to the engine's reference
// counting; a pop-up is added as a child of the form that opened it (usually z order 10) and
// removes itself from that parent when it closes. The destructor empties the id's registry
// slot when this form still holds it (a newer form of the id keeps it).
//
// A modal form (the pop-ups: isModalWindow) takes every touch of the window while it is in the
// scene, whatever its layout covers: see blockTouchesBeneath.
//
// While in the scene a form with `_backKeyEnabled` (the default) owns a keyboard listener with
// scene-graph priority, so the top-most such form takes the back key, always consumes it and
// acts by its id (onKeyReleased). A form with `_unlockTipsEnabled` observes
// "ENotify_RefreshTips" with refreshTips() while in the scene and gets one refreshTips(nullptr)
// on every entry. Subclasses set both flags in their constructors.
//
// Timing services (delays, press effects, pop-up animations) are engine actions on the node
// they are given: they advance only while that node runs and die with it.
// Game thread only. Units: seconds and design points.

#include <functional>
#include <string>

#include "GUI/WindowID.h"
#include "engine/2d/Layer.h"
#include "engine/actions/Actions.h"
#include "engine/input/EventListener.h"

namespace eng {
namespace ui {
class Widget;
}
}  // namespace eng

// Step time of delayShowNode's pop-in: 0.05, 0.1, 0.15 s; any other value gives 0.1 s.
enum FORM_SHOW_SPEED : int {
    FORM_SHOW_SPEED_FAST = 0,
    FORM_SHOW_SPEED_NORMAL = 1,
    FORM_SHOW_SPEED_SLOW = 2,
};

class Form : public eng::Layer {
public:
    // Tag of the lock action delayEnableWidget / delayExecute run on a widget.
    static constexpr int kTouchLockActionTag = 0x70F0;
    // Tag of delayShowReddot's pending re-show.
    static constexpr int kRedDotActionTag = 1000;

    explicit Form(WINDOW_ID id);
    ~Form() override;

    // The layer's initialisation; remembers the window size. False when the layer fails.
    bool init() override;
    // Installs the back-key listener, the tips observer and a modal form's touch block (see the
    // header comment).
    // Overrides call Form::onEnter() first and Form::onExit() last.
    void onEnter() override;
    void onExit() override;
    // Back-key handler: logs every release, consumes the back key and acts by window id:
    // 34-38 and 41-43 post "ENotify_Finish_GoBackMenu"; 10, 11, 17, 23, 26, 27, 30 call
    // closeForm(nullptr); 0 and 1 call JorSDK::exitAD(); every other id does nothing.
    virtual void onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event);

    // ---- overridable operations (in this order) ----
    // The opener of this form; not retained.
    virtual Form* getOwnerForm() const { return _ownerForm; }
    virtual void setOwnerForm(Form* owner) { _ownerForm = owner; }
    virtual bool getIsFinishOperation() const { return _isFinishOperation; }
    virtual void setIsFinishOperation(bool finished) { _isFinishOperation = finished; }
    // Always null.
    virtual eng::Node* getPictureRender() { return nullptr; }
    // Observer of "ENotify_OfferWall_Reward": `obj` is an eng::Integer amount of coins. Adds it
    // to the saved coins and 0.5 s later shows the item-received pop-up with the amount.
    virtual void offerWallReward(eng::Ref* obj);
    // Observer of "ENotify_Finish_WatchVideo": finishVideoWatch(remembered tag) when this form
    // made the latest video request (one finished video pays that request once), then
    // refresh(nullptr) in every case.
    virtual void watchVideoSuccess(eng::Ref* obj);
    // Empty here; forms granting a video reward act when `tag` is theirs.
    virtual void finishVideoWatch(std::string /*tag*/) {}
    // Empty here; forms showing coins, experience or care values redraw them.
    virtual void refresh(eng::Ref* /*obj*/) {}
    // Empty here; pop-ups run their closing (usually closeFormAction).
    virtual void closeForm(eng::Ref* /*obj*/) {}
    // Logs only; forms with new-item red dots redraw them from TaskTips.
    virtual void refreshTips(eng::Ref* obj);
    // True while leaving this form (another module, or the hub) would cut short something the
    // player has already paid for; the navigation bar then refuses to leave. False here.
    virtual bool blocksLeaving() const { return false; }

    // ---- modal forms ----
    bool isModal() const { return _modal; }
    // Whether forms of `id` are modal: the message box and the rate dialog (2), the cover layer
    // (5), the unlock, level-up, item-received, reward, login-reward, video, player-info, photo
    // and well-done pop-ups (11-14, 17, 23, 26-31), the race map board (42), the track list (44),
    // the track bonus list (45) and the race result (46). Screens, modules, the navigation bar,
    // the race and the tutorial forms (which have touch rules of their own) are not.
    static bool isModalWindow(WINDOW_ID id);
    // Makes `node` modal: while it is running and it and all its ancestors are visible, it claims
    // and swallows every touch that reaches it, anywhere in the window (past its layout's edges,
    // at any frame size). What is drawn above it, its own children of z >= 0 among them, still
    // gets its touches first; nothing drawn beneath it gets any. The listener has scene-graph
    // priority on `node` and goes with the node's cleanup; a second call for a node that has one
    // does nothing. Modal forms get it when they enter the scene; a form calls it for overlays of
    // its own (a pause panel, an offer shown over the play).
    static void blockTouchesBeneath(eng::Node* node);

    WINDOW_ID getWindowID() const { return _windowID; }
    bool isBackKeyEnabled() const { return _backKeyEnabled; }
    bool isUnlockTipsEnabled() const { return _unlockTipsEnabled; }
    // Start / stop observing "ENotify_RefreshTips" by hand (forms normally use the flag).
    void addUnlockTipsListenter();
    void removeUnlockTipsListenter();

    // ---- button feedback ----
    // Press effect: stops the node's actions, scales (1.3, 0.7), (0.7, 1.3), (1, 1), 0.1 s
    // each, then `after` when given. A null node does nothing.
    void ButtonAction(eng::Node* node, std::function<void()> after = nullptr);
    // The same with (1.2, 1.2), (0.8, 0.8), (1, 1).
    void ButtonAction2(eng::Node* node, std::function<void()> after = nullptr);
    // Forever: ButtonAction's three steps, then a 1 s pause.
    void RepeatButtonAction(eng::Node* node);
    // Forever: scale to 1.1 in 1 s and back to 1 in 1 s.
    void ButtonBreathAction(eng::Node* node);
    // Untouchable now, touchable again after `seconds`.
    void delayEnableWidget(eng::ui::Widget* widget, float seconds);

    // ---- pop-up animations ----
    // `panelName` is accepted and has no effect. The board is `boardName` anywhere below
    // `root`. Opening: board scale 0 -> 1.05 (0.1 s) -> finalScale (0.1 s); sound 51 always.
    void showFormAction(eng::Node* root, const std::string& panelName, const std::string& boardName, float finalScale);
    // Closing: sound 52 at once; board scale 0.8 -> 1.05 (0.1 s) -> 0 (0.2 s), then
    // `onClosed(board)` when set, then with `removeForm` this form leaves its parent, else the
    // board's parent leaves its own. Without the board nothing but the sound happens.
    void closeFormAction(eng::Node* root, bool removeForm, const std::string& panelName, const std::string& boardName,
                         std::function<void(eng::Node*)> onClosed);
    // Pop-in: stops the node's actions, scale 0 now; after `delay` 1.3, 0.9, 1.0 (one step time
    // of `speed` each), then ButtonBreathAction when `breathe`. Visibility is untouched.
    void delayShowNode(eng::Node* node, float delay, FORM_SHOW_SPEED speed = FORM_SHOW_SPEED_NORMAL,
                       bool breathe = false);

    // ---- delayed execution (actions on `node`; they die with it) ----
    // Runs `fn` (may be empty) after `seconds`. A widget is untouchable until just before `fn`,
    // then takes touches again if it did before.
    void delayExecute(eng::Node* node, float seconds, std::function<void()> fn);
    // The same, `fn` called with `node`.
    void delayExecuteWithNode(eng::Node* node, float seconds, std::function<void(eng::Node*)> fn);

    // ---- saved home positions (NodeUserData text, "{x,y}") ----
    // To the home position: at once when seconds <= 0, else a straight move over `seconds`.
    // A node without a saved position stays where it is.
    void restoreWidgetPosition(eng::Node* node, float seconds);
    // Untouchable now; back home (at once or over `seconds`); on arrival touchable, visible,
    // opacity 255 and its child tagged 1000 removed. The third argument is unused.
    void restoreAndDisableWidget(eng::ui::Widget* widget, float seconds, float unused = 0.f);

    // ---- widget helpers ----
    void hideWidgetItem(eng::Node* node);  // every direct child
    void showWidgetItem(eng::Node* node);
    // Named widget anywhere below `root`; missing names are ignored.
    void showSubWidgetByName(eng::Node* root, const std::string& name);
    void hideSubWidgetByName(eng::Node* root, const std::string& name);
    eng::ui::Widget* getChildWidgetByName(eng::Node* root, const std::string& name);
    // Direct children only.
    void showSubNodeByName(eng::Node* root, const std::string& name);
    void hideSubNodeByName(eng::Node* root, const std::string& name);
    // One-shot particle effect centred on the widget (z 10), removing itself when finished.
    // Returns the effect (owned by `widget`), or null when the file cannot be loaded.
    eng::Node* addParticleOnWidget(const std::string& plistFile, eng::Node* widget);
    // The same at `position` in `node`'s space and z order `z`.
    eng::Node* addParticleOnNode(const std::string& plistFile, eng::Node* node, const eng::Vec2& position, int z);
    void setBannerBgVisible(bool /*visible*/) {}
    void setBannerBgZorder(int /*z*/) {}
    void playFinishJobEffect() {}

    // ---- rewarded video ----
    // Observe / stop observing "ENotify_Finish_WatchVideo" with watchVideoSuccess.
    void addVideoListener();
    void removeVideoListener();
    // Remembers `tag` (kept for the form's life), makes this form the one a finished video
    // rewards and asks the activity to play a video (callers check JorSDK::canPlayVideo first
    // where they need to).
    void showRewardVideo(const std::string& tag);
    const std::string& getRewardVideoName() const { return _rewardVideoName; }
    // Watch-video prompt (message 8); on OK plays the video, or tells (message 5) that none
    // can be played.
    void playVideo(const std::string& tag, eng::ui::Widget* widget);
    static int _iVideoPlayCount;

    // ---- offer wall ----
    void addOfferWallListener();
    void removeOfferWallListener();

    // ---- ads ----
    // Asks for a pop-up ad unless a tutorial is running.
    void showPopAD();

    // ---- sub-window callback ----
    // Set by the opener before adding the child; the child calls it once when it closes: true
    // done or confirmed, false cancelled. Replaces the previous one.
    void setSubWindowCallback(std::function<void(bool)> fn) { _subWindowCallback = std::move(fn); }
    const std::function<void(bool)>& getSubWindowCallback() const { return _subWindowCallback; }

    // ---- mini-games ----
    // Hides the opt and banner ads, stops music and effects, launches the mini-game module
    // (see MiniGameLauncher.h; `leaveAd` is what its leave-ad hook answers) and sends
    // "UMEVENT_MINIGAME". When the module hands back its result this form hides the native
    // ad; on result 1 it adds 150 coins at once and 0.1 s later shows the item-received
    // pop-up; for every result `done` (when set) runs 0.1 s after it. The form is kept alive
    // until the result arrives.
    void playMiniGame(bool leaveAd, std::function<void()> done);

    // ---- animation helpers ----
    void PulseNode(eng::Node* node, float scaleA, float scaleB, float time, bool repeat, bool stopFirst);
    void NodeElasticAppear(eng::Node* node, std::function<void()> fn, float delay = 0.f);
    void NodeElasticDisAppear(eng::Node* node, std::function<void()> fn, float delay = 0.f);
    eng::FiniteTimeAction* genBounceShowAction();
    eng::FiniteTimeAction* genBounceDisappearAction();
    void elasticPanelAction(eng::Node* node, std::function<void()> fn);
    // After 0.5 s moves `item` to `to`'s position over 0.5 s, then `fn`. `from` is unused.
    void playItemEnterAnimation(eng::Node* from, eng::Node* to, eng::Node* item, std::function<void()> fn);
    // Hides the widget's "Img_RedDot" child and shows it again after 5 s.
    void delayShowReddot(eng::ui::Widget* widget);

protected:
    eng::EventListenerKeyboard* _keyboardListener = nullptr;  // registered while in the scene
    Form* _ownerForm = nullptr;                               // not retained
    bool _isFinishOperation = false;
    WINDOW_ID _windowID = WINDOW_ID_NONE;
    eng::Size _winSize;
    std::string _rewardVideoName;
    bool _backKeyEnabled = true;
    bool _uiCreated = false;
    bool _unlockTipsEnabled = false;
    bool _modal = false;  // from isModalWindow(id); a subclass constructor may change it
    std::function<void(bool)> _subWindowCallback;

private:
    void onMiniGameResult(int result, std::function<void()> done);
    bool _tipsObserved = false;
};
