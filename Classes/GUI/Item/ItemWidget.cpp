/*
 * Runs one tool that sits as a child inside a placeholder image and is moved, scaled and touched
 * through it. setUp stores the inputs, then doWidget reads the Item record, builds the picture and
 * attaches the tool. Touches on the placeholder drive the drag, and a move that meets a target
 * starts a flight, a rub or a wait for gestures, depending on the record's TriggerType. Each
 * target's tag is the shared count of hits it still needs, and a tag below 1 takes it out of the
 * hit test. Hooks may detach the tool or change its targets, so code that runs after a hook keeps
 * the tool alive and looks things up again.
 */
#include "GUI/Item/ItemWidget.h"

#include <algorithm>

#include "Core/GTools.h"
#include "Core/NodeUserData.h"
#include "Core/SoundManage.h"
#include "Entity/AniList.h"
#include "Entity/Item.h"
#include "Entity/ItemList.h"
#include "GUI/CTouchManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"

namespace {
const char* const kLogTag = "ItemWidget";
const char* const kPanelBlock = "Panel_Block";
const char* const kTipsDot = "Img_Dot_Tips";
constexpr float kFlySpeed = 1000.f;     // points per second, to a target and home
constexpr float kScaleTime = 0.3f;      // pick-up grow and return shrink
constexpr float kHideDelay = 0.2f;      // after a fly of trigger type 0
constexpr float kRetargetDelay = 0.5f;  // changeTargetWidget

// Values of the record's TriggerType, so the numbers must keep matching the data: 0 flies to the
// target and hides, 1 wears the target's tag down while dragged over it, 2 flies there and waits
// for taps or gestures.
enum TriggerKind { TRIGGER_FLY_HIDE = 0, TRIGGER_RUB = 1, TRIGGER_FLY_WAIT = 2 };

// Actions run on the placeholder, which may outlive the tool (a screen can take the tool off):
// they reach the tool only while it is still the placeholder's child.
eng::CallFunc* callOnTool(eng::Node* placeholder, ItemWidget* tool, void (ItemWidget::*fn)()) {
    // The captured tool pointer is only compared with the current children until a match is found,
    // so a tool that has been taken off is not dereferenced.
    return eng::CallFunc::create([placeholder, tool, fn] {
        for (eng::Node* child : placeholder->getChildren()) {
            if (child == tool) {
                // fn can run a hook that removes the tool, so it is held for the call. The return
                // then leaves the loop at once, because the child list may have changed.
                eng::RefPtr<ItemWidget> keep(tool);
                (tool->*fn)();
                return;
            }
        }
    });
}

// Positions are set in the parent's coordinates while touches arrive in world ones. A node without
// a parent gets the world point unchanged.
eng::Vec2 toParentSpace(eng::Node* node, const eng::Vec2& world) {
    eng::Node* parent = node->getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}
}  // namespace

ItemWidget::ItemWidget(EGameItemType type) : _itemType(type) {}

ItemWidget::~ItemWidget() {
    // The timeline may be held elsewhere a little longer; its callbacks point at us.
    if (_timeline) {
        _timeline->clearLastFrameCallFunc();
        _timeline->clearFrameEventCallFunc();
    }
}

// Only stores its arguments. It has to come before doWidget, which uses them to find the record
// and build the picture.
void ItemWidget::setUp(int itemID, eng::ui::ImageView* placeholder, const std::string& normalImage,
                       const std::string& touchImage) {
    _itemID = itemID;
    _placeholder = placeholder;
    _normalImage = normalImage;
    _touchImage = touchImage;
}

// Gives the placeholder only while the tool is its child, so it is null before doWidget attaches
// the tool and after a screen removes it. Callers treat null as nothing to do.
eng::ui::ImageView* ItemWidget::placeholder() const {
    return (_placeholder && getParent() == _placeholder) ? _placeholder : nullptr;
}

// ---- rest state ----

