/*
 * Builds and drives the parts that the hub's care modules share: the layout, the horse body, a
 * sliding menu with an item list, pop-ups and tutorial rectangles. createLayoutHead comes first,
 * because it sets the root, menu panel and horse anchor that the other helpers start from. In list
 * modules a tap on a class button leads to showItemClass, which rebuilds the rows and then has the
 * subclass refresh them; closing the menu sets the current class back to -1. Horse demands go the
 * other way, from the body's callback through routeDemand to the owning hub, which changes the
 * module.
 */
#include "GUI/Module/ModuleForm.h"

#include <cstdio>

#include "Core/GTools.h"
#include "Core/JorUtils.h"
#include "Core/NodeUserData.h"
#include "Core/ResourceManager.h"
#include "Core/SoundManage.h"
#include "Core/TaskTips.h"
#include "Entity/BaseItem.h"
#include "Entity/GuideItem.h"
#include "Entity/HorseData.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Home/ModuleID.h"
#include "GUI/Home/RoleArmature.h"
#include "GUI/Reward/UnlockItemForm.h"
#include "GUI/Reward/UnlockItemWarningForm.h"
#include "GUI/UIGuideDialog.h"
#include "GUI/UIManager.h"
#include "GUI/WidgetTools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLogTag = "ModuleForm";
const char* const kNoticeFont = "fonts/ARLRDBD.TTF";
constexpr float kNoticeFontSize = 30.f;
constexpr float kNoticeRise = 100.f;
constexpr float kNoticeSeconds = 1.f;
constexpr float kScrollDelay = 0.2f;
constexpr float kScrollSeconds = 0.5f;
constexpr float kDemandDelay = 2.0f;
// Class buttons looked up in the layout; their tags, and so the class ids that can be highlighted,
// run from 0 to 3.
constexpr int kClassCount = 4;
// Consecutive CareValue entries that the back button of a care screen sets to 0, counted from the
// screen's first value.
constexpr int kCareValuesPerScreen = 4;

}  // namespace

const eng::Color4B ModuleForm::kLossColor(251, 70, 108, 255);
const eng::Color4B ModuleForm::kGainColor(42, 255, 14, 255);

// The observer is registered before init has run and stays when the layout fails to load, so a
// refresh override can be called while the widget pointers are still null and has to check them.
ModuleForm::ModuleForm(WINDOW_ID id, bool withTips) : Form(id) {
    _unlockTipsEnabled = withTips;
    eng::NotificationCenter::getInstance()->addObserver(this, "ENotify_Refresh",
                                                        [this](eng::Ref* obj) { refresh(obj); });
}

ModuleForm::~ModuleForm() {
    // The observer's lambda holds a bare `this`; without the removal a later "ENotify_Refresh"
    // would call into a destroyed module.
    eng::NotificationCenter::getInstance()->removeObserver(this, "ENotify_Refresh");
    ResourceManager::getInstance()->delayClearMemory();
    // Balances the retain in createItemListMenu. The template was taken out of the list, so
    // removing the form's children does not free it.
    if (_rowTemplate) _rowTemplate->release();
}

bool ModuleForm::init() {
    if (!Form::init()) return false;
    // createUI is virtual and has to wait for init: called from the base constructor it would not
    // reach the subclass. Its outcome is not reported, so a module whose layout failed still
    // counts as initialised.
    createUI();
    return true;
}

eng::Vec2 ModuleForm::getMenuHome() const {
    if (!_menuPanel) return eng::Vec2::ZERO;
    // Parses the text that createLayoutHead stored on the panel. Reading the stored home rather
    // than the present position gives the same answer while the menu is open or halfway through a
    // slide.
    return jor::JorUtils::toPoint(NodeUserData::getText(_menuPanel));
}

eng::ui::Widget* ModuleForm::findRow(int tag) const {
    if (!_listView) return nullptr;
    for (eng::ui::Widget* row : _listView->getItems()) {
        // The first match wins, so tags should be unique within a list. Rows get no tag from this
        // class; the fillRow callback has to set it.
        if (row->getTag() == tag) return row;
    }
    return nullptr;
}

