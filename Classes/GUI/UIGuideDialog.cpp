/*
 * Runs a tutorial step as a small state machine over _items and _step. next() advances and starts
 * the item's delay, showStepItem() then presents the item, and a tap, a screen's call or a
 * notification leads to next() again. _busy covers the delay, _textLock the first moment of a
 * text, and _showGeneration makes outdated delayed callbacks harmless. Targets are registered
 * separately through setGuideRect() and may arrive before or after their item is shown. Each way
 * of stopping goes through switchOff().
 */
#include "GUI/UIGuideDialog.h"

#include <cmath>

#include "Core/GTools.h"
#include "Core/GuideManager.h"
#include "Core/JorSDK.h"
#include "Core/SoundManage.h"
#include "Entity/GuideItem.h"
#include "GUI/WidgetTools.h"
#include "engine/2d/ClippingNode.h"
#include "engine/2d/Layer.h"
#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Widget.h"

namespace {

constexpr const char* kLogTag = "UIGuideDialog";
constexpr const char* kNotifyNextGuide = "ENotify_NextGuide";
constexpr const char* kNotifyGuideEvent = "ENotify_Guide_Event";

eng::Vec2 centreOf(const eng::Rect& r) { return eng::Vec2(r.getMidX(), r.getMidY()); }

bool isZero(const eng::Rect& r) { return r.equals(eng::Rect::ZERO); }

// A world point in the space of `node`'s parent (where its position lives).
eng::Vec2 toParentSpace(eng::Node* node, const eng::Vec2& world) {
    // A node's position is relative to its parent, so world points must be converted there and not
    // into the node's own space. Without a parent the world point is used as it is.
    eng::Node* parent = node->getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

}  // namespace

UIGuideDialog* UIGuideDialog::create() {
    auto* dialog = new (std::nothrow) UIGuideDialog();
    if (dialog && dialog->init()) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

UIGuideDialog::UIGuideDialog() : Form(WINDOW_ID_UI_GUIDE_DIALOG) {
    _backKeyEnabled = false;
    JorSDK::getInstance()->hideBannerAD();
    // The callback captures this, so the destructor has to remove the observer; a later
    // notification would otherwise reach a destroyed runner.
    eng::NotificationCenter::getInstance()->addObserver(this, kNotifyNextGuide, [this](eng::Ref* obj) { next(obj); });
}

UIGuideDialog::~UIGuideDialog() { eng::NotificationCenter::getInstance()->removeObserver(this, kNotifyNextGuide); }

bool UIGuideDialog::init() {
    if (!Form::init()) return false;
    createUI();
    JorSDK::getInstance()->hideBannerAD();
    return true;
}

void UIGuideDialog::createUI() {
    _root = eng::LayoutReader::createNode(kLayoutFile);
    if (_root) {
        addChild(_root);
    } else {
        ENG_LOGE_AT(kLogTag, "cannot load %s: the tutorial runs without showing anything", kLayoutFile);
    }
    auto need = [this](const char* name) {
        eng::ui::Widget* w = gui::seek(_root, name);
        // Without a layout every lookup would fail, so the single load error above stands for them
        // all.
        if (!w && _root) ENG_LOGW(kLogTag, "%s: no widget \"%s\"", kLayoutFile, name);
        return w;
    };
    _panelGame = need("Panel_Game");
    _panelTouch = need("Panel_Touch");
    _panelHand = need("Panel_Hand");
    _board = need("Img_Guide_Board");
    _label = need("Label_Content");
    _skip = gui::seek(_root, "Img_Skip");  // optional
    eng::ui::Widget* block = need("Panel_Block");

    if (_panelGame) _panelGame->setTouchEnabled(false);
    if (_panelTouch) {
        _panelTouch->setLocalZOrder(10);
        _panelTouch->setTouchEnabled(false);
    }
    // The listener sits on Panel_Touch (top-most in the layout); without it, on the runner.
    _touchListener = eng::EventListenerTouchOneByOne::create();
    // Swallowing applies only to touches that onTouchBegan() claims by returning true; the rest
    // travel on to the screens below.
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    _touchListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _touchListener, _panelTouch ? static_cast<eng::Node*>(_panelTouch) : this);

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    if (_board) {
        _board->setPositionX(win.width / 2);
        _board->setTouchEnabled(false);
        GTools::getInstance()->setWidgetZOrder(_board, "Panel_Mask", -1);
    }
    if (_label) _label->setTouchEnabled(false);
    if (_skip) {
        _skip->runAction(eng::RepeatForever::create(eng::JumpBy::create(0.5f, eng::Vec2(0, 0), 20, 1)));
        _skip->setVisible(false);
    }

    // The mask covers everything but its stencil, the hole over the current target. Its layer is
    // transparent: any dimming is the layout's.
    _mask = eng::ClippingNode::create();
    // Inverted, the mask draws its content outside the stencil and leaves the stencil's area open.
    _mask->setInverted(true);
    _mask->setAlphaThreshold(0);
    _mask->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 0)));
    if (_panelGame) {
        _panelGame->addChild(_mask, 1);
    } else {
        addChild(_mask, 1);
    }
    // Detaching the panel from the layout can drop its last reference. This one bridges the gap
    // until setStencil() has taken the node, after which _panelBlock is a plain pointer that
    // relies on the mask. Without the panel an empty node serves as the hole.
    eng::RefPtr<eng::Node> hole(block ? static_cast<eng::Node*>(block) : eng::Node::create());
    hole->removeFromParentAndCleanup(false);
    hole->setPosition(win.width / 2, win.height / 2);
    _mask->setStencil(hole.get());
    _panelBlock = hole.get();

    hideGuide();
}

