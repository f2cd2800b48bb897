/*
 * Shows the result of a finished race, pays it out once and leads the player back to the hub.
 * show() puts the form on the running scene, which makes onEnter() build the board from the track,
 * distance, reward, experience and success fields, so these must be set beforehand. The OK button,
 * or the gift box opened from the social button, ends in closeForm(), which books reward and
 * costs. From there closeFWindow() leaves at once or after the level-up pop-ups. One-way flags
 * keep the building, the gift box, the payment and the departure from happening twice.
 */
#include "GUI/Race/RaceGameOverForm.h"

#include <new>
#include <vector>

#include "Core/GTools.h"
#include "Core/GuideManager.h"
#include "Core/JorSDK.h"
#include "Core/SaveManage.h"
#include "Core/SoundManage.h"
#include "Core/TaskTips.h"
#include "Entity/FoodItem.h"
#include "Entity/HorseData.h"
#include "Entity/ItemList.h"
#include "Entity/MapItem.h"
#include "Entity/MapTrack.h"
#include "Entity/Player.h"
#include "GUI/BuySuccessForm.h"
#include "GUI/Home/GameLoadingScene.h"
#include "GUI/Reward/GiftBoxReward.h"
#include "GUI/Reward/LevelUpForm.h"
#include "GUI/Reward/LevelUpUnlockItemsForm.h"
#include "GUI/WidgetTools.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/UserDefault.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLogTag = "RaceGameOverForm";
constexpr float kButtonLock = 0.5f;
// Order among the scene's children; kPopupZOrder ranks pop-ups among this form's own children, so
// the two numbers are never compared with each other.
constexpr int kShowZOrder = 20;
constexpr int kPopupZOrder = 10;
const char* const kVideoTag = "Video_Reward";
const char* const kCoinIcon = "imgs/Common/ui_reward_1.png";

// A text the result screen must show; a missing one is logged.
void showText(eng::Node* root, const char* name, const std::string& value) {
    if (!gui::setText(root, name, value)) ENG_LOGW(kLogTag, "%s: no text '%s'", RaceGameOverForm::kLayoutFile, name);
}

// Each turn ends at the angle it began with, so the repeat shows no jump: 2 seconds per turn is
// 180 degrees a second, 5 seconds is 72. A null node is skipped, so an image absent from the
// layout just does not spin.
void spinForever(eng::Node* node, float secondsPerTurn) {
    if (node) node->runAction(eng::RepeatForever::create(eng::RotateBy::create(secondsPerTurn, 360.f)));
}

}  // namespace

// A form whose init() fails has not been autoreleased yet, so it is deleted by hand here. On
// success the caller gets an autoreleased object and must show or retain it before the pool
// drains.
RaceGameOverForm* RaceGameOverForm::create() {
    auto* form = new (std::nothrow) RaceGameOverForm();
    if (form && form->init()) {
        form->autorelease();
        return form;
    }
    delete form;
    return nullptr;
}

RaceGameOverForm::RaceGameOverForm() : Form(WINDOW_ID_RACE_GAME_OVER_FORM) {
    _TrackID = 1;
    JorSDK::getInstance()->hideBannerAD();
    // Paired with the removal in the destructor; finishVideoWatch() is the handler on this form.
    addVideoListener();
}

RaceGameOverForm::~RaceGameOverForm() { removeVideoListener(); }

void RaceGameOverForm::onEnter() {
    Form::onEnter();
    // Built once: the gift box or a level-up pop-up must not rebuild the screen under it.
    if (!_built) {
        // Set before createUI() runs, so a layout that fails to load is not tried again on a later
        // enter and its fallback close is queued once.
        _built = true;
        createUI();
    }
    JorSDK::getInstance()->hideBannerAD();
}

// Adding the form to a running scene triggers onEnter(), so the texts are filled during this call
// and later changes to the result fields do not reach them by themselves. The scene then holds the
// form; with no scene it stays unattached.
void RaceGameOverForm::show() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) {
        ENG_LOGW(kLogTag, "show: no running scene");
        return;
    }
    scene->addChild(this, kShowZOrder);
}

