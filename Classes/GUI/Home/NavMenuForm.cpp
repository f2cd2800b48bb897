/*
 * Builds and drives the navigation bar of the care hub: module tabs, status boards, coin count,
 * home button, gift bubble and video buttons. The bar is built once from a layout file, and a
 * widget the layout lacks leaves a null pointer that later code tests before use. Taps run a short
 * moment after release: a tab tap selects the module here and then asks the owning hub to show it.
 * Other parts reach the bar through notifications, observed between onEnter and onExit. A named
 * layer put up during the experience fly-in doubles as the flag that refuses tab changes and
 * leaving.
 */
#include "GUI/Home/NavMenuForm.h"

#include <cmath>
#include <limits>
#include <new>

#include "Core/GTools.h"
#include "Core/JorSDK.h"
#include "Core/JorUtils.h"
#include "Core/NodeUserData.h"
#include "Core/SaveManage.h"
#include "Core/SoundManage.h"
#include "Core/TaskTips.h"
#include "Entity/EquipItem.h"
#include "Entity/FoodItem.h"
#include "Entity/HorseData.h"
#include "Entity/HorseItem.h"
#include "Entity/ItemList.h"
#include "Entity/MapItem.h"
#include "Entity/Player.h"
#include "Entity/RoleLvItem.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Home/GameLoadingScene.h"
#include "GUI/Home/ModuleID.h"
#include "GUI/Home/NavSeams.h"
#include "GUI/UIGuideDialog.h"
#include "GUI/UIGuideForm.h"
#include "GUI/UIManager.h"
#include "GUI/WidgetTools.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

using eng::CallFunc;
using eng::DelayTime;
using eng::RepeatForever;
using eng::Sequence;
using eng::ui::Widget;

