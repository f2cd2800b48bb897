/*
 * Builds the map board from its layout and turns taps on it into pop-ups, a switch of care module
 * or a race. createUI binds the buttons and, for each map, a panel that takes the taps and an
 * image that shows lock and dot. A tap runs through the checks of onMapTapped and ends in the
 * level warning, askCareModule or openTrackList, whose report reaches startRace and replaces the
 * scene. Pop-ups are added on the owner form when there is one, so their callbacks either look the
 * board up again or do without it.
 */
#include "GUI/Race/ModuleRaceMapForm.h"

#include <new>

#include "Core/GTools.h"
#include "Core/GuideManager.h"
#include "Core/Permission.h"
#include "Core/ResourceManager.h"
#include "Core/SoundManage.h"
#include "Core/TaskTips.h"
#include "Entity/AniList.h"
#include "Entity/HorseData.h"
#include "Entity/ItemList.h"
#include "Entity/MapItem.h"
#include "Entity/MapTrack.h"
#include "Entity/Player.h"
#include "GUI/AlertDialog.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Home/GameLoadingScene.h"
#include "GUI/Home/ModuleID.h"
#include "GUI/Race/RaceLevelRewardForm.h"
#include "GUI/Race/RaceSelectMapForm.h"
#include "GUI/Reward/UnlockItemWarningForm.h"
#include "GUI/UIGuideDialog.h"
#include "GUI/UIGuideForm.h"
#include "GUI/UIManager.h"
#include "GUI/WidgetTools.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLogTag = "ModuleRaceMapForm";
constexpr float kPanelLock = 0.5f;
constexpr float kActionDelay = 0.2f;
constexpr int kWarningZOrder = 10;
constexpr int kListZOrder = 99;
const eng::Color3B kLockedTint(77, 77, 77);

// A missing guide dialog counts as no guide running, so after a true result the caller may use
// gui::guideDialog() without a null check of its own.
bool guideRunning() {
    UIGuideDialog* guide = gui::guideDialog();
    return guide && guide->isGuideEnable();
}

// A finished step is not started again, so a care check that fails time after time does not replay
// a lesson the player has done.
void startGuideUnlessFinished(int step) {
    if (GuideManager::getInstance()->isFinishGuideStep(step)) return;
    if (UIGuideDialog* guide = gui::guideDialog()) guide->startGameGuide(step);
}

}  // namespace

// A form whose init() fails is deleted before it was ever autoreleased, so it is freed once; after
// a failed allocation the delete acts on null and does nothing.
ModuleRaceMapForm* ModuleRaceMapForm::create() {
    auto* form = new (std::nothrow) ModuleRaceMapForm();
    if (form && form->init()) {
        form->autorelease();
        return form;
    }
    delete form;
    return nullptr;
}

ModuleRaceMapForm::ModuleRaceMapForm() : Form(WINDOW_ID_MODULE_RACE_MAP_FORM) {
    _unlockTipsEnabled = true;
    // Registered before init() has built anything, so a notification may arrive while _root is
    // still null; refresh then leaves because it finds no gift button.
    eng::NotificationCenter::getInstance()->addObserver(this, "ENotify_Refresh",
                                                        [this](eng::Ref* obj) { refresh(obj); });
    _observing = true;
}

ModuleRaceMapForm::~ModuleRaceMapForm() {
    ResourceManager::getInstance()->delayClearMemory();
    // The observer's lambda holds a bare this, so it must be gone before the object is.
    if (_observing) eng::NotificationCenter::getInstance()->removeObserver(this, "ENotify_Refresh");
}

bool ModuleRaceMapForm::init() {
    if (!Form::init()) return false;
    // A layout that cannot be loaded is not a failure here: createUI logs it and init() still
    // returns true, with an empty board.
    createUI();
    return true;
}

// Adds a pop-up of the board on the board's owner (the care hub); without one, on the board.
static void addOnOwner(Form* board, Form* popup, int z) {
    // A child of the board goes away with the board, while a child of the owner can stay on after
    // it.
    Form* owner = board->getOwnerForm();
    if (!owner) {
        ENG_LOGW(kLogTag, "no owner form; pop-up %d added to the board", (int)popup->getWindowID());
        owner = board;
    }
    owner->addChild(popup, z);
}