void RaceGameOverForm::createUI() {
    _root = eng::LayoutReader::createNode(kLayoutFile);
    if (!_root) {
        // Nothing to press: the race is still paid and the way home taken.
        ENG_LOGE(kLogTag, "layout '%s' not loaded; the result is applied at once", kLayoutFile);
        // Queued as an action because createUI() runs inside onEnter(), while the scene is still
        // adding this form, and closeForm() can replace that scene. _root stays null, which makes
        // closeFWindow() skip the closing animation.
        runAction(eng::CallFunc::create([this] { closeForm(nullptr); }));
        return;
    }
    addChild(_root);

    GTools* tools = GTools::getInstance();
    tools->layoutScale(gui::seek(_root, "Img_Bg"));
    tools->layoutCenter(gui::seek(_root, "Img_Dot_Light"));
    if (eng::Node* n = gui::seek(_root, "Img_Titlte_Success")) n->setVisible(_IsSuccess);
    if (eng::Node* n = gui::seek(_root, "Img_Titlte_Failure")) n->setVisible(!_IsSuccess);
    spinForever(gui::seek(_root, "Img_Light_1"), 2.f);
    spinForever(gui::seek(_root, "Img_Light_2"), 5.f);
    tools->layoutCenter(gui::seek(_root, "Img_Center"));

    MapTrack* track = ItemList::getInstance()->getTrackByID(_TrackID);
    if (!track) ENG_LOGE(kLogTag, "no track %d in config/MapTrack.json; the distance shows alone", _TrackID);
    // Level type 1 shows the distance alone; other types add the goal, so 350 of 500 reads
    // "350m/500m". The null test comes first, so the else branch always has a track.
    if (!track || track->getLevelType() == 1) {
        showText(_root, "Txt_Distance", gui::format("%dm", _Distance));
    } else {
        showText(_root, "Txt_Distance", gui::format("%dm/%dm", _Distance, track->getTarget()));
    }
    showText(_root, "Txt_Reward", gui::format("%d", _Reward));
    showText(_root, "Txt_Exps", gui::format("%d", _Exps));

    eng::ui::Widget* ok = gui::seek(_root, "Btn_Ok");
    if (ok) {
        ok->setTouchEnabled(true);
        ok->addTouchEventListener([this, ok](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type != eng::ui::Widget::TouchEventType::ENDED) return;
            delayEnableWidget(ok, kButtonLock);
            SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
            JorSDK::getInstance()->hideNativeAd();
            closeForm(nullptr);
        });
    } else {
        ENG_LOGW(kLogTag, "%s: no 'Btn_Ok'", kLayoutFile);
    }
    eng::ui::Widget* social = gui::seek(_root, "Btn_Facebook");
    if (social) {
        social->setTouchEnabled(true);
        social->addTouchEventListener([this, social](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type != eng::ui::Widget::TouchEventType::ENDED) return;
            delayEnableWidget(social, kButtonLock);
            SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
            // Once the result is applied (OK) there is no second way out.
            if (_resultApplied || _giftBoxOpened) return;
            JorSDK* sdk = JorSDK::getInstance();
            sdk->showFacebook();
            sdk->hideNativeAd();
            sdk->hideBannerAD();
            finishReward();
        });
    }
    if (!JorSDK::getInstance()->hasFacebook()) {
        // With the social button hidden, OK moves to the middle of its parent: a parent 600 wide
        // gives x = 300.
        if (ok && ok->getParent()) ok->setPositionX(ok->getParent()->getContentSize().width / 2);
        if (social) social->setVisible(false);
    }

    showFormAction(_root, "Panel_Game", "Img_Center", 1.0f);
    SoundManage::getInstance()->playSound(RES_SOUND_ID_RACE_RESULT);
}

// _giftBoxOpened is set only when a box really starts. _resultApplied stays false meanwhile, so
// the close that follows the box can still pay the race.
void RaceGameOverForm::finishReward() {
    if (_resultApplied || _giftBoxOpened) return;
    if (playSingleGiftBox(this, _root, [this] { finishGiftBoxAndClose(this, _root); })) {
        _giftBoxOpened = true;
        return;
    }
    // No box to open: the race still ends the usual way.
    closeForm(nullptr);
}

// Judged from saved progress and the track just run, not from success: a lost first run on track 0
// still counts as the first race. Running track 0 again once it is the last passed track gives the
// normal case.
RaceGameOverForm::CloseCase RaceGameOverForm::closeCase() const {
    const int last = ItemList::getInstance()->getLastPassTrack();
    if (last < 0 && _TrackID == 0) return CLOSE_CASE_FIRST_RACE;
    if (last == 0 && _TrackID == 1) return CLOSE_CASE_SECOND_RACE;
    return CLOSE_CASE_NORMAL;
}