void UIGuideDialog::startGameGuide(int step) {
    _items = GuideManager::getInstance()->getGuideListByStepID(step);
    // One before the first item, because next() increments before it reads.
    _step = -1;
    _currentRect = eng::Rect::ZERO;
    _busy = false;
    _textLock = false;
    _enabled = true;
    ++_showGeneration;  // a delay of an earlier step shows nothing now
    showRunning(true);
    // With _step at -1 no item is current, so this only stores an empty target under id 0 and
    // shows nothing.
    setGuideRect(GameGuideStruct{});
    next(nullptr);
}

void UIGuideDialog::next(eng::Ref* /*obj*/) {
    // Notifications can arrive at any time; while the runner is off they must not move _step.
    if (!_enabled) return;
    ++_step;
    hideGuide();
    // From here until showStepItem() runs, onTouchBegan() swallows every touch, so the player
    // cannot act between two items.
    _busy = true;

    if (stepInside()) {
        // Only the latest delay counts: a next() during a pending delay replaces it instead of
        // showing the item twice (an event item would post twice).
        const unsigned generation = ++_showGeneration;
        const float delay = _items[_step]->getDelayNextTime();
        delayExecute(this, delay, [this, generation] {
            if (generation == _showGeneration && _enabled) showStepItem();
        });
        return;
    }

    // Reached once _step has run past the last item, or at once for an empty list. The finished
    // step is looked up through its last item; with no items there is nothing to save and the
    // runner just switches off.
    if (!_items.empty()) {
        GuideManager* guides = GuideManager::getInstance();
        GuideStep* done = guides->getGuideStepByID(_items.back()->getItemClass());
        if (done) {
            // Saved before the following step is loaded, so this step counts as finished even if
            // the next one is broken off.
            if (done->getIsAutoFinishStep()) guides->finishGuideStep(done->getItemID());
            if (done->getContinueShowStep() > 0) {
                _step = -1;
                _items = guides->getGuideListByStepID(done->getNextStep());
                // Restarts with the new list: _step goes from -1 to 0. If that list is empty, the
                // nested call finds no item and switches the runner off.
                next(nullptr);
                return;
            }
        }
    }
    switchOff();
}

void UIGuideDialog::switchOff() {
    // Makes pending item delays and target timeouts stale, since both compare the generation they
    // captured. _items and _step are left as they are, so getGuideStepItem() can still return an
    // item while the runner is off.
    ++_showGeneration;
    _busy = false;
    hideGuide();
    _enabled = false;
    showRunning(false);
}