void ModuleRaceMapForm::createUI() {
    _root = eng::LayoutReader::createNode(kLayoutFile);
    if (!_root) {
        ENG_LOGE(kLogTag, "layout '%s' not loaded; the board is empty", kLayoutFile);
        return;
    }
    addChild(_root);
    GTools* tools = GTools::getInstance();
    tools->layoutScale(gui::seek(_root, "Img_Bg"));
    if (eng::Node* mapArt = gui::seek(_root, "Img_Map")) playMapAnimations(mapArt);
    if (eng::ui::Widget* close = gui::seek(_root, "Img_Close")) bindCloseButton(close);
    if (eng::ui::Widget* gift = gui::seek(_root, "Img_Gift")) {
        tools->autoLayoutNode(gift, LAYOUT_RIGHT, LAYOUT_TOP);
        bindGiftButton(gift);
    }
    // Layout names and map ids count from 1, tags from 0: Panel_Map_3 and Img_Map_3 both get tag
    // 2, and a tap or a dot refresh adds 1 to come back to map 3.
    for (int k = 1; k <= kMapCount; ++k) {
        bindMapPanel(k);
        showMapImage(k);
    }
    // Sets the pulse for the state at opening; the observer only brings later changes.
    refresh(nullptr);
}

// Each map's sign on its card loops its animation-table entry.
void ModuleRaceMapForm::playMapAnimations(eng::Node* mapArt) {
    // Entry k - 1 belongs to FileNode_k, so FileNode_4 plays animation 21. A larger kMapCount
    // needs more ids here, else the added places hold 0 and are looked up as animation 0.
    static const int kAniIDs[kMapCount] = {20, 22, 24, 21};
    for (int k = 1; k <= kMapCount; ++k) {
        eng::Node* fileNode = mapArt->getChildByName(gui::format("FileNode_%d", k));
        if (!fileNode) continue;
        eng::Timeline* timeline = AniList::getInstance()->getActionTimeByID(kAniIDs[k - 1], false, false);
        if (!timeline) {
            ENG_LOGW(kLogTag, "animation entry %d missing (config/Ani.json); FileNode_%d stays still", kAniIDs[k - 1],
                     k);
            continue;
        }
        fileNode->runAction(timeline);
        timeline->play("animation0", true);
    }
}

void ModuleRaceMapForm::bindCloseButton(eng::ui::Widget* close) {
    close->setTouchEnabled(true);
    close->addTouchEventListener([this, close](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        if (type == eng::ui::Widget::TouchEventType::BEGAN) {
            ButtonAction(close);
            SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
        } else if (type == eng::ui::Widget::TouchEventType::ENDED) {
            delayEnableWidget(close, kPanelLock);
            delayExecute(this, kActionDelay, [this] {
                // Called through a local copy, because the callback may close the board and a
                // std::function must not be destroyed while it runs.
                std::function<void(bool)> callback = _subWindowCallback;
                if (callback) callback(true);
            });
        }
    });
}

void ModuleRaceMapForm::bindGiftButton(eng::ui::Widget* gift) {
    gift->setTouchEnabled(true);
    gift->addTouchEventListener([this, gift](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        if (type != eng::ui::Widget::TouchEventType::ENDED) return;
        delayEnableWidget(gift, kPanelLock);
        delayExecute(this, kActionDelay, [this] { openBonusList(); });
    });
}

void ModuleRaceMapForm::openBonusList() {
    auto* list = new (std::nothrow) RaceLevelRewardForm();
    if (!list || !list->init()) {
        delete list;
        return;
    }
    list->autorelease();
    list->setOwnerForm(getOwnerForm());
    // The list never reports; the board refreshes through "ENotify_Refresh".
    list->setSubWindowCallback([](bool done) {
        // Looked up by window id instead of captured: the list sits on the owner and may still be
        // there when the board has gone.
        auto* board = UIManager::getInstance()->findFormAs<ModuleRaceMapForm>(WINDOW_ID_MODULE_RACE_MAP_FORM);
        if (done && board) board->refresh(nullptr);
    });
    addOnOwner(this, list, kListZOrder);
}

