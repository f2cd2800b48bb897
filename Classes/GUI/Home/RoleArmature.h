#pragma once
// The animated horse of every horse screen: a skeleton built from the files of a HorseItem,
// dressed from a HorseData (equipment, shadow, dirt spots, wounds), with a widget overlay
// ("ui/Node_Horse.csb") carrying the demand bubble, the race pick-up images, four touch panels
// and the two race collider blocks.
//
// Ownership: create() returns an autoreleased body; the screen that adds it owns it through the
// node tree. The body holds one reference on its HorseData; the HorseItem belongs to the item
// registry and the race's shadow image to the race layout (neither is owned). Overlay, effects
// and widgets are children of the body and go with it.
// Time: every timed follow-up (back to idle, jump and fall ends, super mode, magnet, delayed
// bubble) is an action on the body or the magnet image, so it stops with the node; skeleton
// events and completions come from the skeleton's own update. Units: seconds, points of the
// body's local space (origin at the horse's feet).
// Callbacks may remove the body (or the screen holding it): the body stays alive until the
// call that made them returns.
// Bad data degrades gently: an unknown horse id or broken skeleton gives null from create();
// a missing overlay, slot, attachment or equipment record is logged and skipped.
// Game thread only.
//
// What a horse skeleton (HorseItem JsonFile / AtlasFile) must hold:
//  - animations "stand00", "stand02", "foot", "eat", "run", "jump", "fall", "spirit",
//    "comfortable"; "eat" keys the events "eat", "eat02", "eat03" (eating stages 1, 2, 3);
//  - equipment slots showing their attachment in the setup pose (the body only changes their
//    alpha and image): "reins"/"ani_reins_01", "saddle"/"ani_saddle_01",
//    "ani_saddle_cloak"/"ani_saddle_cloak", "stirrup"/"ani_stirrup_01",
//    "leggings_wuai_hou" and "leggings_wuai_qian"/"ani_leggings_wuai_01",
//    "leggings_li_qian" and "leggings_li_hou"/"ani_leggings_li_01";
//  - the shadow slot and attachment the HorseItem names, and the spot slots and attachments of
//    config/DirtyConfig.json;
//  - animations must not key those slots, or they would override the dressing.

#include <functional>
#include <string>
#include <vector>

#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Widget.h"

class EquipItem;
class HorseItem;
class HorseData;

namespace eng {
class Timeline;
namespace ui {
class ImageView;
}
}  // namespace eng

// The animation state (RoleArmature::getStatus). No operation sets 4.
enum RoleStatus {
    ROLE_STATUS_NONE = 0,  // built, "stand02" playing
    ROLE_STATUS_WALK = 1,
    ROLE_STATUS_IDLE = 2,  // the only state in which the bubble takes taps
    ROLE_STATUS_EAT = 3,
    ROLE_STATUS_RUN = 5,
    ROLE_STATUS_JUMP = 6,
    ROLE_STATUS_FALL = 7,
    ROLE_STATUS_SPIRIT = 8,
    ROLE_STATUS_COMFORTABLE = 9,
};

// What the horse asks for; equal to the ModuleID of the module that serves it.
enum DemandType {
    DEMAND_TYPE_NONE = 0,
    DEMAND_TYPE_FOOD = 1,
    DEMAND_TYPE_RACE = 3,
    DEMAND_TYPE_CLEANING = 4,
    DEMAND_TYPE_HEALTH = 5,
};

// The race pick-up in force.
enum AttachMode {
    ATTACH_MODE_NONE = 0,
    ATTACH_MODE_SHIELD = 1,
    ATTACH_MODE_MAGNET = 2,  // lasts 10 s
};

class RoleArmature : public eng::SkeletonAnimation {
public:
    using TouchCallback = std::function<void()>;
    // Animation, fall and demand listeners: an int argument (stage, phase or DemandType).
    using IntCallback = std::function<void(int)>;

    // Action tags on the body and its widgets.
    static constexpr int kMagnetActionTag = 10001;       // the magnet's 10 s, on the magnet image
    static constexpr int kDemandDelayActionTag = 10002;  // delayShowDemandDialog, on the body
    static constexpr int kBackToIdleActionTag = 10003;   // ready-use / spirit / comfortable follow-up
    // Seconds.
    static constexpr float kMagnetSeconds = 10.0f;
    static constexpr float kSuperSeconds = 10.0f;
    static constexpr float kFallSeconds = 2.0f;
    static constexpr float kJumpSeconds = 0.9f;
    static constexpr float kJumpHeight = 120.0f;
    // How far the collider blocks rise while jumping.
    static constexpr float kJumpColliderRise = 100.0f;

    // A body for the HorseItem of that id, initialised, autoreleased; null (logged) for an
    // unknown id or a skeleton that cannot be loaded.
    static RoleArmature* create(int horseId);
    // Stores the files; init() loads them. Nothing but create() calls it.
    RoleArmature(HorseItem* role, std::string jsonFile, std::string atlasFile, float scale);
    ~RoleArmature() override;
    // Loads the skeleton and builds the overlay and super effect; false only when the skeleton
    // cannot be loaded.
    bool init() override;

