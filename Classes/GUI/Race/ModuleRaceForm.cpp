/*
 * Builds the page from its layout with a map panel and the player's horse, and opens the map board
 * when the panel is tapped. The board hangs on a holder node that grows from the panel to the full
 * window; the navigation menu is hidden meanwhile, and the board's closing callback removes the
 * holder and brings the menu back. A guide notification with the expected number stores the first
 * equipment and shows a pop-up, whose callback moves the guide on. createUI may also start one of
 * two guide steps, depending on the last track passed.
 */
#include "GUI/Race/ModuleRaceForm.h"

#include <new>

#include "Core/GTools.h"
#include "Core/GuideManager.h"
#include "Core/ResourceManager.h"
#include "Core/SoundManage.h"
#include "Core/TaskTips.h"
#include "Entity/EquipItem.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "GUI/BuySuccessForm.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Home/ModuleID.h"
#include "GUI/Home/NavMenuForm.h"
#include "GUI/Home/RoleArmature.h"
#include "GUI/Race/ModuleRaceMapForm.h"
#include "GUI/UIGuideDialog.h"
#include "GUI/UIGuideForm.h"
#include "GUI/UIManager.h"
#include "GUI/WidgetTools.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/UserDefault.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLogTag = "ModuleRaceForm";
const char* const kGuideEvent = "ENotify_Guide_Event";
constexpr float kPanelLock = 0.5f;
constexpr float kDemandDelay = 2.0f;
constexpr int kPopupZOrder = 10;

void hideClickRing() {
    if (auto* pointer = UIManager::getInstance()->findFormAs<UIGuideForm>(WINDOW_ID_UI_GUIDE_FORM)) {
        pointer->hideClick();
    }
}

NavMenuForm* navMenu() { return UIManager::getInstance()->findFormAs<NavMenuForm>(WINDOW_ID_NAV_MENU_FORM); }

}  // namespace

// init may fail after the constructor has added an observer; deleting the form runs the
// destructor, which takes it off again. On success the caller must add the form to a parent or
// retain it, as it is autoreleased.
ModuleRaceForm* ModuleRaceForm::create() {
    auto* form = new (std::nothrow) ModuleRaceForm();
    if (form && form->init()) {
        form->autorelease();
        return form;
    }
    delete form;
    return nullptr;
}

ModuleRaceForm::ModuleRaceForm() : Form(WINDOW_ID_MODULE_RACE_FORM) {
    _unlockTipsEnabled = true;
    // The callback holds a plain `this`, so the destructor must remove it before the form is gone.
    eng::NotificationCenter::getInstance()->addObserver(this, kGuideEvent, [this](eng::Ref* obj) { guideEvent(obj); });
}

ModuleRaceForm::~ModuleRaceForm() {
    eng::NotificationCenter::getInstance()->removeObserver(this, kGuideEvent);
    ResourceManager::getInstance()->delayClearMemory();
}

bool ModuleRaceForm::init() {
    if (!Form::init()) return false;
    createUI();
    return true;
}

void ModuleRaceForm::onExit() {
    Form::onExit();
    // The click ring belongs to the guide form, not to this page, and could stay on screen without
    // this.
    hideClickRing();
}

void ModuleRaceForm::createUI() {
    _root = eng::LayoutReader::createNode(kLayoutFile);
    if (!_root) {
        ENG_LOGE(kLogTag, "layout '%s' not loaded; the race page is empty", kLayoutFile);
        return;
    }
    addChild(_root);
    hideSubWidgetByName(_root, "Img_Horse");
    hideSubWidgetByName(_root, "Img_Horse_Test");
    hideSubNodeByName(_root, "FileNode_1");
    GTools* tools = GTools::getInstance();
    tools->setWidgetZOrder(_root, "Img_Bg", 0);
    tools->setWidgetZOrder(_root, "Panel_Game", 10);
    tools->setWidgetZOrder(_root, "Panel_UI", 99);
    tools->layoutScale(gui::seek(_root, "Img_Bg"));

    if (eng::ui::Widget* panel = gui::seek(_root, "Panel_Map")) {
        panel->setTouchEnabled(true);
        panel->addTouchEventListener([this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
            onTouchSelectMapCallback(sender, static_cast<int>(type));
        });
        // The rectangle is registered before the guide steps start at the end of createUI, so the
        // panel can be pointed at from the first step.
        if (UIGuideDialog* guide = gui::guideDialog()) {
            GameGuideStruct target;
            target.guideItemID = kGuideMapPanelItem;
            target.guideItem = ItemList::getInstance()->getGuideItemByID(kGuideMapPanelItem);
            target.targetRect = tools->toWorldRect(panel);
            guide->setGuideRect(target);
        }
    } else {
        ENG_LOGW(kLogTag, "%s: no 'Panel_Map'; the map board cannot be opened", kLayoutFile);
    }

    eng::ui::Widget* anchor = gui::seek(_root, "Img_Horse");
    Player* player = Player::getInstance();
    _roleArmature = RoleArmature::create(player->getHorseID());
    if (_roleArmature) {
        if (anchor) _roleArmature->setPosition(tools->toWorldPoint(anchor));
        _root->addChild(_roleArmature, kHorseZOrder);
        _roleArmature->setHorseData(player->getHorseData());
        _roleArmature->playIdleAnimation();
        _roleArmature->enabledShowDemandDialg(true);
        _roleArmature->setDemandCallback([this](int type) { onDemand(type); });
        _roleArmature->delayShowDemandDialog(kDemandDelay);
    }

    // The two values exclude each other, so one visit starts at most one step: 0 leads to step 8,
    // 2 to step 10, and with 1 neither starts.
    const int last = ItemList::getInstance()->getLastPassTrack();
    GuideManager* guides = GuideManager::getInstance();
    UIGuideDialog* guide = gui::guideDialog();
    if (guide && !guides->isFinishGuideStep(8) && last == 0) guide->startGameGuide(8);
    if (guide && !guides->isFinishGuideStep(10) && last == 2) guide->startGameGuide(10);
}