// The hub sets itself as owner after init, so this is still null during createUI.
GameLayer* ModuleForm::getOwnerHub() const { return dynamic_cast<GameLayer*>(getOwnerForm()); }

UIGuideDialog* ModuleForm::getGuideDialog() { return gui::guideDialog(); }

bool ModuleForm::isGuideRunning() {
    UIGuideDialog* guide = getGuideDialog();
    return guide && guide->isGuideEnable();
}

int ModuleForm::currentGuideItemID() {
    UIGuideDialog* guide = getGuideDialog();
    GuideItem* item = guide ? guide->getGuideStepItem() : nullptr;
    // 0 stands both for no tutorial runner and for a runner without a current step.
    return item ? item->getItemID() : 0;
}

bool ModuleForm::createLayoutHead(const std::string& file, bool hideFileNode) {
    _layoutFile = file;
    eng::Node* node = eng::LayoutReader::createNode(file);
    _rootNode = dynamic_cast<eng::ui::Widget*>(node);
    // After this failure `_rootNode` and `_menuPanel` stay null. Later helpers test for that, so a
    // subclass should stop building its screen when it gets false.
    if (!_rootNode) {
        ENG_LOGE_AT(kLogTag, "layout '%s' not loaded: module %d shows nothing", file.c_str(), (int)getWindowID());
        return false;
    }
    addChild(_rootNode);

    hideSubWidgetByName(_rootNode, "Img_Horse");
    hideSubWidgetByName(_rootNode, "Img_Horse_Test");
    if (hideFileNode) hideSubWidgetByName(_rootNode, "FileNode_1");

    GTools* tools = GTools::getInstance();
    tools->setWidgetZOrder(_rootNode, "Img_Bg", 0);
    tools->setWidgetZOrder(_rootNode, "Panel_Game", 10);
    tools->setWidgetZOrder(_rootNode, "Panel_UI", 99);
    if (eng::ui::Widget* bg = findWidget("Img_Bg")) tools->layoutScale(bg);

    _menuPanel = findWidget("Panel_Menu");
    if (_menuPanel) {
        // The panel is laid out for the screen before its position is stored. The other way round,
        // the stored home would be the raw layout position and closing the menu would move it
        // there.
        tools->autoLayoutNode(_menuPanel, 2, 4, 0);
        NodeUserData::setText(_menuPanel, jor::JorUtils::pointToString(_menuPanel->getPosition()));
    }
    // The widget was hidden above but still serves as a position marker: the horse body and the
    // care overlays are placed on its world point.
    _horseAnchor = findWidget("Img_Horse");
    return true;
}

eng::ui::Widget* ModuleForm::findWidgetIn(eng::Node* root, const std::string& name) {
    // Absence is logged but not fatal, so each caller has to test the result for null.
    eng::ui::Widget* widget = gui::seek(root, name);
    if (!widget) {
        ENG_LOGW(kLogTag, "%s: widget '%s' missing; skipped", _layoutFile.c_str(), name.c_str());
    }
    return widget;
}

eng::ui::Widget* ModuleForm::findWidget(const std::string& name) { return findWidgetIn(_rootNode, name); }

RoleArmature* ModuleForm::createHorseBody(int z, std::function<void(int)> onDemand) {
    if (!_rootNode) return nullptr;
    Player* player = Player::getInstance();
    RoleArmature* body = RoleArmature::create(player->getHorseID());
    if (!body) {
        ENG_LOGE(kLogTag, "%s: no body for horse %d", _layoutFile.c_str(), player->getHorseID());
        return nullptr;
    }
    // The anchor may sit under another parent than the body, so its place goes through world
    // coordinates and back into the root's space. Without an anchor the body lands on the world
    // origin.
    eng::Vec2 at = _horseAnchor ? GTools::getInstance()->toWorldPoint(_horseAnchor) : eng::Vec2::ZERO;
    body->setPosition(_rootNode->convertToNodeSpace(at));
    _rootNode->addChild(body, z);
    body->setHorseData(player->getHorseData());
    body->playIdleAnimation();
    body->enabledShowDemandDialg(true);
    // The callback is in place before the delayed bubble is scheduled, so a demand tapped as soon
    // as the bubble appears has a receiver.
    body->setDemandCallback(std::move(onDemand));
    body->delayShowDemandDialog(kDemandDelay);
    _roleArmature = body;
    return body;
}