    // ---- properties (virtual, in this order) ----
    virtual HorseItem* getRole() const { return _role; }
    // Reloads nothing; the next refresh takes the shadow names from the new record.
    virtual void setRole(HorseItem* role) { _role = role; }
    virtual int getStatus() const { return _status; }
    // A Status of 6 (jump) raises the collider blocks, any other puts them back.
    virtual void setStatus(int status);
    // The four panel callbacks (called on release of the panel; the panels start with touch off).
    virtual TouchCallback getOnTouchBodyCallback() const { return _onTouchBody; }
    virtual void setOnTouchBodyCallback(TouchCallback callback) { _onTouchBody = std::move(callback); }
    virtual TouchCallback getOnTouchNoseCallback() const { return _onTouchNose; }
    virtual void setOnTouchNoseCallback(TouchCallback callback) { _onTouchNose = std::move(callback); }
    virtual TouchCallback getOnTouchFoot1Callback() const { return _onTouchFoot1; }
    virtual void setOnTouchFoot1Callback(TouchCallback callback) { _onTouchFoot1 = std::move(callback); }
    virtual TouchCallback getOnTouchFoot2Callback() const { return _onTouchFoot2; }
    virtual void setOnTouchFoot2Callback(TouchCallback callback) { _onTouchFoot2 = std::move(callback); }
    // The race's shadow image under the runner (not owned; the race keeps it alive while set).
    // Jump and fall change its width.
    virtual eng::ui::ImageView* getHorseShaddow() const { return _horseShaddow; }
    virtual void setHorseShaddow(eng::ui::ImageView* image) { _horseShaddow = image; }
    // A race fall is pending or playing.
    virtual bool getIsFall() const { return _isFall; }
    virtual void setIsFall(bool fall) { _isFall = fall; }
    // Display switches; each setter stores the switch and redraws (refresh).
    virtual bool getIsSkinEnabled() const { return _isSkinEnabled; }
    virtual void setIsSkinEnabled(bool enabled);
    virtual bool getIsShowDirty() const { return _isShowDirty; }
    virtual void setIsShowDirty(bool show);
    virtual bool getIsShowWound() const { return _isShowWound; }
    virtual void setIsShowWound(bool show);
    virtual bool getIsShowShadow() const { return _isShowShadow; }
    virtual void setIsShowShadow(bool show);

    // ---- dressing ----
    // Keeps the data (one reference; the previous data is let go) and redraws. Null clears it.
    void setHorseData(HorseData* data);
    HorseData* getHorseData() const { return _horseData; }
    // Redraws equipment, shadow, dirt and wounds from the horse data; nothing without data.
    // The argument is ignored (notification-handler form).
    void refresh(eng::Ref* obj = nullptr);

    // Listener of the four touch panels: on release, the panel's tag picks the callback
    // (0 body, 1 nose, 2 first foot, 3 second foot).
    void onTouchCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // Whether a collider block, in world space, overlaps / contains the argument (world space).
    bool checkCollideWithRect(const eng::Rect& rect);
    bool checkContainsPoints(const eng::Vec2& point);
    // The collider blocks' world rectangles, in block order: for callers that test many
    // rectangles while the horse stands still (the race's collision pass).
    std::vector<eng::Rect> getColliderWorldRects() const;

    // ---- animation states (track 0) ----
    void playWalkAnimation();  // "foot" looping, Status 1
    void playIdleAnimation();  // "stand00" looping, Status 2
    // "eat" once, Status 3; the callback gets 1, 2, 3 at the events "eat", "eat02", "eat03"
    // and 0 when the animation completes.
    void playEatAnimation(IntCallback callback);
    void playReadyRunAnimation();  // "spirit" once, sound 304, Status unchanged
    void playReadyUseAnimation();  // as ready-run, then idle after 2 s
    void playRunAnimation();       // "run" looping, Status 5
    // "jump" once, Status 6, sound 310, a 0.9 s jump of height 120; at its end the callback
    // gets 0, then the horse falls when a fall is pending, else runs.
    void playJumpAnimation(IntCallback callback);
    // "fall" once, Status 7, sound 309; the callback gets 0 at once and 1 after 2 s, when the
    // horse runs again.
    void playFallAnimation(IntCallback callback);
    void playSpiritAnimation();       // "spirit" once, Status 8, sound 304, idle after 2 s
    void playComfortableAnimation();  // "comfortable" once, Status 9, sound 302, idle after 2 s
    // 1: collider blocks raised by 100 (jumping); anything else: at their laid-out place.
    void setCollideMode(int mode);
    // A race hit: ignored while a fall is pending or playing; otherwise the fall starts now
    // when running, or at the end of the current jump.
    void fall(IntCallback callback);
    // Drops the animation callback.
    void clearEvents();

