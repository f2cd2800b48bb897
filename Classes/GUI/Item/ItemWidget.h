#pragma once
// A care tool: turns a placeholder image of a layout into an object the player drags onto the
// horse, configured by one record of config/Item.json (see Entity/Item.h).
//
// The tool node is a child of its placeholder; the placeholder is the handle: the tool moves,
// scales, hides and takes touches by moving, scaling, hiding and touching the placeholder,
// which is made transparent so only the tool's own picture (the render) shows. The tool is
// built by ItemFactory::create and dies with its placeholder.
//
// Targets: `_targetWidgets`, filled by the screen, hit-tested in list order; a target's tag is
// its hits left and only targets with a tag of 1 or more are met; the first one met wins.
// On meeting a live target while dragged, the record's TriggerType decides:
//  0: the tool flies onto the target (its centre when its anchor is (0,0)) at 1000 points per
//     second, triggers, hides 0.2 s later and finishes; the tag is left alone. The tool stays
//     hidden until the screen calls restoreItem, shows the placeholder and setEnabled(true).
//  1: rub: every drag movement over a live target lowers its tag by one (finishing at 0)
//     and triggers; the drag goes on.
//  2: the tool flies onto the target and waits there for taps (GestureID 0) or drawn paths
//     (GestureID 1 or 2) through its touch layer; each one plays a hit whose "OnHit" frame
//     events lower the tag by one; when no hit is left it finishes and returns home. A tool
//     without an animation timeline hits at once.
// Let go (and not flown), the tool returns home at 1000 points per second, then scales to its
// rest scale over 0.3 s and takes its rest z order. The return does not turn touch back on
// after a fly.
//
// Hooks: public callables, empty by default; each gets the tool, except the move hook, which
// gets the placeholder's new position in its parent's space. A hook may remove the tool or its
// placeholder. getCollideTarget() names the target concerned.
//
// Positions are in the placeholder's parent space, durations in seconds. Game thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/ui/Widget.h"

class Item;
class CTouchManager;

namespace eng {
class Timeline;
namespace ui {
class ImageView;
}  // namespace ui
}  // namespace eng

// Kinds of tool ItemFactory can build: 0 is the only one.
enum EGameItemType {
    E_GAME_ITEM_TYPE_NORMAL = 0,
};

class ItemWidget : public eng::Node {
public:
    using ToolCallback = std::function<void(ItemWidget* tool)>;
    using MoveCallback = std::function<void(const eng::Vec2& position)>;

    // Timeline tag of the tool's animation.
    static constexpr int kTimelineTag = 10000;

    explicit ItemWidget(EGameItemType type);
    ~ItemWidget() override;