void ModuleForm::switchToModule(int moduleId) {
    GameLayer* hub = getOwnerHub();
    if (!hub) {
        ENG_LOGW(kLogTag, "module %d: no hub to switch to module %d", (int)getWindowID(), moduleId);
        return;
    }
    hub->showMainModule(moduleId);
}

void ModuleForm::routeDemand(int type) {
    ENG_LOGD(kLogTag, "1111111111111111===============  moduleID=%d", type);
    // Types 3, 4 and 5 double as module ids: type 4 asks the hub for module 4. Type 1 goes through
    // the foods constant, and a type such as 2 is only logged.
    switch (type) {
        case 1: switchToModule(MODULE_ID_FOODS); break;
        case 3:
        case 4:
        case 5: switchToModule(type); break;
        default: break;
    }
}

void ModuleForm::slideMenu(const eng::Vec2& offset, float seconds, std::function<void()> done) {
    if (!_menuPanel) {
        // Without a menu panel there is nothing to wait for, but the caller's follow-up step still
        // runs.
        if (done) done();
        return;
    }
    // Stopping the old slide also drops its `done`, which is the last step of the same sequence. A
    // caller whose slide is interrupted by a new one gets no arrival call.
    _menuPanel->stopAllActions();
    // The target is counted from home, not from where the menu is now, so interrupted slides do
    // not add up. With home (900, 0) and offset (-300, 0) the menu ends at (600, 0) even if it was
    // stopped at (750, 0).
    eng::Vec2 target = getMenuHome() + offset;
    if (seconds <= 0.f) {
        _menuPanel->setPosition(target);
        if (done) done();
        return;
    }
    eng::FiniteTimeAction* move = eng::MoveTo::create(seconds, target);
    if (done) {
        _menuPanel->runAction(eng::Sequence::create(move, eng::CallFunc::create(std::move(done))));
    } else {
        _menuPanel->runAction(move);
    }
}

void ModuleForm::createItemListMenu(std::function<void(eng::ui::Widget*)> onClassTouched,
                                    std::function<void()> onClose) {
    eng::Node* menu = _menuPanel ? static_cast<eng::Node*>(_menuPanel) : _rootNode;
    _classButtons.clear();
    for (int i = 0; i < kClassCount; ++i) {
        char name[32];
        // Layout names count from 1 and tags from 0: i = 2 finds "Img_Item_3" and tags it 2.
        snprintf(name, sizeof(name), "Img_Item_%d", i + 1);
        eng::ui::Widget* button = findWidgetIn(menu, name);
        // A missing button leaves no gap in `_classButtons`, so an index there may differ from the
        // class. Use the button's tag to tell which class it stands for.
        if (!button) continue;
        button->setTag(i);
        button->setTouchEnabled(true);
        // The button is captured as a bare pointer; the listener belongs to that same button, so
        // it is not called after the button is gone.
        button->addTouchEventListener([button, onClassTouched](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type == eng::ui::Widget::TouchEventType::ENDED && onClassTouched) onClassTouched(button);
        });
        _classButtons.push_back(button);
    }
    _listView = dynamic_cast<eng::ui::ListView*>(findWidgetIn(menu, "ListView_1"));
    if (_listView) {
        _listView->setScrollBarEnabled(false);
        if (eng::ui::Widget* row = findWidgetIn(_listView, "Panel_Row")) {
            // Retained before it leaves the list, since the parent may hold the last reference and
            // removal would then free the template.
            row->retain();
            _rowTemplate = row;
            row->removeFromParent();
        }
    }
    if (eng::ui::Widget* close = findWidgetIn(menu, "Img_Close")) {
        close->setTouchEnabled(true);
        close->addTouchEventListener([onClose](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type == eng::ui::Widget::TouchEventType::ENDED && onClose) onClose();
        });
    }
}