    // ---- race modes ----
    // Adds the splash effect ("ui/Effect_Splash.csb"); without it no splash plays.
    void initEffect();
    void playSplashEffect();
    // A shield until disableAttachMode; ignored in super mode; replaces a magnet.
    void enableShieldMode();
    // A magnet for 10 s (restarted when taken again); replaces a shield.
    void enableMagnetMode();
    // Drops the pick-up in force. Without the effect a shield bursts; with it the splash and
    // sound 358 play (also when nothing was in force).
    void disableAttachMode(bool withEffect);
    int getAttachMode() const { return _attachMode; }
    // Super mode for 10 s (a shield in force bursts); at its end super mode goes off (splash,
    // sound 358) and the callback gets 0.
    void enabledSuperMode(IntCallback callback);
    void disableSuperMode(bool withEffect);
    bool isSuperModeEnabeled() const { return _bIsSuperMode; }

    // ---- demand bubble ----
    // Allows or forbids the bubble on this body (off at construction).
    void enabledShowDemandDialg(bool enabled) { _demandEnabled = enabled; }
    bool isShowDemandDialgEnabled() const { return _demandEnabled; }
    // Called with the DemandType when the player taps the bubble while the horse is idle.
    void setDemandCallback(IntCallback callback) { _demandCallback = std::move(callback); }
    // showDialog after that many seconds (an action on the body).
    void delayShowDemandDialog(float seconds);
    // Restores the saved demand or chooses one, saves it under "Enum_SaveID_Horse%d_Demand"
    // and pops the bubble in. Nothing when the bubble is not allowed, a tutorial runs, or the
    // horse is not owned.
    void showDialog();
    // Hides the bubble and drops a pending delayed show.
    void hideDialog();
    // The demand on the bubble as (type, id); (0, 0) when it has none. Kept after hiding until
    // the next demand is shown.
    eng::Vec2 getDemandData();
    // The demand (type, id) has been met: when it is the bubble's demand the saved one is
    // cleared; in every case the bubble hides and asks again 2 s later.
    void finishDemand(int type, int id);
    // Clears the saved demand, hides the bubble and shows a new one at once.
    void clearDemandData();
    // The save key of this body's horse.
    std::string getDemandSaveKey() const;

    // ---- parts, for screens and tests (null when the overlay or effect is missing) ----
    eng::Node* getOverlayRoot() const { return _overlayRoot; }
    eng::ui::ImageView* getDemandBubble() const { return _bubble; }
    eng::SkeletonAnimation* getSuperEffect() const { return _superEffect; }
    eng::Node* getSplashNode() const { return _splashNode; }
    const std::vector<eng::ui::Widget*>& getColliderBlocks() const { return _colliderBlocks; }

    // Whether a tutorial step is running now: the care hub's tutorial runner (window 32) says
    // so; false when there is no runner.
    static bool isTutorialRunning();

private:
    // Builds the overlay; steps of init after the skeleton has loaded.
    void buildOverlay();
    void buildSuperEffect();
    void setupTouchPanel(const std::string& name, int tag);
    void showSlot(const std::string& slot, bool show);
    // The record of a fitted slot; null when empty, equipment is off or the id has no record.
    EquipItem* fittedItem(int equipId) const;
    void applyEquipment();
    void applyShadow();
    void applySpots(int itemClass, bool show);
    // Plays an animation on track 0 and drops a pending back-to-idle follow-up.
    eng::TrackEntry* playOnTrack(const char* name, bool loop);
    void backToIdleAfter(float seconds);
    void onJumpEnd();
    void onFallEnd();
    void onSuperEnd(const IntCallback& callback);
    void onDialogTouch(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    // A food for a new food demand (0 when no food is unlocked).
    int chooseRandomFood() const;
    // Calls the animation callback once with the value and clears it.
    void fireAndClearAnimationCallback(int value);

    HorseItem* _role = nullptr;
    int _status = ROLE_STATUS_NONE;
    TouchCallback _onTouchBody, _onTouchNose, _onTouchFoot1, _onTouchFoot2;
    eng::ui::ImageView* _horseShaddow = nullptr;
    bool _isFall = false;
    bool _isSkinEnabled = true;
    bool _isShowDirty = true;
    bool _isShowWound = true;
    bool _isShowShadow = true;

    eng::Node* _overlayRoot = nullptr;
    eng::SkeletonAnimation* _superEffect = nullptr;
    eng::ui::Widget* _bodyPanel = nullptr;
    eng::ui::Widget* _nosePanel = nullptr;
    eng::ui::Widget* _foot1Panel = nullptr;
    eng::ui::Widget* _foot2Panel = nullptr;
    eng::ui::ImageView* _bubble = nullptr;
    HorseData* _horseData = nullptr;  // retained
    IntCallback _animationCallback;
    IntCallback _fallCallback;
    IntCallback _demandCallback;
    std::vector<eng::ui::Widget*> _colliderBlocks;
    int _attachMode = ATTACH_MODE_NONE;
    bool _bIsSuperMode = false;
    bool _demandEnabled = false;
    eng::Node* _splashNode = nullptr;
    eng::Timeline* _splashTimeline = nullptr;  // retained while held
};