void UIGuideDialog::showRunning(bool on) {
    if (_mask) _mask->setVisible(on);
    if (_skip) _skip->setVisible(on);
}

void UIGuideDialog::giveUpUnregisteredTarget(unsigned generation) {
    // A next(), a new start or a stop since the wait began has changed the generation, so an old
    // timer cannot switch off a later item.
    if (generation != _showGeneration || !_enabled || !stepInside()) return;
    GuideItem* item = _items[_step];
    // A target registered during the wait, with width and height above zero, lets the tutorial go
    // on.
    if (item->getGuideType() != GUIDE_TYPE_HAND || hasUsableTarget(item->getItemID())) return;
    ENG_LOGW(kLogTag,
             "guide item %d (step %d): no screen registered a touchable target within %g s; tutorial off until the "
             "next visit",
             item->getItemID(), item->getItemClass(), kTargetWaitSeconds);
    switchOff();
}

void UIGuideDialog::showStepItem() {
    // Cleared before the item is presented: if an event's receiver calls next() straight away, the
    // _busy it sets must not be overwritten here.
    _busy = false;
    if (!stepInside()) return;
    GuideItem* item = _items[_step];
    switch (item->getGuideType()) {
        case GUIDE_TYPE_PAUSE:
            if (_board) _board->setVisible(false);
            break;
        case GUIDE_TYPE_TEXT: showText(item); break;
        case GUIDE_TYPE_HAND: showGuideWithRect(); break;
        case GUIDE_TYPE_EVENT:
            if (item->getEventID() > 0) {
                eng::NotificationCenter::getInstance()->postNotification(kNotifyGuideEvent,
                                                                         eng::Integer::create(item->getEventID()));
            }
            break;
        default: break;
    }
}

void UIGuideDialog::showText(GuideItem* item) {
    ENG_LOGD(kLogTag, "---------------_step=%d   ", _step);
    if (_board) _board->setVisible(true);
    gui::setText(_label, item->getGuideText());
    _textLock = true;
    // A plain action on the label: the label stays untouchable.
    eng::Node* lockHolder = _label ? static_cast<eng::Node*>(_label) : this;
    // Drops the unlock of an earlier text. With texts at 0 s and 0.2 s, the old action would
    // release the lock at 0.3 s, only 0.1 s after the second appeared.
    if (_label) _label->stopAllActions();
    lockHolder->runAction(eng::Sequence::create(eng::DelayTime::create(kTextLockSeconds),
                                                eng::CallFunc::create([this] { _textLock = false; })));
    if (item->getSoundID() > 0) SoundManage::getInstance()->playSound(item->getSoundID(), false, false);
}

void UIGuideDialog::showGuideWithRect() {
    if (!stepInside()) return;
    const int id = _items[_step]->getItemID();
    // Starts the timeout but still goes on: with an empty rectangle the hand stays hidden and
    // every touch is swallowed until setGuideRect() calls this method again.
    if (!hasUsableTarget(id)) {
        const unsigned generation = _showGeneration;
        runAction(
            eng::Sequence::create(eng::DelayTime::create(kTargetWaitSeconds),
                                  eng::CallFunc::create([this, generation] { giveUpUnregisteredTarget(generation); })));
    }
    const GameGuideStruct target = getStepRect(id);
    _currentRect = target.targetRect;

    if (_board) _board->setVisible(false);
    if (_panelBlock) {
        _panelBlock->setContentSize(_currentRect.size);
        // The rectangle is in world coordinates while the stencil's position is in the mask's
        // space.
        _panelBlock->setPosition(_mask ? _mask->convertToNodeSpace(_currentRect.origin) : _currentRect.origin);
    }
    if (!_panelHand) return;

    const eng::Vec2 from = toParentSpace(_panelHand, centreOf(_currentRect));
    _panelHand->setPosition(from);
    // This method can run more than once for the same item, so the previous slide and timeline
    // have to go before new ones start.
    _panelHand->stopAllActions();
    eng::Timeline* timeline = eng::LayoutReader::createTimeline(kLayoutFile);
    if (timeline) _panelHand->runAction(timeline);
    // No slide rectangle means a tap prompt, which stays in place; otherwise the hand travels
    // between the two centres.
    if (isZero(target.slideToRect)) {
        if (timeline) timeline->play("animation0", true);
    } else {
        if (timeline) timeline->play("animation1", true);
        const eng::Vec2 to = toParentSpace(_panelHand, centreOf(target.slideToRect));
        // Dividing by the speed keeps the pace equal for any distance: 200 points at 400 a second
        // take 0.5 s.
        const float seconds = from.distance(to) / kSlideSpeed;
        // Place puts the hand back at the start of each round, so it moves in one direction only.
        _panelHand->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::Place::create(from), eng::MoveTo::create(seconds, to))));
    }
    _panelHand->setVisible(!isZero(_currentRect));
}