void ItemWidget::setDefaultPosition(const eng::Vec2& position) {
    // doWidget takes the rest position from the placeholder when it attaches, replacing a value
    // set before that.
    _defaultPosition = position;
    if (auto* ph = placeholder()) ph->setPosition(position);
}

void ItemWidget::setDefaultZOrder(int z) {
    // Unlike position and scale, this is not overwritten by doWidget. A value set earlier is kept
    // and applied when the tool next comes to rest.
    _defaultZOrder = z;
    if (auto* ph = placeholder()) ph->setLocalZOrder(z);
}

void ItemWidget::setDefaultScale(float scale) {
    // The record's StandScale replaces this value in doWidget, so a different rest scale has to be
    // set afterwards.
    _defaultScale = scale;
    if (auto* ph = placeholder()) ph->setScale(scale);
}

// ---- set-up ----

void ItemWidget::doWidget() {
    _item = ItemList::getInstance()->getItemByID(_itemID);
    // Without a record _item stays null and the tool stays detached, so the touch steps return
    // early.
    if (!_item) {
        ENG_LOGE_AT(kLogTag, "no Item record %d", _itemID);
        return;
    }
    _defaultScale = _item->StandScale;
    _touchScale = _item->TouchScale;
    _collisionType = _item->CollisionType;
    // A repeated call refreshes the record values above but stops here, so the picture is not
    // built twice and the tool is not added to a second parent.
    if (!_placeholder || getParent()) return;

    eng::ui::ImageView* ph = _placeholder;
    _defaultPosition = ph->getPosition();
    // The picture is made first: a copy of the placeholder must not copy the tool itself.
    buildRender();

    ph->setTouchEnabled(true);
    ItemWidget* tool = this;
    // The listener belongs to the placeholder and can outlast the tool, so it looks for the tool
    // among the children first, as callOnTool does.
    ph->addTouchEventListener([ph, tool](eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
        for (eng::Node* child : ph->getChildren()) {
            if (child == tool) {
                tool->onItemTouchListener(sender, type);
                return;
            }
        }
    });
    // The placeholder's colour is kept off its children, and opacity 0 hides its own picture. The
    // node itself stays visible, so the tool inside it is still drawn.
    ph->setCascadeColorEnabled(false);
    ph->setOpacity(0);

    // Same size, zero anchor and zero position make the tool's coordinates match the
    // placeholder's, so the centre worked out in buildRender holds in both.
    setContentSize(ph->getContentSize());
    setAnchorPoint(eng::Vec2::ZERO);
    setPosition(eng::Vec2::ZERO);
    // The placeholder's opacity 0 stops here, so the render stays visible.
    setCascadeOpacityEnabled(false);
    ph->addChild(this);

    if (_render) addChild(_render);
    if (_touchLayer) addChild(_touchLayer);
}