// Map panel k: its tag, its tap and, for the first, the tutorial's target.
void ModuleRaceMapForm::bindMapPanel(int k) {
    eng::ui::Widget* panel = gui::seek(_root, gui::format("Panel_Map_%d", k));
    if (!panel) {
        ENG_LOGW(kLogTag, "%s: no 'Panel_Map_%d'", kLayoutFile, k);
        return;
    }
    panel->setTag(k - 1);
    panel->setTouchEnabled(true);
    panel->addTouchEventListener([this, panel](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        if (type == eng::ui::Widget::TouchEventType::ENDED) onMapTapped(panel);
    });
    // Only the first panel is a tutorial target. Its world rectangle is taken once, after createUI
    // has added _root to the board, and does not follow later moves of the panel.
    if (k != 1) return;
    UIGuideDialog* guide = gui::guideDialog();
    if (!guide) return;
    GameGuideStruct target;
    target.guideItemID = kGuideFirstMapItem;
    target.guideItem = ItemList::getInstance()->getGuideItemByID(kGuideFirstMapItem);
    target.targetRect = GTools::getInstance()->toWorldRect(panel);
    guide->setGuideRect(target);
}

// Map image k: its tag, its lock and tint by the player's level; kept for the red dots.
void ModuleRaceMapForm::showMapImage(int k) {
    eng::ui::Widget* image = gui::seek(_root, gui::format("Img_Map_%d", k));
    if (!image) {
        ENG_LOGW(kLogTag, "%s: no 'Img_Map_%d'", kLayoutFile, k);
        return;
    }
    image->setTag(k - 1);
    // Keeps the dark tint on the map picture alone; with cascading on, the lock and the red dot
    // beneath it would darken too.
    image->setCascadeColorEnabled(false);
    MapItem* map = ItemList::getInstance()->getMapByID(k);
    if (!map) {
        ENG_LOGE(kLogTag, "no map %d in config/Map.json; its image shows no lock or dot", k);
    } else {
        // With UnlockLevel 5, a player of level 4 sees the lock and one of level 5 does not.
        const bool locked = Player::getInstance()->getLv() < map->getUnlockLevel();
        if (eng::Node* lock = gui::seek(image, "Img_Lock")) lock->setVisible(locked);
        image->setColor(locked ? kLockedTint : eng::Color3B::WHITE);
    }
    // Kept even when the map has no record; refreshTips looks the map up again by tag and then
    // hides the dot.
    _mapImages.push_back(image);
}

bool ModuleRaceMapForm::isGiftDue() {
    ItemList* items = ItemList::getInstance();
    const int last = items->getLastPassTrack();
    // One hit is enough. With last passed track 6, track 6 with a bonus and no permission under
    // its key makes the gift due, while track 7 in the same state does not yet.
    for (MapTrack* track : items->getTracks()) {
        if (track->getBonus() > 0 && !Permission::getInstance()->getItemPermission(track->getItemKey()) &&
            track->getItemID() <= last) {
            return true;
        }
    }
    return false;
}

void ModuleRaceMapForm::refresh(eng::Ref*) {
    eng::ui::Widget* gift = gui::seek(_root, "Img_Gift");
    if (!gift) return;
    // The old pulse is stopped and the scale put back first, so repeated notifications do not
    // stack pulses and a stop in mid-pulse does not leave the button at an odd size.
    gift->stopAllActions();
    gift->setScale(1.0f);
    if (isGiftDue()) RepeatButtonAction(gift);
}

void ModuleRaceMapForm::refreshTips(eng::Ref*) {
    ItemList* items = ItemList::getInstance();
    for (eng::ui::Widget* image : _mapImages) {
        MapItem* map = items->getMapByID(image->getTag() + 1);
        eng::Node* dot = gui::seek(image, "Img_RedDot");
        if (!dot) continue;
        dot->setVisible(map && TaskTips::getInstance()->hasTaskTips(map->getItemKey()));
    }
}

