#pragma once
// The home screen (WINDOW_ID 1): the title screen shown after the start-up loading screen and
// whenever the player leaves the care hub. It plays music 1 and an animated title (logo, start
// button, the layout's leaf and horse, three small horses running along a curve) and offers:
// start (the scene switch to the care hub), the sound switch, the parents' mail screen, the
// daily login reward (opened by itself 1 s after the screen is built while a reward can be
// claimed) and the mini-games. The back key hands the exit to the activity (Form).
//
// Layout "ui/UI_Home.csb"; its root is a child of the form (z 2), the logo too (z 3); the
// login-reward pop-up is added to the form (z 10). Every timed step is an action on the form
// or on a node of its tree, so it counts from the moment the scene runs and stops with it:
//   0.2 s  the horse hold place slides in from the right (0.5 s)
//   0.5 s  the logo and sound 100; JorSDK::showOnLoadAd
//   1.0 s  the start skeleton loops "xunhuan"; the login-reward pop-up when one is available
//   1.5 s  sound 1017
// The start button takes touches only once the start skeleton has completed an animation.
// A widget or file the layout lacks is logged and its part of the screen left out.

#include <vector>

#include "GUI/Form.h"
#include "engine/ui/Widget.h"

class RoleArmature;

namespace eng {
class Scene;
class SkeletonAnimation;
}  // namespace eng

class HomeForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Home.csb";
    static constexpr const char* kParticleLayoutFile = "ui/Effect_CircleParticle.csb";
    static constexpr const char* kStartSkeleton = "skeleton/start/start.json";
    static constexpr const char* kStartAtlas = "skeleton/start/start.atlas";
    static constexpr const char* kLogoSkeleton = "skeleton/logo/logo.json";
    static constexpr const char* kLogoAtlas = "skeleton/logo/logo.atlas";
    // Seconds after the screen runs.
    static constexpr float kOnLoadAdDelay = 0.5f;
    static constexpr float kHoldPlaceDelay = 0.2f;
    static constexpr float kHoldPlaceSlide = 0.5f;
    static constexpr float kLogoDelay = 0.5f;
    static constexpr float kLogoVoiceDelay = 1.0f;  // after the logo
    static constexpr float kStartLoopDelay = 1.0f;
    static constexpr float kLoginRewardDelay = 1.0f;
    static constexpr float kStartSwitchDelay = 1.0f;  // start released -> scene switch
    static constexpr float kMiniGameDelay = 0.2f;
    static constexpr float kButtonLock = 0.5f;
    // The logo's distance below the top of the window.
    static constexpr float kLogoTopOffset = 165.0f;
    static constexpr int kLoginRewardZOrder = 10;

    // A new scene holding a new home screen (createInst); the scene is empty (logged) when the
    // screen cannot be built.
    static eng::Scene* scene();
    // Constructed and initialised, then autoreleased; null when the initialisation fails.
    static HomeForm* createInst();

    HomeForm();
    // Schedules the purge of unused textures and hides the opt ad.
    ~HomeForm() override;

    // Form::init, createUI(), JorSDK::showOnLoadAd after 0.5 s.
    bool init() override;
    // Never scheduled.
    void update(float dt) override;
    void createUI();

    // Handlers of the sound and parents buttons (act on touch-ended).
    void onClickSoundOnCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void onClickSoundOffCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void onClickToParenetsCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // Opens the login-reward pop-up over the home screen; a claim (the pop-up reports true)
    // hides the button's red dot. Nothing while this screen already shows one.
    void showLoginRewardForm();

    // ---- parts, for tests (null when the layout lacks them) ----
    eng::Node* getRootNode() const { return _root; }
    eng::ui::Widget* getSoundOnButton() const { return _btnSoundOn; }
    eng::ui::Widget* getSoundOffButton() const { return _btnSoundOff; }
    eng::ui::Widget* getParentButton() const { return _btnParent; }
    eng::ui::Widget* getStartPanel() const { return _panelStart; }
    eng::ui::Widget* getLoginRewardButton() const { return _imgLoginReward; }
    eng::SkeletonAnimation* getStartSkeleton() const { return _startSkeleton; }
    // Null until the logo is shown.
    eng::SkeletonAnimation* getLogo() const { return _logo; }
    // The running horses, front to back (horse ids 1, 2, 3); children of the layout root.
    const std::vector<RoleArmature*>& getRunningHorses() const { return _runningHorses; }
    // The login-reward pop-up this screen opened, while it is open (found in the registry, so
    // never a pop-up that has gone).
    Form* getLoginRewardForm() const;

private:
    eng::ui::Widget* widget(const char* name) const;
    void setupSoundButtons();
    void setupLoginReward();
    void setupMoreGame();
    void setupStart();
    void showLogo();
    void startRunningHorses();
    void refreshSoundButtons();
    void onLoginRewardTouch(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void onMiniGameTouch(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    void onStartTouch(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // Press effect and sound 50 on touch-began; true on touch-ended.
    bool pressFeedback(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    eng::Node* _root = nullptr;
    eng::ui::Widget* _btnSoundOn = nullptr;
    eng::ui::Widget* _btnSoundOff = nullptr;
    eng::ui::Widget* _btnMoreGame = nullptr;
    eng::ui::Widget* _btnParent = nullptr;
    eng::SkeletonAnimation* _startSkeleton = nullptr;  // a child of "Panel_Start"
    eng::ui::Widget* _panelStart = nullptr;
    eng::ui::Widget* _imgLoginReward = nullptr;
    eng::SkeletonAnimation* _logo = nullptr;    // a child of the form
    std::vector<RoleArmature*> _runningHorses;  // children of the root
};