namespace {

const char* const kLogTag = "NavMenuForm";

// The four notifications the bar observes. Two of them are also posted here: the refresh when a
// fly-in ends and the go-back when the home button is released.
const char* const kNotifyRefresh = "ENotify_Refresh";
const char* const kNotifyPlayAddExps = "ENotify_PlayAddExpsAni";
const char* const kNotifyGoBackMenu = "ENotify_Finish_GoBackMenu";
const char* const kNotifyDialogTip = "ENotify_Dialog_Tip";

constexpr int kLeaveMessageID = 10;
// The lock must outlast the action delay, or a second tap could queue the same action again:
// release at 0 s, action at 0.2 s, button usable again at 0.5 s.
constexpr float kButtonLockSeconds = 0.5f;
constexpr float kButtonActionDelay = 0.2f;

// Pictures that fly across the screen in addGameExps: the first for experience, the other three
// for the value that the care raised.
const char* const kExpIcon = "imgs/Common/ui_jingyan_01.png";
const char* const kPowerIcon = "imgs/Common/ui_xin.png";
const char* const kCleaningIcon = "imgs/Common/ui_cleaning_icon.png";
const char* const kHealthIcon = "imgs/Common/ui_health_icon.png";
const char* const kFlyInFont = "fonts/ARLRDBD.TTF";

// The name of a fly-in's blocking layer on the hub: while one is there, leaving is blocked.
const char* const kFlyInLayerName = "Layer_ExpsFlyIn";

const char* const kBubbleSkeleton = "skeleton/ui/ui.json";
const char* const kBubbleAtlas = "skeleton/ui/ui.atlas";
// Name of the animation event that makes a gift bubble tappable; see checkGiftBubble.
const char* const kBubbleEvent = "event";
const char* const kMoreGameEffect = "ui/Effect_CircleParticle.csb";

// Guide items whose target is a tab, by tab tag (1..5); the horses tab registers none.
struct TabGuideTargets {
    int tag;
    // A tab has up to two guide items; 0 fills an unused slot and is skipped on registration.
    int ids[2];
};
// Matched by tag, not by position, so the order of the rows does not matter. The equipment tab is
// the target of two guide items, 3002 and 8005.
const TabGuideTargets kTabGuides[] = {
    {MODULE_ID_FOODS, {2002, 0}},    {MODULE_ID_EQUIP, {3002, 8005}}, {MODULE_ID_RACE, {4002, 0}},
    {MODULE_ID_CLEANING, {3005, 0}}, {MODULE_ID_HEALTH, {3008, 0}},
};

// Percent of `value` out of `whole`; a whole of 0 or less reads as an empty bar.
float percentOf(int value, int whole) {
    // Guards the division below, for example when a level row asks for 0 experience.
    if (whole <= 0) return 0.f;
    // Computed in double so that large ints keep their precision. 30 out of 120 gives 25; a value
    // above the whole gives more than 100, as nothing is clamped here.
    return static_cast<float>(static_cast<double>(value) / static_cast<double>(whole) * 100.0);
}

// A number read from outside cut to an int; what cannot be one reads as 0.
int toIntSafe(double v) {
    // Casting NaN, an infinity or an out-of-range double to int is undefined behaviour, so these
    // cases are settled before the cast. 3e9 becomes the largest int, 2.7 becomes 2 and -2.7
    // becomes -2.
    if (!std::isfinite(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// A missing guide dialog counts as no tutorial running.
bool guideRunning() {
    UIGuideDialog* guide = gui::guideDialog();
    return guide && guide->isGuideEnable();
}

void setBoardVisible(Widget* board, bool visible) {
    if (board) board->setVisible(visible);
}

// Works for lists of pointers to items that have getItemKey(). It stops at the first item with a
// pending tip; null entries are passed over and an empty list gives false.
template <class List>
bool anyTip(TaskTips* tips, const List& list) {
    for (auto* item : list) {
        if (item && tips->hasTaskTips(item->getItemKey())) return true;
    }
    return false;
}

}  // namespace

// Two-step construction: a bar whose init fails is deleted and null comes back. A good one is
// autoreleased, so the caller has to add it to a parent or retain it to keep it.
NavMenuForm* NavMenuForm::create() {
    auto* bar = new (std::nothrow) NavMenuForm();
    if (!bar) return nullptr;
    if (!bar->init()) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

NavMenuForm::NavMenuForm() : Form(WINDOW_ID_NAV_MENU_FORM) {
    _backKeyEnabled = false;
    _unlockTipsEnabled = true;
}

// The observers capture a raw this, so none may outlive the bar, even if onExit did not run.
NavMenuForm::~NavMenuForm() { eng::NotificationCenter::getInstance()->removeAllObservers(this); }

bool NavMenuForm::init() {
    if (!Form::init()) return false;
    // createUI reports nothing back: a layout that cannot be loaded still gives a valid but empty
    // bar.
    createUI();
    return true;
}

// The handlers are in place before the base class enters, and onExit takes the same four away
// again. Any observer added here needs its counterpart there.
void NavMenuForm::onEnter() {
    eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
    nc->addObserver(this, kNotifyRefresh, [this](eng::Ref* obj) { refresh(obj); });
    nc->addObserver(this, kNotifyPlayAddExps, [this](eng::Ref* obj) { playAddExpsAnimation(obj); });
    nc->addObserver(this, kNotifyGoBackMenu, [this](eng::Ref* obj) { goBackFrom(obj); });
    nc->addObserver(this, kNotifyDialogTip, [this](eng::Ref* obj) { showTipDialog(obj); });
    _observing = true;
    Form::onEnter();
}

void NavMenuForm::onExit() {
    // The flag ties the removal to a preceding onEnter and makes a repeated exit skip it.
    if (_observing) {
        eng::NotificationCenter* nc = eng::NotificationCenter::getInstance();
        nc->removeObserver(this, kNotifyRefresh);
        nc->removeObserver(this, kNotifyPlayAddExps);
        nc->removeObserver(this, kNotifyGoBackMenu);
        nc->removeObserver(this, kNotifyDialogTip);
        _observing = false;
    }
    Form::onExit();
}

// ---- building ----

Widget* NavMenuForm::findWidget(const std::string& name, eng::Node* parent) {
    // A null parent widens the search to the whole layout. Callers that want a widget of one
    // particular board therefore check the board first.
    eng::Node* where = parent ? parent : _root;
    Widget* w = gui::seek(where, name);
    // Without a root each lookup would fail, and createUI has already logged that, so only a gap
    // in a loaded layout is reported.
    if (!w && _root)
        ENG_LOGW(kLogTag, "'%s' has no widget '%s'; that part of the bar is left out", kLayoutFile, name.c_str());
    return w;
}

// Keeps the node's present position as text in its user data, from where recordedPosition reads it
// back. Call it before anything moves the node, since a later call overwrites the stored place.
void NavMenuForm::recordPosition(eng::Node* node) {
    if (node) NodeUserData::setText(node, jor::JorUtils::pointToString(node->getPosition()));
}

// A null node gives the zero vector, so callers may pass a board that the layout lacks.
eng::Vec2 NavMenuForm::recordedPosition(eng::Node* node) const {
    return node ? jor::JorUtils::toPoint(NodeUserData::getText(node)) : eng::Vec2();
}

// The order of the steps matters. Board positions are recorded before a selection can move the
// boards, the tabs are collected before one is highlighted, and refresh comes last because it
// fills the widgets found above.
void NavMenuForm::createUI() {
    GTools* tools = GTools::getInstance();

    // 1. The layout.
    _root = eng::LayoutReader::createNode(kLayoutFile);
    if (!_root) {
        ENG_LOGE(kLogTag, "'%s' could not be loaded; the navigation bar stays empty", kLayoutFile);
        return;
    }
    addChild(_root);
    tools->setWidgetZOrder(_root, "Img_Bg", 0);
    tools->setWidgetZOrder(_root, "Panel_Game", 10);
    tools->setWidgetZOrder(_root, "Panel_UI", 99);
    hideSubWidgetByName(_root, "Panel_3");

    // 2. The user-info button.
    _userInfo = findWidget("Panel_UserInfo");
    if (_userInfo) {
        // Unlike the other buttons this one opens its pop-up at once on release, without the
        // action delay.
        _userInfo->addTouchEventListener([this](eng::Ref*, Widget::TouchEventType type) {
            if (type != Widget::TouchEventType::ENDED) return;
            delayEnableWidget(_userInfo, kButtonLockSeconds);
            SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
            showUserInfoBoard(nullptr);
        });
        tools->autoLayoutNode(_userInfo, LAYOUT_TOP, LAYOUT_LEFT);
    }

    // 3. The status boards.
    _lvBoard = findWidget("Img_Lv_Board");
    // The children are looked up only when the board exists, because a null parent would search
    // the whole layout. A child of another widget type casts to null, and refresh then leaves it
    // out.
    if (_lvBoard) {
        _lvText = dynamic_cast<eng::ui::Text*>(findWidget("Text_Lv", _lvBoard));
        _lvBar = dynamic_cast<eng::ui::LoadingBar*>(findWidget("LoadingBar_LV", _lvBoard));
        _lvProgress = dynamic_cast<eng::ui::Text*>(findWidget("Text_Lv_Progress", _lvBoard));
    }
    _powerBoard = findWidget("Img_Power_Board");
    if (_powerBoard) {
        _powerBar = dynamic_cast<eng::ui::LoadingBar*>(findWidget("LoadingBar_Power", _powerBoard));
        _powerProgress = dynamic_cast<eng::ui::Text*>(findWidget("Text_Power_Progress", _powerBoard));
    }
    _cleaningBoard = findWidget("Img_Cleaning_Board");
    if (_cleaningBoard) {
        _cleaningBar = dynamic_cast<eng::ui::LoadingBar*>(findWidget("LoadingBar_Cleaning", _cleaningBoard));
        _cleaningProgress = dynamic_cast<eng::ui::Text*>(findWidget("Text_Cleaning_Progress", _cleaningBoard));
    }
    _healthBoard = findWidget("Img_Health_Board");
    if (_healthBoard) {
        _healthBar = dynamic_cast<eng::ui::LoadingBar*>(findWidget("LoadingBar_Health", _healthBoard));
        _healthProgress = dynamic_cast<eng::ui::Text*>(findWidget("Text_Health_Progress", _healthBoard));
    }
    // These are the boards' home places. setSelectedModle moves the cleaning and health boards
    // between their own place and that of the power board, so all of this must be stored before
    // the first selection.
    recordPosition(_lvBoard);
    recordPosition(_powerBoard);
    recordPosition(_cleaningBoard);
    recordPosition(_healthBoard);

    // 4. The tab strip.
    _navPanel = findWidget("Panel_Nav");
    if (_navPanel) tools->autoLayoutNode(_navPanel, LAYOUT_TOP, LAYOUT_CENTER_X);
    for (int n = 1; n <= kTabCount; ++n) {
        Widget* tab = findWidget(gui::format("Img_Nav_%d", n), _navPanel);
        if (!tab) continue;
        tab->setTouchEnabled(true);
        // Widget names count from 1 and tags from 0, so a tag equals the module number: Img_Nav_5
        // gets tag 4, cleaning. A missing tab is skipped and shifts the later ones in _navTabs,
        // which is why the code identifies tabs by tag and not by index.
        tab->setTag(n - 1);
        tab->addTouchEventListener(
            [this, tab](eng::Ref*, Widget::TouchEventType type) { onTabTouched(tab, static_cast<int>(type)); });
        _navTabs.push_back(tab);
        hideSubWidgetByName(tab, "Img_RedDot");
        // Needs the tag set above, and the strip already laid out, because the tab's rectangle on
        // screen is taken at this moment.
        registerGuideTargets(tab);
    }

    // 5. No selection yet: changes nothing.
    setSelectedModle(_selectedTag);

    // 6. The coin board.
    _coinBoard = findWidget("Img_Coin_Board");
    if (_coinBoard) {
        _coinText = dynamic_cast<eng::ui::Text*>(findWidget("Text_Coin", _coinBoard));
        tools->autoLayoutNode(_coinBoard, LAYOUT_RIGHT, LAYOUT_TOP);
    }

    // 7. The home button.
    _home = findWidget("Img_Home");
    if (_home) {
        _home->setTouchEnabled(true);
        _home->addTouchEventListener(
            [this](eng::Ref*, Widget::TouchEventType type) { onHomeTouched(_home, static_cast<int>(type)); });
    }

    // 8. Gift panel and video buttons.
    setupGiftPanel();

    // 9. Tab 0 and the numbers.
    setSelectedModle(MODULE_ID_HORSE);
    // The bar would otherwise show the layout's placeholder numbers until the first refresh
    // notification.
    refresh(nullptr);
}

// Tells the tutorial where on screen this tab is, once for each guide item in kTabGuides that
// points at it. Tag 2 registers 3002 and 8005, while tag 0 matches no row and registers nothing.
void NavMenuForm::registerGuideTargets(Widget* tab) {
    UIGuideDialog* guide = gui::guideDialog();
    if (!guide) return;
    for (const TabGuideTargets& entry : kTabGuides) {
        if (entry.tag != tab->getTag()) continue;
        for (int id : entry.ids) {
            if (id <= 0) continue;
            GameGuideStruct target;
            target.guideItemID = id;
            target.guideItem = ItemList::getInstance()->getGuideItemByID(id);
            // A snapshot in world coordinates: if the tab moves later, the tutorial keeps pointing
            // at the old place until it is registered again.
            target.targetRect = GTools::getInstance()->toWorldRect(tab);
            target.slideToRect = eng::Rect();
            guide->setGuideRect(target);
        }
    }
}

void NavMenuForm::setupGiftPanel() {
    GTools* tools = GTools::getInstance();

    _adLayout = findWidget("Panel_AdLayout");
    // The place that showAdPanelWith returns the panel to in mode 0.
    recordPosition(_adLayout);
    _adBlock = findWidget("Panel_AdBlock", _adLayout);
    if (_adBlock) {
        // The tag holds the kind of bubble on show, 0 for the video offer and 1 for the mini game,
        // and onAdBlockTouched chooses by it.
        _adBlock->setTag(0);
        if (auto* panel = dynamic_cast<eng::ui::Layout*>(_adBlock)) panel->setBackGroundColorOpacity(0);
        _adBlock->addTouchEventListener(
            [this](eng::Ref*, Widget::TouchEventType type) { onAdBlockTouched(static_cast<int>(type)); });
    }

    _miniGame = findWidget("Img_MiniGame", _adLayout);
    attachStandardButton(_miniGame, [this] { playHubMiniGame(); });

    _moreGame = findWidget("Img_MoreGame", _adLayout);
    if (_moreGame) {
        if (eng::Node* effect = eng::LayoutReader::createNode(kMoreGameEffect)) {
            const eng::Size& size = _moreGame->getContentSize();
            effect->setPosition(size.width / 2, size.height / 2);
            _moreGame->addChild(effect);
            // The effect is only a still picture without its timeline, so the timeline is loaded
            // separately and looped from frame 0.
            if (eng::Timeline* timeline = eng::LayoutReader::createTimeline(kMoreGameEffect)) {
                effect->runAction(timeline);
                timeline->gotoFrameAndPause(0);
                timeline->play("animation0", true);
            }
        }
    }
    attachStandardButton(_moreGame, nullptr);

    _giftBox = findWidget("Img_Giftbox", _adLayout);
    if (_giftBox) _giftBox->setTouchEnabled(true);
    attachStandardButton(_giftBox, nullptr);

    // A marker for a second place of the gift panel, used by showAdPanelWith in mode 1.
    _adPos2 = findWidget("Img_AdPos2");
    if (_adPos2) tools->autoLayoutNode(_adPos2, LAYOUT_RIGHT);

    _videoAd = findWidget("Img_VideoAd");
    if (_videoAd) {
        tools->autoLayoutNode(_videoAd, LAYOUT_RIGHT);
        // Recorded after the automatic layout, so the stored place is the adjusted one and not the
        // one from the file.
        recordPosition(_videoAd);
    }
    // Starting a video also starts the polling that later brings up the reward button.
    attachStandardButton(_videoAd, [this] {
        JorSDK* sdk = JorSDK::getInstance();
        sdk->playVideo();
        playVideoAvailableCheck();
        sdk->showUmEvent("UMEVENT_GIFT");
    });

    _videoReward = findWidget("Img_VideoReward");
    if (_videoReward) {
        // Hidden until playVideoAvailableCheck finds that a video can be played.
        _videoReward->setVisible(false);
        ButtonBreathAction(_videoReward);
        // The press effect stops every action of the button; breathing resumes after it, beside
        // the touch lock that the release started (ButtonBreathAction would stop that too).
        Widget* reward = _videoReward;
        attachStandardButton(
            _videoReward,
            [this] {
                // Polling restarts only after a watched video; when the offer is closed without
                // watching, the reward button stays as it is.
                openVideoRewardOffer([this](bool watched) {
                    if (watched) playVideoAvailableCheck();
                });
            },
            [reward] {
                reward->runAction(RepeatForever::create(
                    Sequence::create(eng::ScaleTo::create(1.f, 1.1f), eng::ScaleTo::create(1.f, 1.f))));
            });
    }
}

// Common behaviour of the picture buttons: effect and sound on press, touch lock and delayed
// action on release. A touch that is cancelled runs no action. A null button is ignored, so
// callers can pass a lookup result unchecked.
void NavMenuForm::attachStandardButton(Widget* button, std::function<void()> action, std::function<void()> afterPress) {
    if (!button) return;
    button->addTouchEventListener([this, button, action, afterPress](eng::Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::BEGAN) {
            ButtonAction(button, afterPress);
            SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
        } else if (type == Widget::TouchEventType::ENDED) {
            delayEnableWidget(button, kButtonLockSeconds);
            delayExecute(this, kButtonActionDelay, action);
        }
    });
}

// ---- selection and boards ----

void NavMenuForm::setSelectedModle(int moduleId) {
    // Only the highlight depends on a change of selection. The boards below are set on each call,
    // so selecting the same module again puts them right.
    if (moduleId != _selectedTag) {
        _selectedTag = moduleId;
        for (Widget* tab : _navTabs) {
            if (tab->getTag() == _selectedTag) {
                showSubWidgetByName(tab, "Img_Seleced");
            } else {
                hideSubWidgetByName(tab, "Img_Seleced");
            }
        }
    }
    // With no module selected yet the tag is -1, and the boards stay as the layout has them.
    if (!isValidModuleID(_selectedTag)) return;

    setBoardVisible(_lvBoard, true);
    switch (_selectedTag) {
        case MODULE_ID_RACE:
            setBoardVisible(_powerBoard, true);
            setBoardVisible(_cleaningBoard, true);
            setBoardVisible(_healthBoard, true);
            // An earlier visit to cleaning or health may have left a board on the power board's
            // place, so both go back to their own before all three stand side by side.
            if (_cleaningBoard) _cleaningBoard->setPosition(recordedPosition(_cleaningBoard));
            if (_healthBoard) _healthBoard->setPosition(recordedPosition(_healthBoard));
            break;
        case MODULE_ID_CLEANING:
            setBoardVisible(_powerBoard, false);
            setBoardVisible(_cleaningBoard, true);
            setBoardVisible(_healthBoard, false);
            // Being the only care board on show, it takes the place of the hidden power board. The
            // health case does the same.
            if (_cleaningBoard) _cleaningBoard->setPosition(recordedPosition(_powerBoard));
            break;
        case MODULE_ID_HEALTH:
            setBoardVisible(_powerBoard, false);
            setBoardVisible(_cleaningBoard, false);
            setBoardVisible(_healthBoard, true);
            if (_healthBoard) _healthBoard->setPosition(recordedPosition(_powerBoard));
            break;
        default:  // horses, foods, equipment
            setBoardVisible(_powerBoard, true);
            // The hidden boards may keep a borrowed position here, because each case that shows
            // one of them also places it.
            setBoardVisible(_cleaningBoard, false);
            setBoardVisible(_healthBoard, false);
            break;
    }
}

// The highlight and the boards change first, then the hub swaps the module. Without an owner form
// only the bar itself changes.
void NavMenuForm::onTouchNavSelected(int moduleId) {
    setSelectedModle(moduleId);
    Form* owner = getOwnerForm();
    if (!owner) return;
    if (auto* hub = dynamic_cast<GameLayer*>(owner)) {
        hub->showModule(_selectedTag);
    } else {
        ENG_LOGW(kLogTag, "owner form %d is not the care hub; module %d not shown", (int)owner->getWindowID(),
                 _selectedTag);
    }
}

// Leaving is refused for two reasons: an experience fly-in is still running, or the module on show
// asks for it. Tab taps and the go-back request both pass through here.
bool NavMenuForm::isLeavingBlocked() const {
    auto* hub = dynamic_cast<GameLayer*>(getOwnerForm());
    // The fly-in layer hangs on the hub, or on the bar itself when there is no owner, so the
    // search starts at the matching node.
    const eng::Node* layers = hub ? static_cast<const eng::Node*>(hub) : this;
    if (layers->getChildByName(kFlyInLayerName)) return true;
    Form* module = hub ? hub->getCurrentModule() : nullptr;
    return module && module->blocksLeaving();
}

void NavMenuForm::onTabTouched(Widget* tab, int type) {
    if (type != static_cast<int>(Widget::TouchEventType::ENDED)) return;
    // Also before the tutorial moves on: a refused tap must not skip its step.
    if (isLeavingBlocked()) return;
    delayEnableWidget(tab, kButtonLockSeconds);
    SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
    // The tag is copied now, so the delayed call works with the module that was tapped.
    const int tag = tab->getTag();
    delayExecute(this, kButtonActionDelay, [this, tag] { onTouchNavSelected(tag); });
    // The tutorial moves on now, before the module changes.
    if (tag >= MODULE_ID_FOODS && tag <= MODULE_ID_HEALTH) {
        // The horses tab is left out of this range, as it has no guide item that a tap could
        // complete.
        UIGuideDialog* guide = gui::guideDialog();
        if (guide && guide->isGuideEnable()) guide->next(nullptr);
    }
}

// ---- redraw ----

void NavMenuForm::refresh(eng::Ref* /*obj*/) {
    if (_coinText) _coinText->setString(gui::format("%d", SaveManage::getInstance()->getIntSave(SAVE_ID_INT_COIN, 0)));

    Player* player = Player::getInstance();
    if (_lvText) _lvText->setString(gui::format("%d", player->getLv()));

    const int exp = player->getExp();
    // Experience is measured against the row of the next level: 30 collected of 120 needed shows a
    // quarter-full bar and "30/120". Without such a row there is nothing to measure against, and
    // the old display stays.
    if (RoleLvItem* next = ItemList::getInstance()->getRoleLvByLv(player->getNextlv())) {
        const int need = next->getRoleExps();
        if (_lvBar) _lvBar->setPercent(percentOf(exp, need));
        if (_lvProgress) _lvProgress->setString(gui::format("%d/%d", exp, need));
    } else {
        ENG_LOGW(kLogTag, "config/RoleLV.json has no row for level %d; the experience bar is left as it is",
                 player->getNextlv());
    }

    // The three care values are shown on a fixed scale of 100, so 45 fills 45 percent and reads
    // "45/100". Without horse data the boards keep their last numbers.
    if (HorseData* horse = player->getHorseData()) {
        const int power = horse->getPowerValue();
        const int cleaning = horse->getCleaningValue();
        const int health = horse->getHealthValue();
        if (_powerBar) _powerBar->setPercent(percentOf(power, 100));
        if (_powerProgress) _powerProgress->setString(gui::format("%d/%d", power, 100));
        if (_cleaningBar) _cleaningBar->setPercent(percentOf(cleaning, 100));
        if (_cleaningProgress) _cleaningProgress->setString(gui::format("%d/%d", cleaning, 100));
        if (_healthBar) _healthBar->setPercent(percentOf(health, 100));
        if (_healthProgress) _healthProgress->setString(gui::format("%d/%d", health, 100));
    }

    // The head on the first tab, loaded only when the horse changed.
    if (_navTabs.empty() || _navTabs.front()->getTag() != MODULE_ID_HORSE) return;
    auto* head = gui::seekAs<eng::ui::ImageView>(_navTabs.front(), "Img_HeadIcon");
    if (!head) return;
    const int horseId = player->getHorseID();
    // The picture's tag remembers the id of the horse it shows, which saves a texture load on each
    // refresh.
    if (head->getTag() == horseId) return;
    HorseItem* horse = ItemList::getInstance()->getHorseByID(horseId);
    // For an unknown horse the old head stays and the tag is not touched, so the next refresh
    // tries again.
    if (!horse) return;
    head->setTag(horseId);
    head->loadTexture(horse->getNavHeadIcon());
}

void NavMenuForm::refreshTips(eng::Ref* /*obj*/) {
    TaskTips* tips = TaskTips::getInstance();
    ItemList* items = ItemList::getInstance();
    // The index is the tab tag: 0 horses, 1 foods, 2 equipment, 3 race, the last one fed by the
    // map list. Keep this order in step with ModuleID.
    const bool lit[4] = {anyTip(tips, items->getHorseList()), anyTip(tips, items->getFoodList()),
                         anyTip(tips, items->getEquipList()), anyTip(tips, items->getMapList())};
    for (Widget* tab : _navTabs) {
        const int tag = tab->getTag();
        // Cleaning and health, tags 4 and 5, have no list and would read past the end of the
        // array. Their red dots stay hidden, as createUI left them.
        if (tag < 0 || tag > 3) continue;
        if (lit[tag]) {
            showSubWidgetByName(tab, "Img_RedDot");
        } else {
            hideSubWidgetByName(tab, "Img_RedDot");
        }
    }
}

// ---- menu, home button, dialogs ----

void NavMenuForm::hideMenu() {
    // Hides only what can be tapped to navigate, plus the coins and the gift panel. The status
    // boards are not touched, and showMenu brings back the same four parts.
    hideSubWidgetByName(_root, "Panel_Nav");
    hideSubWidgetByName(_root, "Img_Coin_Board");
    hideSubWidgetByName(_root, "Img_Home");
    hideSubWidgetByName(_root, "Panel_AdLayout");
}

void NavMenuForm::showMenu() {
    showSubWidgetByName(_root, "Panel_Nav");
    showSubWidgetByName(_root, "Img_Coin_Board");
    showSubWidgetByName(_root, "Img_Home");
    showSubWidgetByName(_root, "Panel_AdLayout");
    // More than a repositioning: it also restarts the gift bubble checks and, if a video was asked
    // for before, the video polling.
    showAdPanelWith(0);
}

void NavMenuForm::onHomeTouched(Widget* button, int type) {
    if (type == static_cast<int>(Widget::TouchEventType::BEGAN)) {
        ButtonAction(button);
        SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
    } else if (type == static_cast<int>(Widget::TouchEventType::ENDED)) {
        delayEnableWidget(button, kButtonLockSeconds);
        // The request goes out as a notification and comes back through the observer to
        // goBackFrom, so the button and any other sender share one path with the same check.
        delayExecute(this, kButtonActionDelay,
                     [] { eng::NotificationCenter::getInstance()->postNotification(kNotifyGoBackMenu); });
    }
}

void NavMenuForm::goBackFrom(eng::Ref* /*obj*/) {
    if (isLeavingBlocked()) {
        ENG_LOGI(kLogTag, "leave dialog not opened: the current care is still running");
        return;
    }
    // The dialog's callback holds this reference, so the bar stays alive as long as the callback
    // does, even if it is removed meanwhile.
    eng::RefPtr<NavMenuForm> self(this);
    AlertDialog* box = AlertDialog::createDialog(
        kLeaveMessageID, true, [self](AlertDialogButtonEnum button) { self->onGameExitHallCallback(button); });
    if (box) box->show();
}

// Answer to the leave dialog. Yes hides the native ad and replaces the whole scene by way of the
// loading scene; any other answer leaves the hub as it is.
void NavMenuForm::onGameExitHallCallback(AlertDialogButtonEnum button) {
    if (button != ALERT_BUTTON_YES) return;
    JorSDK::getInstance()->hideNativeAd();
    eng::Director::getInstance()->replaceScene(GameLoadingScene::scene(GameLoadingScene::TARGET_HOME, 0));
}

void NavMenuForm::showTipDialog(eng::Ref* obj) {
    // The message number travels as an Integer object. A null object or one of another type gives
    // null here, and no dialog opens.
    auto* id = dynamic_cast<eng::Integer*>(obj);
    if (!id) return;
    if (AlertDialog* box = AlertDialog::createDialog(id->getValue(), false, [](AlertDialogButtonEnum) {})) box->show();
}

// Goes back to the hub's main module within the same scene, unlike onGameExitHallCallback. The
// tutorial overlay and the sound are ended first, so they do not carry over.
void NavMenuForm::onGameExitAlertCallback(AlertDialogButtonEnum button) {
    if (button != ALERT_BUTTON_YES) return;
    if (auto* overlay = UIManager::getInstance()->findFormAs<UIGuideForm>(WINDOW_ID_UI_GUIDE_FORM))
        overlay->hideGuide();
    SoundManage::getInstance()->stopSound();
    if (auto* hub = dynamic_cast<GameLayer*>(getOwnerForm())) hub->returnMainModule();
}

// ---- experience fly-in ----

void NavMenuForm::addGameExps(int exps, bool levelUp, int kind, std::function<void()> done) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const float w = win.width;
    const float h = win.height;

    // Touches on the hub are blocked while the icons fly.
    Form* hub = getOwnerForm();
    // The layer goes on the owner so that it covers the module as well as the bar.
    eng::Node* layerParent = hub;
    if (!layerParent) {
        ENG_LOGW(kLogTag, "addGameExps without an owner hub; the fly-in runs on the bar");
        layerParent = this;
    }
    eng::ui::Layout* layer = eng::ui::Layout::create();
    // isLeavingBlocked searches for this name. Leaving stays blocked from here until finishFlyIn
    // removes the layer.
    layer->setName(kFlyInLayerName);
    layer->setContentSize(win);
    layer->setTouchEnabled(true);
    layerParent->addChild(layer, kFlyInZOrder);

    const eng::Vec2 start(w / 2, 200);
    GTools* tools = GTools::getInstance();
    // The icons are children of the layer, so targets on the bar are converted from world into
    // layer coordinates. Without a level bar the icon returns to its start.
    const eng::Vec2 expTarget = layer->convertToNodeSpace(_lvBar ? tools->toWorldPoint(_lvBar) : start);

    eng::Sprite* expIcon = eng::Sprite::create(kExpIcon);
    expIcon->setPosition(start);
    layer->addChild(expIcon);
    auto textStep = CallFunc::create([this, exps, w, h] {
        eng::ui::Label* label = eng::ui::Label::createWithTTF(gui::format("Exps +%d", exps), kFlyInFont, 30);
        label->setPosition(w / 2, h / 2);
        label->setTextColor(exps >= 0 ? eng::Color4B(42, 255, 14, 255) : eng::Color4B(251, 70, 108, 255));
        label->enableOutline(eng::Color4B::BLACK, 1);
        // The label is added to the bar and not to the layer: it appears at 1.5 s and rises for 1
        // s, while the layer is already gone at 2 s.
        addChild(label, kFlyInZOrder);
        label->runAction(Sequence::create(eng::MoveBy::create(1.f, eng::Vec2(0, 100)), eng::RemoveSelf::create()));
        SoundManage::getInstance()->playSound(RES_SOUND_ID_EXP_FLY);
    });
    auto finishStep = CallFunc::create([this, layer, levelUp, done] { finishFlyIn(layer, levelUp, done); });
    // Timeline of the experience icon: jump until 0.5 s, rest until 1.5 s, text, flight until 2 s,
    // then finishFlyIn. The flight ends before the numbers are redrawn, so the bar seems to fill
    // on arrival.
    expIcon->runAction(Sequence::create(eng::JumpTo::create(0.5f, eng::Vec2(w / 2 + 100, 200), 200, 1),
                                        DelayTime::create(1.f), textStep, eng::MoveTo::create(0.5f, expTarget),
                                        finishStep, eng::RemoveSelf::create()));

    // The kind is a module number: 1 feeding, 4 cleaning and 5 health bring a second icon. For any
    // other value only the experience icon flies.
    const char* careIcon = nullptr;
    if (kind == MODULE_ID_FOODS) careIcon = kPowerIcon;
    if (kind == MODULE_ID_CLEANING) careIcon = kCleaningIcon;
    if (kind == MODULE_ID_HEALTH) careIcon = kHealthIcon;
    if (careIcon) {
        // The power board's place serves all three kinds, because setSelectedModle puts the
        // cleaning or health board there while its module is selected.
        const eng::Vec2 careTarget = layer->convertToNodeSpace(_powerBoard ? tools->toWorldPoint(_powerBoard) : start);
        eng::Sprite* icon = eng::Sprite::create(careIcon);
        icon->setPosition(start);
        layer->addChild(icon);
        // Same timing as the experience icon, mirrored to the left, but without a finish step, so
        // the end of the fly-in is handled once.
        icon->runAction(Sequence::create(eng::JumpTo::create(0.5f, eng::Vec2(w / 2 - 100, 200), 200, 1),
                                         DelayTime::create(1.f), eng::MoveTo::create(0.5f, careTarget),
                                         eng::RemoveSelf::create()));
    }
}

void NavMenuForm::finishFlyIn(eng::Node* layer, bool levelUp, std::function<void()> done) {
    // Observers and the done callback may drop the last other reference to the bar, so one is held
    // until this method returns.
    eng::RefPtr<NavMenuForm> keep(this);
    eng::NotificationCenter::getInstance()->postNotification(kNotifyRefresh);
    // The layer goes before done or the pop-ups run, so that whatever they start is no longer
    // blocked by the fly-in.
    if (layer->getParent()) layer->removeFromParent();
    if (levelUp) {
        // On a level-up done is passed on and runs only after the pop-ups, not here.
        showLevelUpForm(std::move(done));
    } else if (done) {
        done();
    }
}

void NavMenuForm::playAddExpsAnimation(eng::Ref* obj) {
    // The three numbers arrive as text: "{20,1,4}" becomes 20 experience, a level-up and the
    // cleaning icon.
    auto* text = dynamic_cast<eng::String*>(obj);
    if (!text) {
        ENG_LOGW(kLogTag, "ENotify_PlayAddExpsAni without a text object; ignored");
        return;
    }
    // The zeros are needed because sscanf leaves unmatched values untouched. "{20,1}" fills two of
    // them, kind stays 0, and the fly-in still runs without a care icon.
    float amount = 0, levelUp = 0, kind = 0;
    if (std::sscanf(text->getString().c_str(), "{%g,%g,%g}", &amount, &levelUp, &kind) != 3) {
        ENG_LOGW(kLogTag, "ENotify_PlayAddExpsAni: '%s' is not {amount,levelUp,kind}; missing numbers read 0",
                 text->getString().c_str());
    }
    // The %g format also accepts inf, nan and huge numbers, hence the guarded conversion.
    addGameExps(toIntSafe(amount), levelUp > 0, toIntSafe(kind), nullptr);
}

// ---- pop-ups ----

void NavMenuForm::showLevelUpForm(std::function<void()> done) {
    Form* hub = getOwnerForm();
    if (!hub) {
        ENG_LOGW(kLogTag, "showLevelUpForm without an owner hub; the pop-ups open on the bar");
        hub = this;
    }
    // Up to two pop-ups in a row: the level-up itself, then the unlocked items. Closing the first
    // without confirming ends the chain, and done is not called.
    navseams::showLevelUpForm(hub, [hub, done](bool confirmed) {
        if (!confirmed) return;
        std::vector<LevelReward> unlocked = ItemList::getInstance()->getLevelReward(Player::getInstance()->getLv());
        // With nothing unlocked at the new level the second pop-up is skipped and done runs
        // straight away.
        if (unlocked.empty()) {
            if (done) done();
            return;
        }
        // The result of this pop-up does not matter: closing it either way runs done.
        navseams::showLevelUpUnlockItemsForm(hub, [done](bool) {
            if (done) done();
        });
    });
}

void NavMenuForm::showUserInfoBoard(eng::Ref* /*obj*/) {
    // Here there is no fallback to the bar as in showLevelUpForm: without an owner nothing opens.
    Form* hub = getOwnerForm();
    if (!hub) {
        ENG_LOGW(kLogTag, "no owner hub: the player-info pop-up is not opened");
        return;
    }
    navseams::showUserInfoForm(hub);
}

// The callback receives whether the video was watched. Without an owner form nothing opens and the
// callback is not called.
void NavMenuForm::openVideoRewardOffer(std::function<void(bool)> onClosed) {
    Form* hub = getOwnerForm();
    if (!hub) {
        ENG_LOGW(kLogTag, "no owner hub: the video reward offer is not opened");
        return;
    }
    navseams::showVideoRewardForm(hub, std::move(onClosed));
}

// Shared by the mini-game button and the mini-game bubble. The callback it hands over starts the
// hub music again.
void NavMenuForm::playHubMiniGame() {
    playMiniGame(false, [] { SoundManage::getInstance()->playMusic(RES_SOUND_ID_MUSIC_HUB); });
}

// ---- gift panel ----

void NavMenuForm::showAdPanelWith(int mode) {
    if (_adLayout) {
        _adLayout->setVisible(true);
        if (mode == 0) {
            // Mode 0 is the place from the layout, mode 1 the marker _adPos2. Any other mode shows
            // the panel where it stands.
            _adLayout->setPosition(recordedPosition(_adLayout));
        } else if (mode == 1 && _adPos2) {
            eng::Vec2 world = GTools::getInstance()->toWorldPoint(_adPos2);
            eng::Node* parent = _adLayout->getParent();
            // setPosition expects the parent's coordinates, and the marker may hang under a
            // different parent, so the position goes through world space.
            _adLayout->setPosition(parent ? parent->convertToNodeSpace(world) : world);
        }
    }
    _adPanelMode = mode;
    if (_videoReward) _videoReward->setVisible(false);
    // Once the video button has started the polling, hiding the reward button must not leave
    // the player without a way to a video: polling starts again.
    if (_videoCheckStarted) playVideoAvailableCheck();
    playAdRewardCheck();
}

void NavMenuForm::playAdRewardCheck() {
    // Puts the bubble area back to empty, hidden and untouchable, then starts the periodic check.
    // Stopping the old actions first keeps a repeated call from leaving two checks running side by
    // side.
    if (!_adBlock) return;
    _adBlock->setVisible(false);
    _adBlock->removeAllChildren();
    _adBlock->stopAllActions();
    _adBlock->setTouchEnabled(false);
    _adBlock->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(kCheckInterval), CallFunc::create([this] { checkGiftBubble(); }))));
}

