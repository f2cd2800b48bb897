#include "GUI/Race/ModuleRaceMapForm.h"

#include <cstdio>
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
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLogTag = "ModuleRaceMapForm";
constexpr float kPanelLock = 0.5f;
constexpr float kActionDelay = 0.2f;
constexpr int kWarningZOrder = 10;
constexpr int kListZOrder = 99;
const eng::Color3B kLockedTint(77, 77, 77);

eng::ui::Widget* seek(eng::Node* root, const std::string& name) {
    return root ? eng::ui::Helper::seekWidgetByName(root, name) : nullptr;
}

std::string numbered(const char* pattern, int k) {
    char buf[32];
    snprintf(buf, sizeof(buf), pattern, k);
    return buf;
}

UIGuideDialog* guideRunner() { return UIManager::getInstance()->findFormAs<UIGuideDialog>(WINDOW_ID_UI_GUIDE_DIALOG); }

bool guideRunning() {
    UIGuideDialog* guide = guideRunner();
    return guide && guide->isGuideEnable();
}

void startGuideUnlessFinished(int step) {
    if (GuideManager::getInstance()->isFinishGuideStep(step)) return;
    if (UIGuideDialog* guide = guideRunner()) guide->startGameGuide(step);
}

}  // namespace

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
    eng::NotificationCenter::getInstance()->addObserver(this, "ENotify_Refresh",
                                                        [this](eng::Ref* obj) { refresh(obj); });
    _observing = true;
}

ModuleRaceMapForm::~ModuleRaceMapForm() {
    ResourceManager::getInstance()->delayClearMemory();
    if (_observing) eng::NotificationCenter::getInstance()->removeObserver(this, "ENotify_Refresh");
}

bool ModuleRaceMapForm::init() {
    if (!Form::init()) return false;
    createUI();
    return true;
}

// Adds a pop-up of the board on the board's owner (the care hub); without one, on the board.
static void addOnOwner(Form* board, Form* popup, int z) {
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
    eng::Node* background = seek(_root, "Img_Bg");
    tools->layoutScale(background);
    tools->layoutCenter(background);

    if (eng::Node* mapArt = seek(_root, "Img_Map")) {
        // The maps centred across; the navigation bar's bottom stays where it is at any height.
        tools->autoLayoutNode(mapArt, LAYOUT_CENTER_X);
        static const int kAniIDs[kMapCount] = {20, 22, 24, 21};
        for (int k = 1; k <= kMapCount; ++k) {
            eng::Node* fileNode = mapArt->getChildByName(numbered("FileNode_%d", k));
            if (!fileNode) continue;
            eng::Timeline* timeline = AniList::getInstance()->getActionTimeByID(kAniIDs[k - 1], false, false);
            if (!timeline) {
                ENG_LOGW(kLogTag, "animation entry %d missing (config/Ani.json); FileNode_%d stays still",
                         kAniIDs[k - 1], k);
                continue;
            }
            fileNode->runAction(timeline);
            timeline->play("animation0", true);
        }
    }

    if (eng::ui::Widget* close = seek(_root, "Img_Close")) {
        tools->autoLayoutNode(close, LAYOUT_RIGHT);
        close->setTouchEnabled(true);
        close->addTouchEventListener([this, close](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type == eng::ui::Widget::TouchEventType::BEGAN) {
                ButtonAction(close);
                SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
            } else if (type == eng::ui::Widget::TouchEventType::ENDED) {
                delayEnableWidget(close, kPanelLock);
                delayExecute(this, kActionDelay, [this] {
                    std::function<void(bool)> callback = _subWindowCallback;
                    if (callback) callback(true);
                });
            }
        });
    }
    if (eng::ui::Widget* gift = seek(_root, "Img_Gift")) {
        gift->setTouchEnabled(true);
        // Kept at its distance to the right edge only: below the navigation bar, which does not
        // move up on taller screens.
        tools->autoLayoutNode(gift, LAYOUT_RIGHT);
        gift->addTouchEventListener([this, gift](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type != eng::ui::Widget::TouchEventType::ENDED) return;
            delayEnableWidget(gift, kPanelLock);
            delayExecute(this, kActionDelay, [this] {
                auto* list = new (std::nothrow) RaceLevelRewardForm();
                if (!list || !list->init()) {
                    delete list;
                    return;
                }
                list->autorelease();
                list->setOwnerForm(getOwnerForm());
                // The list never reports; the board refreshes through "ENotify_Refresh".
                list->setSubWindowCallback([](bool done) {
                    auto* board =
                        UIManager::getInstance()->findFormAs<ModuleRaceMapForm>(WINDOW_ID_MODULE_RACE_MAP_FORM);
                    if (done && board) board->refresh(nullptr);
                });
                addOnOwner(this, list, kListZOrder);
            });
        });
    }

    ItemList* items = ItemList::getInstance();
    for (int k = 1; k <= kMapCount; ++k) {
        eng::ui::Widget* panel = seek(_root, numbered("Panel_Map_%d", k));
        if (panel) {
            panel->setTag(k - 1);
            panel->setTouchEnabled(true);
            panel->addTouchEventListener([this, panel](eng::Ref*, eng::ui::Widget::TouchEventType type) {
                if (type == eng::ui::Widget::TouchEventType::ENDED) onMapTapped(panel);
            });
            if (k == 1) {
                if (UIGuideDialog* guide = guideRunner()) {
                    GameGuideStruct target;
                    target.guideItemID = kGuideFirstMapItem;
                    target.guideItem = items->getGuideItemByID(kGuideFirstMapItem);
                    target.targetRect = tools->toWorldRect(panel);
                    guide->setGuideRect(target);
                }
            }
        } else {
            ENG_LOGW(kLogTag, "%s: no 'Panel_Map_%d'", kLayoutFile, k);
        }

        eng::ui::Widget* image = seek(_root, numbered("Img_Map_%d", k));
        if (!image) {
            ENG_LOGW(kLogTag, "%s: no 'Img_Map_%d'", kLayoutFile, k);
            continue;
        }
        image->setTag(k - 1);
        image->setCascadeColorEnabled(false);
        MapItem* map = items->getMapByID(k);
        if (!map) {
            ENG_LOGE(kLogTag, "no map %d in config/Map.json; its image shows no lock or dot", k);
        } else {
            const bool locked = Player::getInstance()->getLv() < map->getUnlockLevel();
            if (eng::Node* lock = seek(image, "Img_Lock")) lock->setVisible(locked);
            image->setColor(locked ? kLockedTint : eng::Color3B::WHITE);
        }
        _mapImages.push_back(image);
    }
    refresh(nullptr);
}