bool ModuleForm::rebuildList(int classId, const std::vector<int>& ids,
                             std::function<void(eng::ui::Widget* row, int id)> fillRow) {
    // Closing the menu resets the class to -1, which lets the same class open again. With class 2
    // shown, another request for 2 returns false; after a close, 2 is built anew.
    if (classId == _currentClass) return false;
    _currentClass = classId;
    // The class is recorded even without a list or template, and true is returned, so
    // showItemClass still opens the menu and highlights the button.
    if (!_listView) return true;
    // One by one: clearing the list in one call reads the freed rows afterwards.
    while (!_listView->getItems().empty()) _listView->removeLastItem();
    if (!_rowTemplate) return true;
    for (int id : ids) {
        eng::ui::Widget* row = _rowTemplate->clone();
        if (!row) continue;
        row->setVisible(true);
        // fillRow must give the row its tag, normally the item id: findRow, refreshListRows and
        // refreshItemTips identify rows by it. It runs before the row joins the list, so it cannot
        // look the row up with findRow.
        fillRow(row, id);
        _listView->pushBackCustomItem(row);
    }
    return true;
}

void ModuleForm::scrollListIn() {
    if (!_listView) return;
    eng::ui::ListView* list = _listView;
    // The new rows are laid out first, so that the jump to the bottom works with the rebuilt
    // content and not with the previous class's extent.
    list->doLayout();
    list->jumpToBottom();
    delayExecute(list, kScrollDelay, [list]() { list->scrollToTop(kScrollSeconds, true); });
}

void ModuleForm::scaleClassButtons() {
    // Compares tag with class, so with `_currentClass` at -1 each button goes back to 1.0.
    for (eng::ui::Widget* button : _classButtons) button->setScale(button->getTag() == _currentClass ? 1.2f : 1.0f);
}

void ModuleForm::showItemClass(int classId, const std::vector<int>& ids,
                               std::function<void(eng::ui::Widget* row, int id)> fillRow,
                               const std::function<void()>& openMenu) {
    // The order matters from here on: refresh and refreshTips work on the rows and on
    // `_currentClass`, both of which rebuildList has just set. A second tap on the open class ends
    // here, without scrolling or sliding again.
    if (!rebuildList(classId, ids, std::move(fillRow))) return;
    scrollListIn();
    if (openMenu) openMenu();
    scaleClassButtons();
    refresh(nullptr);
    refreshTips(nullptr);
}

void ModuleForm::refreshListRows(const std::function<BaseItem*(int id)>& itemOf,
                                 const std::function<void(eng::ui::Widget* row, BaseItem* item)>& onUnlocked) {
    if (!_listView) return;
    const int lv = Player::getInstance()->getLv();
    for (eng::ui::Widget* row : _listView->getItems()) {
        BaseItem* item = itemOf(row->getTag());
        if (!item) continue;
        // Each pass starts from a bare row showing its icon, so parts left from an earlier state,
        // such as the lock after a level-up, disappear.
        hideWidgetItem(row);
        showSubWidgetByName(row, "Img_Icon");
        // The unlock level itself is enough: an item with unlock level 5 is locked at level 4 and
        // goes to onUnlocked at level 5.
        if (lv < item->getUnlockLevel()) {
            showSubWidgetByName(row, "Text_Unlock_Lv");
            showSubWidgetByName(row, "Img_Lock");
        } else if (onUnlocked) {
            onUnlocked(row, item);
        }
    }
}