void NavMenuForm::checkGiftBubble() {
    const int64_t now = GTools::getInstance()->currentMachineTime();
    // A running tutorial only postpones the bubble: the time stamp is not updated, so it appears
    // at the first check after the tutorial ends.
    if (now - _lastGiftTime < kGiftInterval || guideRunning()) return;
    _lastGiftTime = now;
    // The check keeps running while a bubble is on show, so an untouched one is replaced by the
    // other kind after the next interval.
    _adBlock->removeChildByTag(kBubbleTag);
    _adBlock->setVisible(true);
    // The tag keeps the kind on show, because _giftKind already moves on to the next one at the
    // end of this method.
    _adBlock->setTag(_giftKind);
    // A new bubble takes taps only once its own animation says so, not on the old one's word.
    _adBlock->setTouchEnabled(false);

    const char* first = _giftKind == 0 ? "liwuhe_chuxian" : "xiaoyouxi_chuxian";
    const char* stand = _giftKind == 0 ? "liwuhe_stand" : "xiaoyouxi_stand";
    if (eng::SkeletonAnimation* bubble = eng::SkeletonAnimation::createWithJsonFile(kBubbleSkeleton, kBubbleAtlas, 1)) {
        bubble->setAnimation(0, first, false);
        // Queued behind the entrance animation, so the idle loop starts when that one has
        // finished.
        bubble->addAnimation(0, stand, true, 0);
        Widget* block = _adBlock;
        bubble->setEventListener([block](eng::TrackEntry*, eng::SkeletonEvent* event) {
            if (event && event->data && event->getName() == kBubbleEvent) block->setTouchEnabled(true);
        });
        const eng::Size& size = _adBlock->getContentSize();
        bubble->setPosition(size.width / 2, size.height / 2);
        _adBlock->addChild(bubble, 1, kBubbleTag);
    } else {
        ENG_LOGW(kLogTag, "gift bubble '%s' could not be built; the bubble area stays empty", kBubbleSkeleton);
    }
    // The kinds take turns: 0, 1, 0 and so on. This happens even if the skeleton could not be
    // built.
    _giftKind = _giftKind == 0 ? 1 : 0;
}