bool ModuleRaceMapForm::isGiftDue() {
    ItemList* items = ItemList::getInstance();
    const int last = items->getLastPassTrack();
    for (MapTrack* track : items->getTracks()) {
        if (track->getBonus() > 0 && !Permission::getInstance()->getItemPermission(track->getItemKey()) &&
            track->getItemID() <= last) {
            return true;
        }
    }
    return false;
}

void ModuleRaceMapForm::refresh(eng::Ref*) {
    eng::ui::Widget* gift = seek(_root, "Img_Gift");
    if (!gift) return;
    gift->stopAllActions();
    gift->setScale(1.0f);
    if (isGiftDue()) RepeatButtonAction(gift);
}

void ModuleRaceMapForm::refreshTips(eng::Ref*) {
    ItemList* items = ItemList::getInstance();
    for (eng::ui::Widget* image : _mapImages) {
        MapItem* map = items->getMapByID(image->getTag() + 1);
        eng::Node* dot = seek(image, "Img_RedDot");
        if (!dot) continue;
        dot->setVisible(map && TaskTips::getInstance()->hasTaskTips(map->getItemKey()));
    }
}

void ModuleRaceMapForm::onMapTapped(eng::ui::Widget* panel) {
    SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
    const int mapId = panel->getTag() + 1;
    MapItem* map = ItemList::getInstance()->getMapByID(mapId);
    if (!map) {
        ENG_LOGE(kLogTag, "map tap: no map %d in config/Map.json", mapId);
        return;
    }
    TaskTips* tips = TaskTips::getInstance();
    if (tips->hasTaskTips(map->getItemKey())) tips->readTaskTips(map->getItemKey());

    Player* player = Player::getInstance();
    HorseData* horse = player->getHorseData();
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
    if (guideRunning()) guideRunner()->next(nullptr);
}

void ModuleRaceMapForm::startRace(RaceSelectMapForm* trackList, bool confirmed) {
    if (!confirmed || !trackList) return;
    const int track = trackList->getSelectTrackID();
    if (!ItemList::getInstance()->getTrackByID(track)) {
        ENG_LOGW(kLogTag, "track %d is not in config/MapTrack.json; no race", track);
        return;
    }
    eng::Director::getInstance()->replaceScene(GameLoadingScene::scene(GameLoadingScene::TARGET_RACE, track));
}