void ModuleForm::closeItemListMenu(bool atOnce) {
    // The silent variant leaves the class buttons' scale and touch state as they are.
    if (atOnce) {
        _currentClass = -1;
        slideMenu(eng::Vec2::ZERO, 0.f);
        return;
    }
    SoundManage::getInstance()->playSound(RES_SOUND_ID_FORM_CLOSE, false, false);
    _currentClass = -1;
    slideMenu(eng::Vec2::ZERO, kSlideSeconds);
    for (eng::ui::Widget* button : _classButtons) {
        // Keeps the buttons from being tapped while the menu slides home; both times are 0.5 s.
        delayEnableWidget(button, kTouchLockSeconds);
        button->setScale(1.0f);
    }
}

eng::ui::Widget* ModuleForm::rowIcon(eng::ui::Widget* row) { return gui::seek(row, "Img_Icon"); }

void ModuleForm::refreshListTips(const std::function<std::vector<std::string>(int classId)>& keysOfClass,
                                 const std::function<std::string(eng::ui::Widget* row)>& keyOfRow) {
    TaskTips* tips = TaskTips::getInstance();
    // Class buttons are updated even while the menu is closed, so new items can be noticed before
    // a class is opened.
    for (eng::ui::Widget* button : _classButtons) {
        bool any = false;
        for (const std::string& key : keysOfClass(button->getTag())) {
            if (tips->hasTaskTips(key)) {
                any = true;
                break;
            }
        }
        if (eng::ui::Widget* dot = eng::ui::Helper::seekWidgetByName(button, "Img_RedDot")) dot->setVisible(any);
    }
    // Closing the menu does not empty the list; the rows of the last class are still there, and
    // this test skips them until a class is shown again.
    if (!_listView || _currentClass < 0) return;
    for (eng::ui::Widget* row : _listView->getItems()) {
        const std::string key = keyOfRow(row);
        if (key.empty()) continue;
        if (eng::ui::Widget* dot = eng::ui::Helper::seekWidgetByName(row, "Img_RedDot")) {
            dot->setVisible(tips->hasTaskTips(key));
        }
    }
}

void ModuleForm::refreshItemTips(const std::function<std::vector<BaseItem*>(int classId)>& itemsOfClass,
                                 const std::function<BaseItem*(int id)>& itemOf) {
    // Both lambdas capture the parameters by reference. That holds because refreshListTips calls
    // them before it returns and does not store them.
    refreshListTips(
        [&itemsOfClass](int classId) {
            std::vector<std::string> keys;
            for (BaseItem* item : itemsOfClass(classId)) keys.push_back(item->getItemKey());
            return keys;
        },
        [&itemOf](eng::ui::Widget* row) {
            BaseItem* item = itemOf(row->getTag());
            return item ? item->getItemKey() : std::string();
        });
}

eng::Node* ModuleForm::showFloatingNotice(const std::string& text, bool gain) {
    eng::ui::Label* label = eng::ui::Label::createWithTTF(text, kNoticeFont, kNoticeFontSize);
    if (!label) return nullptr;
    label->enableOutline(eng::Color4B(0, 0, 0, 255), 1);
    label->setTextColor(gain ? kGainColor : kLossColor);
    eng::Size win = eng::Director::getInstance()->getWinSize();
    // The screen centre is converted into the form's own space, so the notice is centred even when
    // the form is not at the origin.
    label->setPosition(convertToNodeSpace(eng::Vec2(win.width * 0.5f, win.height * 0.5f)));
    addChild(label, kNoticeZOrder);
    label->runAction(eng::Sequence::create(eng::MoveBy::create(kNoticeSeconds, eng::Vec2(0, kNoticeRise)),
                                           eng::RemoveSelf::create()));
    // The label belongs to the form and removes itself after one second, so a caller that keeps
    // the pointer longer has to retain it.
    return label;
}