// Without a map record nothing below happens, not even the rate count. A missing horse skips only
// the costs; pass, best distance and rate count are still recorded. Runs inside the save batch
// opened by closeForm().
void RaceGameOverForm::applyCosts(CloseCase closeCase) {
    ItemList* items = ItemList::getInstance();
    MapTrack* track = items->getTrackByID(_TrackID);
    MapItem* map = track ? items->getMapByID(track->getItemClass()) : nullptr;
    if (!map) {
        ENG_LOGW(kLogTag, "track %d: no map record (config/Map.json); no cost, pass or best distance", _TrackID);
        return;
    }
    Player* player = Player::getInstance();
    HorseData* horse = player->getHorseData();
    if (!horse) {
        ENG_LOGE(kLogTag, "no selected horse; the race costs are not charged");
    } else if (closeCase == CLOSE_CASE_SECOND_RACE) {
        // The second race sets all eight care values to one fixed number instead of charging them;
        // power is still charged at the map's cost.
        const int v = kSecondRaceCareValue;
        horse->setCleaningValue1(v);
        horse->setCleaningValue2(v);
        horse->setCleaningValue3(v);
        horse->setCleaningValue4(v);
        horse->setHealthValue1(v);
        horse->setHealthValue2(v);
        horse->setHealthValue3(v);
        horse->setHealthValue4(v);
        player->addPower(-map->getPowerCost());
    } else {
        const int c = costShare(map->getCleaningCost());
        const int h = costShare(map->getHealthCost());
        horse->setCleaningValue1(chargeValue(horse->getCleaningValue1(), c));
        horse->setCleaningValue2(chargeValue(horse->getCleaningValue2(), c));
        horse->setCleaningValue3(chargeValue(horse->getCleaningValue3(), c));
        horse->setCleaningValue4(chargeValue(horse->getCleaningValue4(), c));
        horse->setHealthValue1(chargeValue(horse->getHealthValue1(), h));
        horse->setHealthValue2(chargeValue(horse->getHealthValue2(), h));
        horse->setHealthValue3(chargeValue(horse->getHealthValue3(), h));
        horse->setHealthValue4(chargeValue(horse->getHealthValue4(), h));
        if (closeCase == CLOSE_CASE_FIRST_RACE) {
            // The first race sets power to a fixed amount in place of the map's power cost, while
            // the care values above are charged as in a normal race.
            horse->setPowerValue(kFirstRacePower);
            GuideManager::getInstance()->finishGuideStep(4);
        } else {
            player->addPower(-map->getPowerCost());
        }
    }
    if (_IsSuccess) items->passMapTrack(_TrackID);
    // The best distance counts for lost races too, and only a longer run replaces it: with 500
    // stored, 500 changes nothing and 501 is written.
    if (_Distance > items->getTrackScore(_TrackID)) items->setTrackScore(_TrackID, _Distance);
    SaveManage* save = SaveManage::getInstance();
    save->setIntSave(SAVE_ID_RATE_COUNT, save->getIntSave(SAVE_ID_RATE_COUNT, 0) + 1);
}

void RaceGameOverForm::closeForm(eng::Ref*) {
    // OK and the end of the gift box both lead here: the race is paid once.
    if (_resultApplied) return;
    _resultApplied = true;

    // Must be read before applyCosts(), because passing the track there can move the last passed
    // track this depends on. Winning track 0 for the first time would otherwise look like a normal
    // race. The level-up callback receives this same value.
    const CloseCase closing = closeCase();
    Player* player = Player::getInstance();
    bool levelUp = false;
    {
        // The batch ends with this block, before any pop-up or scene switch starts.
        eng::UserDefault::Batch batch;  // the reward and the costs are kept together or not at all
        SaveManage::getInstance()->addCoins(_Reward);
        levelUp = player->addExps(_Exps);
        applyCosts(closing);
        player->save();
    }

    if (!levelUp) {
        closeFWindow();
        return;
    }
    auto* levelUpForm = new (std::nothrow) LevelUpForm();
    if (!levelUpForm || !levelUpForm->init()) {
        delete levelUpForm;
        ENG_LOGE(kLogTag, "level-up pop-up not built; going home");
        closeFWindow();
        return;
    }
    levelUpForm->autorelease();
    levelUpForm->setOwnerForm(getOwnerForm());
    levelUpForm->setSubWindowCallback([this, closing](bool confirmed) { onLevelUpClosed(confirmed, closing); });
    levelUpForm->show(this);
}