// The first check that fails returns, so the player gets one request at a time: a horse short of
// both power and cleaning is first sent to the foods module, and hears of cleaning on a later tap.
void ModuleRaceMapForm::onMapTapped(eng::ui::Widget* panel) {
    SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
    const int mapId = panel->getTag() + 1;
    MapItem* map = ItemList::getInstance()->getMapByID(mapId);
    if (!map) {
        ENG_LOGE(kLogTag, "map tap: no map %d in config/Map.json", mapId);
        return;
    }
    TaskTips* tips = TaskTips::getInstance();
    // The tip is marked read before the checks, so a tap on a map that turns out to be locked uses
    // it up as well.
    if (tips->hasTaskTips(map->getItemKey())) tips->readTaskTips(map->getItemKey());

    Player* player = Player::getInstance();
    HorseData* horse = player->getHorseData();
    // Both conditions are needed: a map with lock type 0 is not stopped here, whatever the
    // player's level.
    if (map->getLockType() > 0 && player->getLv() < map->getUnlockLevel()) {
        delayEnableWidget(panel, kPanelLock);
        delayExecute(this, kActionDelay, [this, mapId] {
            auto* warning = new (std::nothrow) UnlockItemWarningForm();
            if (!warning || !warning->init()) {
                delete warning;
                return;
            }
            warning->autorelease();
            warning->setModuleID(MODULE_ID_RACE);
            warning->setItemID(mapId);
            addOnOwner(this, warning, kWarningZOrder);
        });
        return;
    }
    // Tested after the lock, which depends on the player's level alone; everything below reads the
    // horse's values.
    if (!horse) {
        ENG_LOGE(kLogTag, "map tap: no selected horse");
        return;
    }
    if (horse->getPowerValue() < map->getPowerCost()) {
        askCareModule(kMsgPower, MODULE_ID_FOODS, 5);
        return;
    }
    if (horse->getCleaningValue() < map->getCleaningCost()) {
        delayEnableWidget(panel, kPanelLock);
        askCareModule(kMsgCleaning, MODULE_ID_CLEANING, 6);
        return;
    }
    // The last check is written the other way round: passing opens the track list, and falling
    // through means that health is short.
    if (horse->getHealthValue() >= map->getHealthCost()) {
        openTrackList(mapId);
        return;
    }
    askCareModule(kMsgHealth, MODULE_ID_HEALTH, 7);
}

void ModuleRaceMapForm::askCareModule(int msgId, int moduleId, int guideStep) {
    // The box lives on the hub and may outlive the board: it keeps the hub, not the board.
    Form* owner = getOwnerForm();
    AlertDialog* box = AlertDialog::createDialog(msgId, true, [owner, moduleId](AlertDialogButtonEnum button) {
        if (button != ALERT_BUTTON_YES) return;
        // The pointer is hidden and the sound stopped before the switch, since showMainModule may
        // take down the module this board belongs to.
        if (auto* pointer = UIManager::getInstance()->findFormAs<UIGuideForm>(WINDOW_ID_UI_GUIDE_FORM)) {
            pointer->hideGuide();
        }
        SoundManage::getInstance()->stopSound();
        if (auto* hub = dynamic_cast<GameLayer*>(owner)) {
            hub->showMainModule(moduleId);
        } else {
            ENG_LOGW(kLogTag, "no care hub to switch to module %d", moduleId);
        }
    });
    if (!box) return;
    box->show();
    startGuideUnlessFinished(guideStep);
}

void ModuleRaceMapForm::openTrackList(int mapId) {
    auto* list = new (std::nothrow) RaceSelectMapForm();
    if (!list || !list->init()) {
        delete list;
        return;
    }
    list->autorelease();
    list->setMapID(mapId);
    list->setOwnerForm(getOwnerForm());
    // The list may outlive the board (the board can close under it): the report needs only the list.
    list->setSubWindowCallback([list](bool confirmed) { startRace(list, confirmed); });
    addOnOwner(this, list, kListZOrder);
    if (guideRunning()) gui::guideDialog()->next(nullptr);
}

void ModuleRaceMapForm::startRace(RaceSelectMapForm* trackList, bool confirmed) {
    if (!confirmed || !trackList) return;
    const int track = trackList->getSelectTrackID();
    // Checked before the scene is replaced, so an unknown track leaves the player on the page.
    if (!ItemList::getInstance()->getTrackByID(track)) {
        ENG_LOGW(kLogTag, "track %d is not in config/MapTrack.json; no race", track);
        return;
    }
    eng::Director::getInstance()->replaceScene(GameLoadingScene::scene(GameLoadingScene::TARGET_RACE, track));
}