void NavMenuForm::onAdBlockTouched(int type) {
    if (type != static_cast<int>(Widget::TouchEventType::ENDED)) return;
    delayEnableWidget(_adBlock, kButtonLockSeconds);
    delayExecute(this, kButtonActionDelay, [this] {
        // Ends the checks and the re-enabling: the area stays untouchable until restarted.
        _adBlock->stopAllActions();
        // Read after the delay, so it is the kind on show at that moment which decides.
        switch (_adBlock->getTag()) {
            case 0:
                // The checks start again only when the offer closes, whether or not the video was
                // watched.
                openVideoRewardOffer([this](bool) {
                    _adBlock->setVisible(false);
                    playAdRewardCheck();
                });
                break;
            case 1:
                playHubMiniGame();
                playAdRewardCheck();
                break;
            default: break;
        }
    });
}

// ---- video buttons ----

void NavMenuForm::playVideoAvailableCheck() {
    // Polls until a video can be played and then shows the reward button. Calling it again starts
    // afresh: old actions are stopped and the reward button is hidden, so only one poll runs at a
    // time.
    if (!_videoAd) return;
    // Never reset here. From now on showAdPanelWith restarts the polling whenever it hides the
    // reward button.
    _videoCheckStarted = true;
    _videoAd->setTouchEnabled(false);
    _videoAd->stopAllActions();
    // A press effect cut short would leave the button squashed.
    _videoAd->setScale(1.f);
    restoreWidgetPosition(_videoAd, 0);
    if (_videoReward) _videoReward->setVisible(false);
    _videoAd->runAction(
        RepeatForever::create(Sequence::create(DelayTime::create(kCheckInterval), CallFunc::create([this] {
                                                   // No video yet: the loop goes on and asks again
                                                   // after the next interval.
                                                   if (!JorSDK::getInstance()->canPlayVideo()) return;
                                                   // Ends the loop from within its own step, so the
                                                   // reward button is shown once per polling run.
                                                   _videoAd->stopAllActions();
                                                   if (_videoReward) _videoReward->setVisible(true);
                                               }))));
}

// Shows the reward button at once, without asking whether a video is available, and ends a poll
// that may still be running.
void NavMenuForm::playVideoRewardAnimation() {
    if (_videoAd) _videoAd->stopAllActions();
    if (_videoReward) _videoReward->setVisible(true);
}