// An unconfirmed close does nothing here. Otherwise the first race leads to the food gift and
// other races to the unlocked items, if the level has any; a pop-up that cannot be built falls
// through to closeFWindow(), so the player still gets home.
void RaceGameOverForm::onLevelUpClosed(bool confirmed, CloseCase closing) {
    if (!confirmed) return;
    ItemList* items = ItemList::getInstance();
    if (closing == CLOSE_CASE_FIRST_RACE) {
        FoodItem* food = items->getFoodByID(kFirstRaceFoodID);
        if (!food) {
            // The gift has nothing to show: go home rather than stay on a finished screen.
            ENG_LOGE(kLogTag, "no food %d in config/Food.json; the first-race gift is skipped", kFirstRaceFoodID);
            closeFWindow();
            return;
        }
        {
            eng::UserDefault::Batch batch;  // the food and its new-item tip together
            food->addFoodNumber(kFirstRaceFoodGift);
            TaskTips::getInstance()->addTaskTipsBatch({food->getItemKey()});
        }
        BuySuccessForm* popup = BuySuccessForm::create(
            food->getUIIcon(), eng::ui::TextureResType::LOCAL, 1.0f, [this](eng::Ref*) { closeFWindow(); }, 0);
        if (popup) {
            addChild(popup, kPopupZOrder);
        } else {
            closeFWindow();
        }
        return;
    }
    // The experience was added in closeForm(), so this reads the level just reached.
    if (items->getLevelReward(Player::getInstance()->getLv()).empty()) {
        closeFWindow();
        return;
    }
    auto* unlock = new (std::nothrow) LevelUpUnlockItemsForm();
    if (!unlock || !unlock->init()) {
        delete unlock;
        closeFWindow();
        return;
    }
    unlock->autorelease();
    unlock->setOwnerForm(getOwnerForm());
    unlock->setSubWindowCallback([this](bool) { closeFWindow(); });
    unlock->show(this);
}

void RaceGameOverForm::closeFWindow() {
    if (_leaving) return;
    _leaving = true;
    // Captures nothing from the form, so it can be copied into either action below without
    // depending on the form's state.
    auto goHome = [] {
        eng::Director::getInstance()->replaceScene(GameLoadingScene::scene(GameLoadingScene::TARGET_HUB, 3));
    };
    if (!_root || !gui::seek(_root, "Img_Center")) {
        // No board to animate: switch at once rather than strand the player.
        runAction(eng::CallFunc::create(goHome));
        return;
    }
    closeFormAction(_root, true, "Panel_Game", "Img_Center", [goHome](eng::Node*) { goHome(); });
}

// _Reward is doubled at once, so closeForm() pays the full amount even if the count-up is still
// running or the text is missing. The animation is display only: for 30 coins it waits 0.5 s, then
// counts 31 to 60 in steps of 0.01 s, about 0.8 s in all.
void RaceGameOverForm::finishVideoWatch(std::string tag) {
    if (tag != kVideoTag) return;
    const int oldReward = _Reward;
    _Reward = oldReward * 2;
    auto* text = dynamic_cast<eng::ui::Text*>(gui::seek(_root, "Txt_Reward"));
    if (text) {
        // The text's tag serves as the step counter, so it has to start at 0 for the first step to
        // show the old reward plus one.
        text->setTag(0);
        std::vector<eng::FiniteTimeAction*> steps;
        steps.push_back(eng::DelayTime::create(0.5f));
        for (int i = 0; i < oldReward; ++i) {
            steps.push_back(eng::DelayTime::create(0.01f));
            steps.push_back(eng::CallFunc::create([text, oldReward] {
                text->setTag(text->getTag() + 1);
                ENG_LOGD(kLogTag, "coin=%d", oldReward + text->getTag());
                text->setString(gui::format("%d", oldReward + text->getTag()));
            }));
        }
        text->runAction(eng::Sequence::create(steps));
    }
    // The pop-up does not wait for the count-up. Its callback pays first and posts the refresh
    // afterwards, so observers are notified once the coins have been added.
    delayExecute(this, 0.1f, [this] {
        BuySuccessForm* popup = BuySuccessForm::create(
            kCoinIcon, eng::ui::TextureResType::LOCAL, 1.0f,
            [this](eng::Ref*) {
                closeForm(nullptr);
                eng::NotificationCenter::getInstance()->postNotification("ENotify_Refresh");
            },
            0);
        if (popup) addChild(popup, kPopupZOrder);
    });
}