// Chooses the picture in order: the record's animation, the record's Image, _normalImage, then a
// copy of the placeholder. An animation missing its node or timeline falls through to the image
// choices.
void ItemWidget::buildRender() {
    eng::ui::ImageView* ph = _placeholder;
    const eng::Size size = ph->getContentSize();
    const eng::Vec2 centre(size.width / 2, size.height / 2);

    if (_item->AniType != 0) {
        AniList* anis = AniList::getInstance();
        eng::Node* node = anis->getAnimationByID(_item->ArmatureID);
        eng::Timeline* timeline = node ? anis->getActionTimeByID(_item->ArmatureID, false, false) : nullptr;
        if (node && timeline) {
            timeline->setTag(kTimelineTag);
            timeline->gotoFrameAndPause(0);
            timeline->play("aniStand", true);
            node->runAction(timeline);
            node->setPosition(centre);
            // Set only when an animation was really built, so a null _timeline marks an image tool
            // in all the later checks.
            _timeline = timeline;
            _render = node;
        } else {
            ENG_LOGE_AT(kLogTag,
                        "Item %d: ArmatureID %d names no animation in config/Ani.json; the tool is shown as an image",
                        _itemID, _item->ArmatureID);
        }
    }

    if (!_render) {
        const std::string& file = !_item->Image.empty() ? _item->Image : _normalImage;
        eng::ui::ImageView* image = nullptr;
        if (!file.empty()) {
            image = eng::ui::ImageView::create(file);
        } else {
            // If the copy is not an ImageView, an empty one stands in, so _render is set whichever
            // way this branch goes.
            image = dynamic_cast<eng::ui::ImageView*>(ph->clone());
            if (!image) image = eng::ui::ImageView::create();
        }
        // A copy brings the placeholder's own state with it, so visibility, opacity, touch and
        // anchor are set afresh. Touch stays off because the placeholder handles the drag.
        image->setVisible(true);
        image->setOpacity(255);
        image->setTouchEnabled(false);
        image->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
        image->setPosition(centre);
        _render = image;
    }
    // Null for an animated tool, which makes onItemTouch and restoreItem skip their texture swaps.
    _restImage = _timeline ? nullptr : dynamic_cast<eng::ui::ImageView*>(_render);
    if (_restImage) {
        // Remembered so that restoreItem can bring this picture back after a touch image when
        // there is no normal image.
        _restImageFile = _restImage->getRenderFile();
        _restImageType = _restImage->getRenderResType();
    }

    if (_timeline) {
        AniList* anis = AniList::getInstance();
        // Tips exist only on an animated tool whose TipsArmatureID has a record. They start
        // hidden, and without a timeline they are still added, as a still picture.
        if (anis->getAniByID(_item->TipsArmatureID)) {
            eng::Node* tips = anis->getAnimationByID(_item->TipsArmatureID);
            if (tips) {
                if (eng::Timeline* tipsTimeline = anis->getActionTimeByID(_item->TipsArmatureID, true, true)) {
                    tips->runAction(tipsTimeline);
                }
                tips->setVisible(false);
                eng::Vec2 at = eng::Vec2::ZERO;
                if (eng::Node* dot = eng::ui::findNodeByName(_render, kTipsDot)) {
                    // The tips become a child of _render and need a position in its space. A
                    // direct child's position already is one; a deeper dot is converted through
                    // world space. With no dot the tips sit at the origin.
                    at = dot->getParent() == _render
                             ? dot->getPosition()
                             : _render->convertToNodeSpace(dot->getParent()->convertToWorldSpace(dot->getPosition()));
                }
                tips->setPosition(at);
                _render->addChild(tips);
                _tipsNode = tips;
            }
        }
    }

    // A tool that waits on its target needs the touch layer; an image tool does too when its
    // record asks it to wait (it then hits without an animation).
    if (_timeline || _item->TriggerType == TRIGGER_FLY_WAIT) {
        // Image tools of the other trigger types have no touch layer, which is why each later use
        // checks for null.
        _touchLayer = CTouchManager::create(this, &ItemWidget::gestureClickCallBack, &ItemWidget::gestureCallBack);
    }
}

// ---- touch ----

void ItemWidget::reset() {
    // Puts the tool at rest at once, without a flight. Stopping the placeholder's actions also
    // drops the hook calls still queued in a flight, and touch stays off until setEnabled(true).
    if (auto* ph = placeholder()) {
        ph->stopAllActions();
        ph->setTouchEnabled(false);
        ph->setPosition(_defaultPosition);
        ph->setLocalZOrder(_defaultZOrder);
        ph->setScale(_defaultScale);
        // Undoes the Hide that ends a type 0 flight and the hiding done by finishRestore.
        ph->setVisible(true);
    }
    // A tool back at rest no longer waits on a target.
    if (_touchLayer) _touchLayer->removeTouchCallback();
    hideGestureTips();
    NodeUserData::setInt1(this, 0);
    _hideAfterRestore = false;
    // With the list empty getCollideTarget gives null whatever index is left over. Targets have to
    // be added again before the next use.
    _targetWidgets.clear();
}