namespace {

// A level warning or coin purchase on screen (closing ones included).
bool itemPopupShown() {
    UIManager* ui = UIManager::getInstance();
    for (WINDOW_ID id : {WINDOW_ID_UNLOCK_ITEM_FORM, WINDOW_ID_UNLOCK_ITEM_WARNING_FORM}) {
        Form* popup = ui->findForm(id);
        // A form that can still be found but has no parent is not on screen and does not block a
        // new pop-up.
        if (popup && popup->getParent()) return true;
    }
    return false;
}

// The level warning and the coin purchase open alike: on the hub (the module itself without
// one) at z 10, for (module, item); never over another one, which would stack copies that each
// need their own tap.
template <class Popup>
void openItemPopup(Form* module, const char* what, int moduleId, int itemId, std::function<void(bool)> onDone) {
    // An early return here drops onDone uncalled, so a caller must not wait for a report before it
    // goes on.
    if (itemPopupShown()) {
        ENG_LOGI(kLogTag, "%s for kind %d item %d not opened: an item pop-up is shown", what, moduleId, itemId);
        return;
    }
    auto* popup = new Popup();
    if (!popup->init()) {
        // Nothing else refers to the pop-up yet, so it can be deleted directly. After autorelease
        // below, the parent's reference keeps it alive.
        delete popup;
        ENG_LOGE(kLogTag, "%s for kind %d item %d could not be built", what, moduleId, itemId);
        return;
    }
    popup->autorelease();
    popup->setModuleID(moduleId);
    popup->setItemID(itemId);
    if (onDone) popup->setSubWindowCallback(std::move(onDone));
    Form* owner = module->getOwnerForm();
    // The hub is both owner and parent, so the pop-up is not a child of the module and does not go
    // away with it. Only a module without an owner takes both roles itself.
    popup->setOwnerForm(owner ? owner : module);
    (owner ? static_cast<eng::Node*>(owner) : module)->addChild(popup, ModuleForm::kPopupZOrder);
}

}  // namespace

void ModuleForm::openLevelWarning(int moduleId, int itemId, float delay) {
    auto open = [this, moduleId, itemId]() {
        openItemPopup<UnlockItemWarningForm>(this, "level warning", moduleId, itemId, nullptr);
    };
    if (delay <= 0.f) {
        open();
    } else {
        // The timer runs on this module, so a module closed within the delay opens no warning.
        // Whether another pop-up is shown is tested when the delay ends, not at the tap.
        delayExecute(this, delay, open);
    }
}

// A null onDone is left unwrapped, so that openItemPopup still sees it as empty and sets no
// callback.
void ModuleForm::openCoinPurchase(int moduleId, int itemId, std::function<void(bool)> onDone) {
    // The pop-up lives on the hub and can outlive this module (a tab switch closes it): its
    // report keeps the module alive until it has run.
    if (onDone)
        onDone = [self = eng::RefPtr<ModuleForm>(this), report = std::move(onDone)](bool done) { report(done); };
    openItemPopup<UnlockItemForm>(this, "coin purchase", moduleId, itemId, std::move(onDone));
}

bool ModuleForm::createCareHead(const std::string& file, int guideBack, CareValue firstValue, int horseZ) {
    if (!createLayoutHead(file, false)) return false;
    if (eng::ui::Widget* back = findWidget("Img_Back")) {
        back->setVisible(false);
        back->setTouchEnabled(true);
        back->addTouchEventListener([this, back, firstValue](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type == eng::ui::Widget::TouchEventType::BEGAN) {
                ButtonAction(back);
                SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
            } else if (type == eng::ui::Widget::TouchEventType::ENDED) {
                delayEnableWidget(back, kTouchLockSeconds);
                if (HorseData* horse = Player::getInstance()->getHorseData()) {
                    for (int i = 0; i < kCareValuesPerScreen; ++i) {
                        // Steps through neighbouring enum entries: a firstValue of 4 would clear
                        // values 4, 5, 6 and 7. The order of CareValue therefore has to keep each
                        // screen's four values together.
                        setCareValue(horse, static_cast<CareValue>(firstValue + i), 0);
                    }
                }
                // Saved before the notification is posted, so observers refresh from values that
                // are already zeroed and stored. Both steps also run when the player has no horse
                // data.
                Player::getInstance()->save();
                eng::NotificationCenter::getInstance()->postNotification("ENotify_Refresh");
            }
        });
        GTools::getInstance()->autoLayoutNode(back, 1, 4, 0);
        // The rectangle is measured at the time of the call, so the button has to be laid out
        // first.
        registerGuideRect(guideBack, back);
    }
    if (_horseAnchor) _horseAnchor->setVisible(false);
    prepareToolButtons(_menuPanel);

    if (RoleArmature* body = createHorseBody(horseZ, [this](int type) { routeDemand(type); })) {
        // The body is built by the shared helper and adjusted afterwards. If it could not be
        // built, the screen still opens without a horse and true is returned.
        body->setIsSkinEnabled(false);
        body->stopAllActions();
        // stopAllActions dropped the delayed bubble; it must still come up.
        body->delayShowDemandDialog(kDemandDelay);
        body->setIsShowDirty(false);
        body->setIsShowWound(false);
    }
    return true;
}