    // ---- overridable operations (in this order) ----
    virtual eng::Vec2 getDefaultPosition() const { return _defaultPosition; }
    // Also moves the placeholder there.
    virtual void setDefaultPosition(const eng::Vec2& position);
    virtual int getDefaultZOrder() const { return _defaultZOrder; }
    // Also applies it to the placeholder.
    virtual void setDefaultZOrder(int z);
    virtual float getDefaultScale() const { return _defaultScale; }
    // Also applies it to the placeholder.
    virtual void setDefaultScale(float scale);
    // Set-up, run once by the factory.
    virtual void doWidget();
    // Back to rest at once: actions stopped, touch off, at home with the rest z order and scale,
    // shown, the touch layer off; the hide-after-restore flag and the targets cleared.
    virtual void reset();
    // Turns the placeholder's touch on or off (off also ends a drag in progress, silently).
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const;
    // Flies home (see the header comment).
    virtual void restoreItem();
    virtual void playTriggerAnimation();
    virtual void playTriggerSpineAnimation();
    // The placeholder's touch events.
    virtual void onItemTouchListener(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    virtual void TouchBegin();
    virtual void TouchMove();
    virtual void TouchEnd();
    virtual void TouchClick();
    // Steps with their own work, each calling its hook at the end.
    virtual void onItemTouch();
    virtual void onItemMove(const eng::Vec2& position);
    virtual void onItemTrigger();
    // keep true: stop the looping sound and stay where let go (nothing in the game uses it).
    virtual void onItemRelease(bool keep);
    virtual void onFinishTriggerAnimation();
    virtual void onItemClick();
    virtual void onItemHit();
    virtual void onItemHitBegan();
    virtual void onItemHitEnd();
    // Index in _targetWidgets of the first live target met, or -1.
    virtual int checkCollidWithTarget();

    // ---- targets ----
    // The target at the last hit test's index, or null.
    eng::ui::Widget* getCollideTarget() const;
    int getCollideIndex() const { return _collideIndex; }
    // The first target, or null.
    eng::ui::Widget* getTargetWidget() const;
    void setTargetWidget(eng::ui::Widget* widget);
    void clearTargets() { _targetWidgets.clear(); }
    // Makes the widget the only target and, 0.5 s later, flies onto it and waits (trigger 2).
    void changeTargetWidget(eng::ui::Widget* widget);

    // ---- touch layer handlers and the hit ----
    void gestureClickCallBack(int kind, const eng::Vec2& position);
    void gestureCallBack(int kind);
    void doGesture();
    void showGestureTips();
    void hideGestureTips();

    // ---- parts ----
    eng::Node* getRender() const { return _render; }
    eng::ui::ImageView* getPlaceholder() const { return _placeholder; }
    eng::Timeline* getTimeline() const { return _timeline.get(); }
    eng::Node* getTipsNode() const { return _tipsNode; }
    CTouchManager* getTouchLayer() const { return _touchLayer; }
    Item* getItem() const { return _item; }
    int getItemID() const { return _itemID; }
    EGameItemType getItemType() const { return _itemType; }
    float getTouchScale() const { return _touchScale; }

    // ---- public state ----
    int _touchZOrder = 0;                          // z order of the placeholder while held
    std::vector<eng::ui::Widget*> _targetWidgets;  // not retained: the screen's own widgets
    ToolCallback onItemTouchCallback;
    MoveCallback onItemMoveCallback;
    ToolCallback onTriggerStartCallback;
    ToolCallback onItemTriggerCallback;
    ToolCallback onFinishTriggerAnimationCallback;
    ToolCallback onItemReleaseCallback;
    ToolCallback onItemHitCallback;
    ToolCallback onItemHitBeganCallback;
    ToolCallback onItemHitEndCallback;
    ToolCallback onItemClickCallback;
    bool _hideAfterRestore = false;   // after the return: hidden and parked off screen
    bool _isDraggable = true;         // false: a plain button reporting taps
    bool _restoreAfterFinish = true;  // a finished gesture target sends the tool home

protected:
    friend class ItemFactory;

    // Set by the factory before doWidget.
    void setUp(int itemID, eng::ui::ImageView* placeholder, const std::string& normalImage,
               const std::string& touchImage);
    // The placeholder while this tool is still its child; null once detached.
    eng::ui::ImageView* placeholder() const;
    // Sound id of SoundID entry 1..4, or 0 when the entry is missing or below 1.
    int soundEntry(int entry) const;
    void playSoundEntry(int entry) const;
    // The tool's own test node, and a target's (null: skip the target).
    eng::Node* toolTestNode() const;
    eng::Node* targetTestNode(eng::ui::Widget* target) const;
    // Fly duration at 1000 points per second.
    static float flyTime(const eng::Vec2& from, const eng::Vec2& to);
    // A target's world point in the placeholder's parent space.
    eng::Vec2 toPlaceholderSpace(eng::Node* target) const;
    bool hasTimeline() const { return static_cast<bool>(_timeline); }
    bool isTimelinePlaying() const;
    void playTimeline(const std::string& name, bool loop);
    void arriveAtTarget();
    void finishRestore();
    void buildRender();
    void hitOnTarget();
    void endOfHit();
    // Runs a hook with the tool kept alive across it.
    void runHook(const ToolCallback& hook);

    int _itemID = 0;
    Item* _item = nullptr;
    eng::ui::ImageView* _placeholder = nullptr;  // our parent: not retained
    float _touchScale = 1.f;
    int _collisionType = 0;
    std::string _normalImage;
    std::string _touchImage;
    eng::Vec2 _defaultPosition;
    int _defaultZOrder = 0;
    float _defaultScale = 1.f;
    EGameItemType _itemType;
    eng::RefPtr<eng::Timeline> _timeline;
    eng::Node* _render = nullptr;              // child
    eng::ui::ImageView* _restImage = nullptr;  // the render of an image tool
    std::string _restImageFile;                // what it showed at set-up
    eng::ui::TextureResType _restImageType = eng::ui::TextureResType::LOCAL;
    eng::Node* _tipsNode = nullptr;        // child of the render
    CTouchManager* _touchLayer = nullptr;  // child
    int _collideIndex = -1;
};