void ItemWidget::setEnabled(bool enabled) {
    if (auto* ph = placeholder()) ph->setTouchEnabled(enabled);
}

bool ItemWidget::isEnabled() const {
    auto* ph = placeholder();
    return ph && ph->isTouchEnabled();
}

void ItemWidget::onItemTouchListener(eng::Ref*, eng::ui::Widget::TouchEventType type) {
    using Type = eng::ui::Widget::TouchEventType;
    // The steps below run hooks that may remove the tool, so it is held until the whole touch
    // event has been handled.
    eng::RefPtr<ItemWidget> keep(this);
    // A draggable tool treats a cancelled touch like a release and goes home. One that is not
    // draggable reacts to ENDED alone, as a click.
    if (_isDraggable) {
        switch (type) {
            case Type::BEGAN: TouchBegin(); break;
            case Type::MOVED: TouchMove(); break;
            case Type::ENDED:
            case Type::CANCELED: TouchEnd(); break;
        }
    } else if (type == Type::ENDED) {
        TouchClick();
    }
}

void ItemWidget::TouchBegin() {
    auto* ph = placeholder();
    if (!ph || !_item) return;
    ph->setPosition(toParentSpace(ph, ph->getTouchBeganPosition()));
    if (_timeline) {
        _timeline->stop();
        playTimeline("aniTouch", false);
        if (_item->TriggerType == TRIGGER_RUB) {
            // aniTouch plays once and then hands over to the looping aniDraging. The callback
            // clears itself so that the end of each loop does not start the animation again.
            _timeline->setLastFrameCallFunc([this] {
                playTimeline("aniDraging", true);
                _timeline->clearLastFrameCallFunc();
            });
        }
    }
    onItemTouch();
}

void ItemWidget::TouchMove() {
    auto* ph = placeholder();
    if (!ph || !_item) return;
    const eng::Vec2 position = toParentSpace(ph, ph->getTouchMovePosition());
    ph->setPosition(position);
    onItemMove(position);
    // Tested after the placeholder has moved and the move hook has run, so the result reflects the
    // new position. The index is kept for getCollideTarget.
    _collideIndex = checkCollidWithTarget();
    if (_collideIndex == -1) return;
    switch (_item->TriggerType) {
        case TRIGGER_FLY_HIDE: playTriggerAnimation(); break;
        case TRIGGER_RUB: {
            eng::ui::Widget* target = getCollideTarget();
            // Every move event over the target costs one hit. With a tag of 3, three such moves
            // give 2, 1 and 0; the third runs the finish hook before the trigger hook, and later
            // moves skip this target.
            const int hitsLeft = target->getTag() - 1;
            target->setTag(hitsLeft);
            if (hitsLeft == 0) onFinishTriggerAnimation();
            onItemTrigger();
            break;
        }
        case TRIGGER_FLY_WAIT: playTriggerSpineAnimation(); break;
        default: break;
    }
}

void ItemWidget::TouchEnd() {
    auto* ph = placeholder();
    if (!ph || !_item) return;
    ph->setPosition(toParentSpace(ph, ph->getTouchEndPosition()));
    if (_timeline) {
        _timeline->stop();
        playTimeline("aniRelease", false);
    }
    onItemRelease(false);
}

void ItemWidget::TouchClick() { onItemClick(); }

// ---- steps ----

void ItemWidget::onItemTouch() {
    auto* ph = placeholder();
    if (!ph) return;
    playSoundEntry(1);
    // With SoundTriggerType 1, entry 2 starts at pick-up and is stopped when the tool is home.
    // With type 0, onItemTrigger plays it instead.
    if (_item->SoundTriggerType == 1 && soundEntry(2) > 0)
        SoundManage::getInstance()->playSound(soundEntry(2), true, true);
    // Ends a flight home that is still running, so it cannot pull the tool from the finger or run
    // finishRestore in the middle of a drag.
    ph->stopAllActions();
    // The held scale is reached by a 0.3 s grow from the current scale.
    ph->runAction(eng::ScaleTo::create(kScaleTime, _touchScale));
    ph->setLocalZOrder(_touchZOrder);
    if (_restImage && !_touchImage.empty()) {
        _restImage->loadTexture(_touchImage);
        _restImage->ignoreContentAdaptWithSize(true);
    }
    runHook(onItemTouchCallback);
}