// Types outside these four are dropped, and without a GameLayer as owner the request has no
// effect.
void ModuleRaceForm::onDemand(int type) {
    ENG_LOGD(kLogTag, "1111111111111111===============  moduleID=%d", type);
    if (type != MODULE_ID_FOODS && type != MODULE_ID_RACE && type != MODULE_ID_CLEANING && type != MODULE_ID_HEALTH) {
        return;
    }
    if (auto* hub = dynamic_cast<GameLayer*>(getOwnerForm())) hub->showMainModule(type);
}

void ModuleRaceForm::onTouchSelectMapCallback(eng::Ref* sender, int touchType) {
    auto* panel = dynamic_cast<eng::ui::Widget*>(sender);
    const auto type = static_cast<eng::ui::Widget::TouchEventType>(touchType);
    if (type == eng::ui::Widget::TouchEventType::BEGAN) {
        ButtonAction(panel);
        SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
        return;
    }
    if (type != eng::ui::Widget::TouchEventType::ENDED || !panel) return;
    delayEnableWidget(panel, kPanelLock);
    hideClickRing();
    if (NavMenuForm* nav = navMenu()) nav->hideMenu();

    ModuleRaceMapForm* board = ModuleRaceMapForm::create();
    if (!board) {
        ENG_LOGE(kLogTag, "map board not built");
        // The menu was hidden above and no board will close to bring it back.
        if (NavMenuForm* nav = navMenu()) nav->showMenu();
        return;
    }
    eng::Node* holder = eng::Node::create();
    board->setOwnerForm(getOwnerForm());
    // The holder's origin is the centre of the board, so scaling grows it from the middle. For a
    // 1136 x 640 window the board sits at (-568, -320) and the holder ends at (568, 320), which
    // puts the board's origin at (0, 0).
    board->setPosition(eng::Vec2(-_winSize.width / 2, -_winSize.height / 2));
    holder->addChild(board);
    // Each board closes its own holder.
    board->setSubWindowCallback([this, holder](bool closed) {
        if (!closed) return;
        // A newer board may have taken over _boardHolder since; its pointer must stay.
        if (holder == _boardHolder) _boardHolder = nullptr;
        holder->removeFromParent();
        if (NavMenuForm* nav = navMenu()) nav->showMenu();
    });
    // The growth starts at the tapped panel, whose world position is turned into this page's space
    // as the holder becomes its child.
    holder->setPosition(convertToNodeSpace(GTools::getInstance()->toWorldPoint(panel)));
    holder->setScale(0.f);
    addChild(holder, kBoardZOrder);
    _boardHolder = holder;
    holder->runAction(
        eng::Spawn::create(eng::MoveTo::create(kBoardGrowSeconds, eng::Vec2(_winSize.width / 2, _winSize.height / 2)),
                           eng::ScaleTo::create(kBoardGrowSeconds, 1.f)));

    UIGuideDialog* guide = gui::guideDialog();
    if (guide && guide->isGuideEnable()) guide->next(nullptr);
}

void ModuleRaceForm::guideEvent(eng::Ref* obj) {
    auto* event = dynamic_cast<eng::Integer*>(obj);
    if (!event || event->getValue() != kGuideEventFirstEquip) return;
    EquipItem* equip = ItemList::getInstance()->getEquipByID(kFirstEquipID);
    if (!equip) {
        ENG_LOGE(kLogTag, "tutorial event %d: no equipment %d in config/Equip.json", kGuideEventFirstEquip,
                 kFirstEquipID);
        return;
    }
    const std::string key = equip->getItemKey();
    eng::UserDefault* store = eng::UserDefault::getInstance();
    // Saved and flushed before the pop-up appears, so the flag does not depend on the pop-up being
    // closed.
    store->setBoolForKey(key, true);
    store->flush();

    // The key is captured by value because the callback may run after this method has returned.
    BuySuccessForm* popup = BuySuccessForm::create(
        equip->getUIIcon(), eng::ui::TextureResType::LOCAL, 1.0f,
        [key](eng::Ref*) {
            TaskTips::getInstance()->addTaskTipsBatch({key});
            UIGuideDialog* guide = gui::guideDialog();
            if (guide && guide->isGuideEnable()) guide->next(nullptr);
        },
        0);
    if (!popup) return;
    Form* owner = getOwnerForm();
    if (!owner) {
        ENG_LOGW(kLogTag, "no owner form; the equipment pop-up is shown on the page");
        owner = this;
    }
    owner->addChild(popup, kPopupZOrder);
}