void UIGuideDialog::hideGuide() {
    // An empty rectangle also closes the touch gate: onTouchBegan() lets nothing through for a
    // target item while it is zero.
    _currentRect = eng::Rect::ZERO;
    if (_panelBlock) {
        _panelBlock->setContentSize(eng::Size(0, 0));
        _panelBlock->setPosition(eng::Vec2(0, 0));
    }
    if (_panelHand) _panelHand->setVisible(false);
    if (_board) _board->setVisible(false);
    gui::setText(_label, "");
}

void UIGuideDialog::setGuideRect(const GameGuideStruct& target) {
    _targets.emplace(target.guideItemID, target);  // the first registration of an id wins
    // A repeated registration also refreshes the display, but from the stored first rectangle, not
    // from the one passed in.
    if (stepInside() && _items[_step]->getItemID() == target.guideItemID) showGuideWithRect();
}

bool UIGuideDialog::hasUsableTarget(int guideItemID) const {
    // Stricter than getStepRect(): an entry without area exists there but does not count here.
    auto it = _targets.find(guideItemID);
    return it != _targets.end() && it->second.targetRect.size.width > 0 && it->second.targetRect.size.height > 0;
}

GameGuideStruct UIGuideDialog::getStepRect(int guideItemID) const {
    auto it = _targets.find(guideItemID);
    if (it != _targets.end()) return it->second;
    ENG_LOGD(kLogTag, "2342342");
    return GameGuideStruct{};
}

GuideItem* UIGuideDialog::getGuideStepItem() const { return stepInside() ? _items[_step] : nullptr; }

void UIGuideDialog::finishGuide() { switchOff(); }

void UIGuideDialog::disableGuide() { switchOff(); }

void UIGuideDialog::enableGuide() {
    // Without items the runner swallows every touch until a step starts or it is switched off. A
    // delay still pending finds no current item and only clears _busy.
    _items.clear();
    _step = -1;
    _enabled = true;
    showRunning(true);
    setGuideRect(GameGuideStruct{});
}

bool UIGuideDialog::onTouchBegan(eng::Touch* touch, eng::Event* /*event*/) {
    // True claims and swallows the touch, false lets it pass. The order matters: the delay blocks
    // everything, a stopped runner nothing, and only then does the item's type decide.
    if (_busy) return true;
    if (!_enabled) return false;
    if (!stepInside()) return true;
    switch (_items[_step]->getGuideType()) {
        case GUIDE_TYPE_PAUSE:
        case GUIDE_TYPE_TEXT: return true;
        case GUIDE_TYPE_HAND:
            // Nothing is touchable until the screen has registered the target.
            return isZero(_currentRect) || !_currentRect.containsPoint(touch->getLocation());
        default: return false;
    }
}

void UIGuideDialog::onTouchEnded(eng::Touch* /*touch*/, eng::Event* /*event*/) {
    // Arrives only for touches claimed at their start. A tap during the text lock is ignored but
    // stays swallowed, so the player has to tap again.
    if (!_enabled || _busy || !stepInside() || _textLock) return;
    if (_items[_step]->getGuideType() != GUIDE_TYPE_TEXT) return;
    next(nullptr);
}