void ItemWidget::onItemMove(const eng::Vec2& position) {
    if (!onItemMoveCallback) return;
    eng::RefPtr<ItemWidget> keep(this);
    MoveCallback hook = onItemMoveCallback;
    hook(position);
}

void ItemWidget::onItemTrigger() {
    if (_item && _item->SoundTriggerType == 0) playSoundEntry(2);
    runHook(onItemTriggerCallback);
}

// With keepInPlace the tool stays where it is and only the pick-up sound is stopped. Otherwise the
// flight home starts, and the release hook runs at its start, not on arrival.
void ItemWidget::onItemRelease(bool keepInPlace) {
    eng::RefPtr<ItemWidget> keep(this);
    playSoundEntry(3);
    if (keepInPlace) {
        if (_item && _item->SoundTriggerType == 1) SoundManage::getInstance()->stopSound();
    } else {
        restoreItem();
    }
    runHook(onItemReleaseCallback);
}

void ItemWidget::onFinishTriggerAnimation() { runHook(onFinishTriggerAnimationCallback); }

void ItemWidget::onItemClick() { runHook(onItemClickCallback); }

void ItemWidget::onItemHit() {
    playSoundEntry(2);
    runHook(onItemHitCallback);
}

void ItemWidget::onItemHitBegan() { runHook(onItemHitBeganCallback); }

void ItemWidget::onItemHitEnd() { runHook(onItemHitEndCallback); }

// ---- hit test ----

eng::Node* ItemWidget::toolTestNode() const {
    auto* ph = placeholder();
    if (!ph) return nullptr;
    if (_item && !_item->BlockName.empty()) {
        // The block is looked for in the animation, or under the placeholder for an image tool. If
        // BlockName is empty or not found, the whole placeholder is tested.
        eng::Node* visual = _timeline ? _render : static_cast<eng::Node*>(ph);
        if (eng::Node* block = eng::ui::findNodeByName(visual, _item->BlockName)) return block;
    }
    return ph;
}

eng::Node* ItemWidget::targetTestNode(eng::ui::Widget* target) const {
    // Only a target that contains a Panel_Block node is tested by its BlockName part; others are
    // tested as a whole.
    if (_item && !_item->BlockName.empty() && eng::ui::findNodeByName(target, kPanelBlock)) {
        return eng::ui::findNodeByName(target, _item->BlockName);  // none: the target is skipped
    }
    return target;
}

// Returns the index of the first target met, in the order they were added, or -1. With tags 0, 2
// and 1 and the tool over all three targets, the result is 1.
int ItemWidget::checkCollidWithTarget() {
    eng::Node* self = toolTestNode();
    if (!self) return -1;
    GTools* tools = GTools::getInstance();
    const eng::Rect selfRect = tools->toWorldRect(self);
    const eng::Vec2 selfPoint = tools->toWorldPoint(self);
    for (size_t i = 0; i < _targetWidgets.size(); ++i) {
        eng::ui::Widget* target = _targetWidgets[i];
        if (!target || target->getTag() < 1) continue;
        eng::Node* testNode = targetTestNode(target);
        if (!testNode) continue;
        const eng::Rect targetRect = tools->toWorldRect(testNode);
        // Type 0 needs only an overlap of the two rectangles. Other types need the tool's point
        // inside the target's rectangle, which is stricter.
        const bool met =
            _collisionType == 0 ? selfRect.intersectsRect(targetRect) : targetRect.containsPoint(selfPoint);
        if (met) return static_cast<int>(i);
    }
    return -1;
}