eng::ui::Widget* ModuleForm::loadCareOverlay(const std::string& file, int z) {
    auto* overlay = dynamic_cast<eng::ui::Widget*>(eng::LayoutReader::createNode(file));
    if (!overlay || !_rootNode) {
        ENG_LOGE_AT(kLogTag, "overlay '%s' not loaded: no care targets", file.c_str());
        return nullptr;
    }
    // The same anchor point as in createHorseBody, so that the overlay's targets line up with the
    // horse.
    const eng::Vec2 at = _horseAnchor ? GTools::getInstance()->toWorldPoint(_horseAnchor) : eng::Vec2::ZERO;
    overlay->setPosition(_rootNode->convertToNodeSpace(at));
    _rootNode->addChild(overlay, z);
    hideSubWidgetByName(overlay, "Img_Horse");
    return overlay;
}

void ModuleForm::openCareGameOver() {
    showCareGameOver(this, _roleArmature, [this](int type) {
        // The demand type is passed on unchanged as the module id; other types do nothing.
        if (type == 1 || type == 3 || type == 4 || type == 5) switchToModule(type);
    });
}

void ModuleForm::registerGuideRect(int guideId, eng::Node* target, eng::Node* slideTo) {
    UIGuideDialog* guide = getGuideDialog();
    if (!guide || !target) return;
    GTools* tools = GTools::getInstance();
    GameGuideStruct entry;
    entry.guideItemID = guideId;
    entry.guideItem = ItemList::getInstance()->getGuideItemByID(guideId);
    // World rectangles are snapshots: a target that moves afterwards, for example with a menu
    // slide, has to be registered again.
    entry.targetRect = tools->toWorldRect(target);
    entry.slideToRect = slideTo ? tools->toWorldRect(slideTo) : eng::Rect();
    guide->setGuideRect(entry);
}

void ModuleForm::nextGuide() {
    UIGuideDialog* guide = getGuideDialog();
    if (guide && guide->isGuideEnable()) guide->next(nullptr);
}

void ModuleForm::setIconTexture(eng::ui::Widget* icon, const std::string& file) {
    auto* image = dynamic_cast<eng::ui::ImageView*>(icon);
    if (!image) return;
    // A copy taken before the next two calls, which can change the content size; the failure
    // branch puts it back.
    const eng::Size laidOut = image->getContentSize();
    image->ignoreContentAdaptWithSize(true);
    image->loadTexture(file, eng::ui::TextureResType::LOCAL);
    const eng::Size& own = image->getContentSize();
    // An empty size after loading is taken as a failed load. Left that way, the icon would have no
    // area to touch.
    if (own.width <= 0.f || own.height <= 0.f) {
        ENG_LOGW(kLogTag, "icon '%s' not loaded; the row keeps its laid-out size", file.c_str());
        image->ignoreContentAdaptWithSize(false);
        image->setContentSize(laidOut);
    }
}