eng::ui::Widget* ItemWidget::getCollideTarget() const {
    if (_collideIndex < 0 || static_cast<size_t>(_collideIndex) >= _targetWidgets.size()) return nullptr;
    return _targetWidgets[static_cast<size_t>(_collideIndex)];
}

eng::ui::Widget* ItemWidget::getTargetWidget() const {
    return _targetWidgets.empty() ? nullptr : _targetWidgets.front();
}

// Adds to the list instead of replacing it, so several calls give several targets.
// changeTargetWidget is the one that replaces.
void ItemWidget::setTargetWidget(eng::ui::Widget* widget) { _targetWidgets.push_back(widget); }

void ItemWidget::changeTargetWidget(eng::ui::Widget* widget) {
    _targetWidgets.clear();
    _targetWidgets.push_back(widget);
    // The fly goes to the new widget: it is the only target now, whatever was met before.
    _collideIndex = 0;
    // Runs on the tool itself, so the stopAllActions calls, which address the placeholder, do not
    // cancel it.
    runAction(eng::Sequence::create(eng::DelayTime::create(kRetargetDelay), eng::CallFunc::create([this] {
                                        eng::RefPtr<ItemWidget> keep(this);
                                        playTriggerSpineAnimation();
                                    })));
}

// ---- flights ----

float ItemWidget::flyTime(const eng::Vec2& from, const eng::Vec2& to) { return from.distance(to) / kFlySpeed; }

eng::Vec2 ItemWidget::toPlaceholderSpace(eng::Node* target) const {
    const eng::Vec2 world = GTools::getInstance()->toWorldPoint(target);
    auto* ph = placeholder();
    return ph ? toParentSpace(ph, world) : world;
}

void ItemWidget::playTriggerAnimation() {
    auto* ph = placeholder();
    eng::ui::Widget* target = getCollideTarget();
    if (!ph || !target) return;
    // Keeps a new drag from disturbing the flight. Touch comes back on only through
    // setEnabled(true).
    ph->setTouchEnabled(false);
    eng::Vec2 destination = toPlaceholderSpace(target);
    // With a zero anchor the target's position is its corner, so half the size is added to aim at
    // the middle: a 200 by 100 target shifts the goal by (100, 50).
    if (target->getAnchorPoint() == eng::Vec2::ZERO) {
        const eng::Size size = target->getContentSize();
        destination = destination + eng::Vec2(size.width / 2, size.height / 2);
    }
    const float time = flyTime(ph->getPosition(), destination);
    // The pick-up grow must not fight the fly's scale.
    ph->stopAllActions();
    // Move and scale run together, then come the trigger hook, the pause, the hiding and the
    // finish hook. For 500 points the flight takes 0.5 s and the finish hook runs at about 0.7 s.
    ph->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(time, destination), eng::ScaleTo::create(time, target->getScaleX())),
        callOnTool(ph, this, &ItemWidget::onItemTrigger), eng::DelayTime::create(kHideDelay), eng::Hide::create(),
        callOnTool(ph, this, &ItemWidget::onFinishTriggerAnimation)));
}

void ItemWidget::playTriggerSpineAnimation() {
    eng::RefPtr<ItemWidget> keep(this);
    if (!placeholder() || !getCollideTarget()) return;
    runHook(onTriggerStartCallback);
    auto* ph = placeholder();
    eng::ui::Widget* target = getCollideTarget();
    if (!ph || !target) return;  // the hook took the tool or the target away
    ph->setTouchEnabled(false);
    const eng::Vec2 destination = toPlaceholderSpace(target);
    // Measured after the start hook, which may have moved the placeholder or the target.
    const float time = flyTime(ph->getPosition(), destination);
    ph->stopAllActions();
    ph->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(time, destination), eng::ScaleTo::create(time, target->getScaleX())),
        callOnTool(ph, this, &ItemWidget::arriveAtTarget)));
}

void ItemWidget::arriveAtTarget() {
    ENG_LOGD(kLogTag, "Action_TriggerStand=%s", "aniTriggerStand");
    if (_timeline) {
        _timeline->stop();
        playTimeline("aniTrigger", false);
    }
    // Input is accepted from here on, but the gesture callbacks ignore it while aniTrigger is
    // still playing.
    if (_touchLayer) _touchLayer->addTouchCallback();
    showGestureTips();
    if (_timeline) {
        _timeline->setLastFrameCallFunc([this] {
            showGestureTips();
            _timeline->clearLastFrameCallFunc();
        });
    }
    playSoundEntry(4);
}

// ---- taps, gestures and hits ----

void ItemWidget::gestureClickCallBack(int kind, const eng::Vec2&) {
    ENG_LOGD(kLogTag, "ClickCallBack ,nInputKind=%d", kind);
    // Blocks a new blow while an arrival or hit animation runs. GestureID 0 answers to taps here;
    // 1 and 2 answer to gestures in gestureCallBack.
    if (isTimelinePlaying() || !_item) return;
    if (_item->GestureID == 0) doGesture();
}

void ItemWidget::gestureCallBack(int kind) {
    ENG_LOGD(kLogTag, "GestureCallBack : path =%d", kind);
    if (isTimelinePlaying() || !_item) return;
    if (_item->GestureID == 1 || _item->GestureID == 2) doGesture();
}

void ItemWidget::doGesture() {
    eng::RefPtr<ItemWidget> keep(this);
    hideGestureTips();
    bool animated = false;
    if (_timeline) {
        playTimeline("aniHit", false);
        // If the timeline is not playing after the call, "aniHit" did not start, and the blow is
        // handled below without it.
        animated = _timeline->isPlaying();
    }
    if (animated) {
        // Each "OnHit" event takes one from the target's tag, so an animation with two such events
        // lands two hits.
        _timeline->setFrameEventCallFunc([this](const eng::TimelineEvent& event) {
            ENG_LOGD(kLogTag, "_actionTimeline->setFrameEventCallFunc");
            if (event.name == "OnHit") hitOnTarget();
        });
        _timeline->setLastFrameCallFunc([this] { endOfHit(); });
    }
    onItemHitBegan();
    // Without a hit animation (an image tool, or a file lacking "aniHit") the blow lands at once.
    if (!animated) {
        hitOnTarget();
        endOfHit();
    }
}

// The count drops before the hit hook runs, so the hook sees the hits that remain.
void ItemWidget::hitOnTarget() {
    eng::RefPtr<ItemWidget> keep(this);
    eng::ui::Widget* target = getCollideTarget();
    if (!target) return;
    target->setTag(target->getTag() - 1);
    onItemHit();
}

void ItemWidget::endOfHit() {
    eng::RefPtr<ItemWidget> keep(this);
    if (_timeline) {
        // Both callbacks go before another animation starts; otherwise the end of aniTriggerStand
        // or aniRelease would run endOfHit again.
        _timeline->clearFrameEventCallFunc();
        _timeline->clearLastFrameCallFunc();
    }
    onItemHitEnd();
    ENG_LOGD(kLogTag, "_actionTimeline->setLastFrameCallFunc");
    if (_timeline) playTimeline("aniTriggerStand", false);
    eng::ui::Widget* target = getCollideTarget();
    // With a tag of 2, the first blow leaves 1, so the tips return and the tool keeps waiting. The
    // second leaves 0 and falls through to the finish. A missing target counts as finished too.
    if (target && target->getTag() > 0) {
        showGestureTips();
        return;
    }
    hideGestureTips();
    if (_touchLayer) _touchLayer->removeTouchCallback();
    onFinishTriggerAnimation();
    if (_timeline) playTimeline("aniRelease", false);
    // When this is off the tool stays at the target, and the owner decides what happens next. When
    // it is on, restoreItem still does nothing if the finish hook detached the tool.
    if (_restoreAfterFinish) {
        playSoundEntry(3);
        restoreItem();
    }
}

void ItemWidget::showGestureTips() {
    if (_tipsNode) _tipsNode->setVisible(true);
}

void ItemWidget::hideGestureTips() {
    if (_tipsNode) _tipsNode->setVisible(false);
}

// ---- return home ----

void ItemWidget::restoreItem() {
    auto* ph = placeholder();
    if (!ph || !_item) return;
    if (_restImage) {
        if (!_normalImage.empty()) {
            _restImage->loadTexture(_normalImage);
            _restImage->ignoreContentAdaptWithSize(true);
        } else if (!_touchImage.empty()) {
            // No normal image to go back to: show again what the tool showed at rest.
            _restImage->loadTexture(_restImageFile, _restImageType);
            _restImage->ignoreContentAdaptWithSize(true);
        }
    }
    if (_timeline) {
        // A quick release can come before aniTouch ends. Without this, its callback would start
        // aniDraging on a tool that is going home.
        if (_item->TriggerType == TRIGGER_RUB) _timeline->clearLastFrameCallFunc();
        _timeline->stop();
        playTimeline("aniRelease", false);
    }
    ph->stopAllActions();
    // The tool flies home first and shrinks afterwards. From 400 points away that is 0.4 s plus
    // 0.3 s, so finishRestore runs after about 0.7 s.
    ph->runAction(eng::Sequence::create(
        eng::MoveTo::create(flyTime(ph->getPosition(), _defaultPosition), _defaultPosition),
        eng::ScaleTo::create(kScaleTime, _defaultScale), callOnTool(ph, this, &ItemWidget::finishRestore)));
}

void ItemWidget::finishRestore() {
    auto* ph = placeholder();
    if (!ph) return;
    ph->setPosition(_defaultPosition);
    // The z-order drops only on arrival, so the tool keeps its raised order during the flight
    // home.
    ph->setLocalZOrder(_defaultZOrder);
    ph->setScale(_defaultScale);
    if (_hideAfterRestore) {
        const float h = eng::Director::getInstance()->getWinSize().height;
        ph->setVisible(false);
        // Parks the hidden tool one window height to the left and below the origin of its parent.
        // reset brings it back.
        ph->setPosition(-h, -h);
    }
    // The sound is stopped only if entry 2 exists, the same condition under which onItemTouch
    // started it.
    if (_item && _item->SoundTriggerType == 1 && soundEntry(2) > 0) SoundManage::getInstance()->stopSound();
}

// ---- helpers ----

int ItemWidget::soundEntry(int entry) const {
    // Entries count from 1, and 0 means no sound. With SoundID {12, 0, 7}, entry 1 gives 12, entry
    // 3 gives 7, and entries 2 and 4 give 0.
    if (!_item || entry < 1 || static_cast<size_t>(entry) > _item->SoundID.size()) return 0;
    const int id = _item->SoundID[static_cast<size_t>(entry - 1)];
    return id >= 1 ? id : 0;
}

// Entry 1 is used for pick-up, 2 for a trigger or hit, 3 for release and 4 for arrival at the
// target. A missing entry is silent.
void ItemWidget::playSoundEntry(int entry) const {
    if (int id = soundEntry(entry)) SoundManage::getInstance()->playSound(id);
}

// False for an image tool, so its taps and gestures are not held back by an animation.
bool ItemWidget::isTimelinePlaying() const { return _timeline && _timeline->isPlaying(); }

void ItemWidget::playTimeline(const std::string& name, bool loop) {
    if (_timeline) _timeline->play(name, loop);
}

void ItemWidget::runHook(const ToolCallback& hook) {
    if (!hook) return;
    // The hook may drop the last other reference to the tool. This hold ends on return, so a
    // caller that goes on using the tool needs one of its own.
    eng::RefPtr<ItemWidget> keep(this);
    ToolCallback copy = hook;  // the hook may reassign itself
    copy(this);
}
