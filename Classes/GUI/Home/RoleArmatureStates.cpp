// The horse body over time: animation states, race jump and fall, pick-ups, super mode and the
// demand bubble.

#include <cstdlib>

#include "Core/JorUtils.h"
#include "Core/NodeUserData.h"
#include "Core/SoundManage.h"
#include "Entity/FoodItem.h"
#include "Entity/HorseData.h"
#include "Entity/HorseItem.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "GUI/Home/RoleArmature.h"
#include "GUI/UIGuideDialog.h"
#include "GUI/WidgetTools.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/UserDefault.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/ImageView.h"

namespace {

const char* const kLogTag = "RoleArmature";
const char* const kSplashFile = "ui/Effect_Splash.csb";
const char* const kShieldBurstFile = "imgs/Race/Items/Shield_Effect/effect_baohuazhaoxiaoshi.plist";
const char* const kHealthIcon = "imgs/Common/ui_health_icon.png";
const char* const kCleaningIcon = "imgs/Common/ui_cleaning_icon.png";
const char* const kFoodIcon = "imgs/Common/ui_food_icon.png";
const char* const kRaceIcon = "imgs/Common/ui_daohangdian_map.png";
// A demand is raised once the value has dropped this low.
const int kNeedLimit = 29;
// Random food demands: this share (in %) asks for one of the earliest foods.
const int kEarlyFoodShare = 30;
const int kFoodWindow = 4;

void playSound(int id) { SoundManage::getInstance()->playSound(id); }

}  // namespace

bool RoleArmature::isTutorialRunning() {
    // Screens outside the care hub have no runner: no tutorial.
    UIGuideDialog* runner = gui::guideDialog();
    return runner && runner->isGuideEnable();
}

// ---- animation states ---------------------------------------------------------------------------

eng::TrackEntry* RoleArmature::playOnTrack(const char* name, bool loop) {
    // A state entered by hand overrides a pending "back to idle".
    stopAllActionsByTag(kBackToIdleActionTag);
    // Callers that want a return to idle must call backToIdleAfter after this, as a follow-up
    // scheduled earlier is stopped above. The result is null when the skeleton lacks the
    // animation, and playEatAnimation depends on that.
    return setAnimation(0, name, loop);
}

void RoleArmature::backToIdleAfter(float seconds) {
    auto* follow =
        eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create([this] { playIdleAnimation(); }));
    follow->setTag(kBackToIdleActionTag);
    runAction(follow);
}

void RoleArmature::fireAndClearAnimationCallback(int value) {
    // Cleared before the call, so a callback that starts a new animation keeps its own listener.
    IntCallback callback = std::move(_animationCallback);
    _animationCallback = nullptr;
    if (!callback) return;
    eng::RefPtr<RoleArmature> keep(this);
    callback(value);
}

void RoleArmature::playWalkAnimation() {
    playOnTrack("foot", true);
    setStatus(ROLE_STATUS_WALK);
}

void RoleArmature::playIdleAnimation() {
    playOnTrack("stand00", true);
    setStatus(ROLE_STATUS_IDLE);
}

void RoleArmature::playEatAnimation(IntCallback callback) {
    _animationCallback = std::move(callback);
    eng::TrackEntry* entry = playOnTrack("eat", false);
    // The listener reads _animationCallback at the time of the event, so clearEvents silences it.
    // The callback is copied and not cleared, because later stages and the final 0 still need it.
    setEventListener([this](eng::TrackEntry*, eng::SkeletonEvent* event) {
        if (!event || !event->data || !_animationCallback) return;
        int stage = 0;
        const std::string& name = event->getName();
        if (name == "eat") {
            stage = 1;
        } else if (name == "eat02") {
            stage = 2;
        } else if (name == "eat03") {
            stage = 3;
        } else {
            return;
        }
        IntCallback callback = _animationCallback;
        eng::RefPtr<RoleArmature> keep(this);
        callback(stage);
    });
    if (entry) {
        setTrackCompleteListener(entry, [this](eng::TrackEntry*) { fireAndClearAnimationCallback(0); });
    } else {
        // No "eat" in this skeleton: finish at once (next frame) so the feeding still completes.
        ENG_LOGE_AT(kLogTag, "skeleton lacks \"eat\"");
        runAction(eng::CallFunc::create([this] { fireAndClearAnimationCallback(0); }));
    }
    setStatus(ROLE_STATUS_EAT);
}

void RoleArmature::playReadyRunAnimation() {
    playOnTrack("spirit", false);
    playSound(RES_SOUND_ID_HORSE_SPIRIT);
}

void RoleArmature::playReadyUseAnimation() {
    playReadyRunAnimation();
    backToIdleAfter(2.0f);
}

void RoleArmature::playRunAnimation() {
    playOnTrack("run", true);
    setStatus(ROLE_STATUS_RUN);
    // Undoes what jump and fall did to the shadow. The jump's shadow actions take 0.4 + 0.2 + 0.4
    // = 1.0 s and the jump only 0.9 s, so they are still running when onJumpEnd gets here; a fall
    // leaves the width at 1.3.
    if (_horseShaddow) {
        _horseShaddow->stopAllActions();
        _horseShaddow->setScaleX(1.0f);
    }
}

void RoleArmature::playSpiritAnimation() {
    playOnTrack("spirit", false);
    backToIdleAfter(2.0f);
    setStatus(ROLE_STATUS_SPIRIT);
    playSound(RES_SOUND_ID_HORSE_SPIRIT);
}

void RoleArmature::playComfortableAnimation() {
    playOnTrack("comfortable", false);
    backToIdleAfter(2.0f);
    setStatus(ROLE_STATUS_COMFORTABLE);
    playSound(RES_SOUND_ID_HORSE_COMFORTABLE);
}

void RoleArmature::clearEvents() { _animationCallback = nullptr; }

// ---- jump and fall ------------------------------------------------------------------------------

void RoleArmature::playJumpAnimation(IntCallback callback) {
    _animationCallback = std::move(callback);
    playOnTrack("jump", false);
    // The offset is zero, so the body comes back to where it started. The collider blocks move
    // with it on top of the rise from setStatus: at the peak, with nothing scaled, they are 120 +
    // 100 = 220 above their running place. The sequence has no tag, so playOnTrack does not stop
    // it.
    runAction(eng::Sequence::create(eng::JumpBy::create(kJumpSeconds, eng::Vec2::ZERO, kJumpHeight, 1),
                                    eng::CallFunc::create([this] { onJumpEnd(); })));
    setStatus(ROLE_STATUS_JUMP);
    playSound(RES_SOUND_ID_HORSE_JUMP);
    if (_horseShaddow) {
        _horseShaddow->runAction(eng::Sequence::create(eng::ScaleTo::create(0.4f, 0.6f, 1.0f),
                                                       eng::DelayTime::create(0.2f),
                                                       eng::ScaleTo::create(0.4f, 1.0f, 1.0f)));
    }
}

void RoleArmature::onJumpEnd() {
    eng::RefPtr<RoleArmature> keep(this);
    // The callback runs before _isFall is read. If it calls fall(), the status is still
    // ROLE_STATUS_JUMP, so fall() only notes the hit, and the test below then starts the fall.
    fireAndClearAnimationCallback(0);
    if (_isFall) {
        playFallAnimation(_fallCallback);
    } else {
        playRunAnimation();
    }
}

void RoleArmature::fall(IntCallback callback) {
    // The flag lasts from the hit to the end of the fall, so a second hit neither restarts the
    // fall nor replaces the callback. A hit 0.5 s into a jump sets it while the status is 6;
    // onJumpEnd starts the fall about 0.4 s later with the stored callback.
    if (_isFall) return;
    _fallCallback = std::move(callback);
    _isFall = true;
    if (_status == ROLE_STATUS_RUN) playFallAnimation(_fallCallback);
}

void RoleArmature::playFallAnimation(IntCallback callback) {
    _animationCallback = std::move(callback);
    playSound(RES_SOUND_ID_HORSE_FALL);
    playOnTrack("fall", false);
    runAction(
        eng::Sequence::create(eng::DelayTime::create(kFallSeconds), eng::CallFunc::create([this] { onFallEnd(); })));
    setStatus(ROLE_STATUS_FALL);
    eng::RefPtr<RoleArmature> keep(this);
    if (_animationCallback) {
        // A copy is called, because _animationCallback must last until onFallEnd reports 1, and
        // the callback itself may call clearEvents.
        IntCallback started = _animationCallback;
        started(0);
    }
    if (_horseShaddow) {
        _horseShaddow->stopAllActions();
        _horseShaddow->setScaleX(1.3f);
    }
}

void RoleArmature::onFallEnd() {
    eng::RefPtr<RoleArmature> keep(this);
    // _isFall is cleared only after the report, so a fall() made from the callback is still
    // ignored. Running comes last and also restores the shadow's width.
    fireAndClearAnimationCallback(1);
    _isFall = false;
    playRunAnimation();
}

// ---- race modes ---------------------------------------------------------------------------------

void RoleArmature::initEffect() {
    if (_splashNode) return;
    _splashNode = eng::LayoutReader::createNode(kSplashFile);
    if (!_splashNode) {
        ENG_LOGE_AT(kLogTag, "splash %s missing", kSplashFile);
        return;
    }
    _splashNode->setPosition(0, 160);
    addChild(_splashNode, 20);
    _splashNode->setScale(2.0f);
}

void RoleArmature::playSplashEffect() {
    if (!_splashNode) return;
    // One splash timeline at a time: the finished one would otherwise stay on the node.
    if (_splashTimeline) {
        _splashNode->stopAction(_splashTimeline);
        _splashTimeline->release();
        _splashTimeline = nullptr;
    }
    eng::Timeline* timeline = eng::LayoutReader::createTimeline(kSplashFile);
    if (!timeline) return;
    // The node lets go of the action once it has finished, yet the next splash still passes this
    // pointer to stopAction, so the body needs a reference of its own.
    timeline->retain();
    _splashTimeline = timeline;
    timeline->play("animation0", false);
    _splashNode->runAction(timeline);
}

void RoleArmature::enableShieldMode() {
    if (_bIsSuperMode) return;
    // Must come before the new mode is set, because disableAttachMode ends by setting
    // ATTACH_MODE_NONE. A shield taken while one is in force bursts and is shown again.
    if (_attachMode != ATTACH_MODE_NONE) disableAttachMode(false);
    _attachMode = ATTACH_MODE_SHIELD;
    playSplashEffect();
    if (auto* shield = gui::seek(_overlayRoot, "Img_Item_Shield")) shield->setVisible(true);
}

void RoleArmature::enableMagnetMode() {
    // Also stops the timer of a magnet already in force, so the time starts over: taken at 0 s and
    // again at 6 s, the magnet ends at 16 s. Unlike the shield, a magnet is accepted in super
    // mode, but without a splash.
    if (_attachMode != ATTACH_MODE_NONE) disableAttachMode(false);
    _attachMode = ATTACH_MODE_MAGNET;
    if (!_bIsSuperMode) playSplashEffect();
    auto* magnet = gui::seek(_overlayRoot, "Img_Item_Magnet");
    if (magnet) magnet->setVisible(true);
    auto* timer = eng::Sequence::create(eng::DelayTime::create(kMagnetSeconds),
                                        eng::CallFunc::create([this] { disableAttachMode(true); }));
    timer->setTag(kMagnetActionTag);
    // Without the image the timer runs on the body, so the magnet still ends.
    if (magnet) {
        magnet->runAction(timer);
    } else {
        runAction(timer);
    }
}

void RoleArmature::disableAttachMode(bool withEffect) {
    if (_attachMode == ATTACH_MODE_SHIELD) {
        eng::ui::Widget* shield = gui::seek(_overlayRoot, "Img_Item_Shield");
        if (shield) shield->setVisible(false);
        if (!withEffect && shield) {
            if (auto* burst = eng::ParticleSystem::create(kShieldBurstFile)) {
                addChild(burst, shield->getLocalZOrder());
                burst->setAutoRemoveOnFinish(true);
                eng::Node* parent = shield->getParent();
                // The burst is a child of the body while the shield's position is relative to its
                // own parent, so the point goes through world space into the body's space.
                eng::Vec2 world = parent ? parent->convertToWorldSpace(shield->getPosition()) : shield->getPosition();
                burst->setPosition(convertToNodeSpace(world));
            }
        }
    } else if (_attachMode == ATTACH_MODE_MAGNET) {
        if (auto* magnet = gui::seek(_overlayRoot, "Img_Item_Magnet")) {
            magnet->setVisible(false);
            magnet->stopAllActionsByTag(kMagnetActionTag);
        }
        // The timer sits on the body when the magnet image is missing, so both places are
        // searched. An old timer left running would end the next pick-up early.
        stopAllActionsByTag(kMagnetActionTag);
    }
    if (withEffect) {
        playSplashEffect();
        playSound(RES_SOUND_ID_RACE_SPLASH);
    }
    _attachMode = ATTACH_MODE_NONE;
}

void RoleArmature::enabledSuperMode(IntCallback callback) {
    _bIsSuperMode = true;
    // Only a shield is dropped; a magnet keeps its own timer through super mode.
    if (_attachMode == ATTACH_MODE_SHIELD) disableAttachMode(false);
    ENG_LOGD(kLogTag, "RoleArmature_bIsSuperMode==true");
    if (_superEffect) _superEffect->setVisible(true);
    runAction(eng::Sequence::create(eng::DelayTime::create(kSuperSeconds),
                                    eng::CallFunc::create([this, callback] { onSuperEnd(callback); })));
    playSplashEffect();
    playSound(RES_SOUND_ID_RACE_SPLASH);
}

void RoleArmature::onSuperEnd(const IntCallback& callback) {
    eng::RefPtr<RoleArmature> keep(this);
    // The reference points into the running action and would go with it if the listener removed
    // that action, so a copy is called. Super mode is switched off first, so the listener already
    // sees isSuperModeEnabeled() as false.
    IntCallback done = callback;
    disableSuperMode(true);
    if (done) done(0);
}

void RoleArmature::disableSuperMode(bool withEffect) {
    _bIsSuperMode = false;
    ENG_LOGD(kLogTag, "RoleArmature  _bIsSuperMode==false");
    if (_superEffect) _superEffect->setVisible(false);
    if (withEffect) {
        playSplashEffect();
        playSound(RES_SOUND_ID_RACE_SPLASH);
    }
}

// ---- demand bubble ------------------------------------------------------------------------------

std::string RoleArmature::getDemandSaveKey() const {
    return gui::format("Enum_SaveID_Horse%d_Demand", _role ? _role->getItemID() : 0);
}

void RoleArmature::delayShowDemandDialog(float seconds) {
    auto* delayed =
        eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create([this] { showDialog(); }));
    // hideDialog finds the pending show by this tag. Whether a bubble is allowed is decided when
    // the time is up, in showDialog, and not here.
    delayed->setTag(kDemandDelayActionTag);
    runAction(delayed);
}

int RoleArmature::chooseRandomFood() const {
    const int level = Player::getInstance()->getLv();
    std::vector<FoodItem*> unlocked;
    for (FoodItem* food : ItemList::getInstance()->getFoodListByLevel()) {
        if (food->getUnlockLevel() <= level) unlocked.push_back(food);
    }
    const int n = static_cast<int>(unlocked.size());
    if (n == 0) {
        ENG_LOGW_AT(kLogTag, "no food unlocked at level %d: food demand without a food", level);
        return 0;
    }
    // The window lies at the start or the end of the unlocked list, so the order of that list
    // matters. With 10 foods, r = 20 gives start 0 and places 0 to 3; r = 50 gives start 6 and
    // places 6 to 9. With 3 foods both ends are the same. The window is at least 1 here, as the
    // modulo needs.
    const int window = n < kFoodWindow ? n : kFoodWindow;
    const int r = std::rand() % 100;
    const int start = r < kEarlyFoodShare ? 0 : n - window;
    return unlocked[start + std::rand() % window]->getItemID();
}

void RoleArmature::showDialog() {
    if (!_demandEnabled || isTutorialRunning() || !_role) return;
    Player* player = Player::getInstance();
    HorseData* own = player->getHorseDataByID(_role->getItemID());
    if (!own || !own->getIsOwned()) return;

    eng::UserDefault* store = eng::UserDefault::getInstance();
    const std::string key = getDemandSaveKey();
    const std::string saved = store->getStringForKey(key, "");
    int savedId = 0;  // a corrupt saved id ("{1,1e30}", "{1,nan}") is none: a food is chosen again
    // Only the id is taken from the saved pair; the type is worked out anew below. A saved
    // "{1,12}" brings back food 12 if power is still low, so showing the bubble again does not
    // change the food.
    if (!saved.empty()) eng::truncateToInt(jor::JorUtils::toPoint(saved).y, &savedId);

    HorseData* current = player->getHorseData();
    if (!current) return;
    int type = DEMAND_TYPE_RACE;
    int id = 0;
    // The order sets the priority: food, cleaning, health, and a race when nothing is low. Power
    // 29 with cleaning 10 asks for food; power 30 with cleaning 29 asks for cleaning.
    if (current->getPowerValue() <= kNeedLimit) {
        type = DEMAND_TYPE_FOOD;
        id = savedId >= 1 ? savedId : chooseRandomFood();
    } else if (current->getCleaningValue() <= kNeedLimit) {
        type = DEMAND_TYPE_CLEANING;
    } else if (current->getHealthValue() <= kNeedLimit) {
        type = DEMAND_TYPE_HEALTH;
    }

    // Saved before the bubble is touched, so the demand is kept even when the overlay has none.
    // Types other than food save id 0, and a food remembered before is then forgotten.
    store->setStringForKey(key, gui::format("{%d,%d}", type, id));
    store->flush();

    std::string icon;
    switch (type) {
        case DEMAND_TYPE_HEALTH: icon = kHealthIcon; break;
        case DEMAND_TYPE_CLEANING: icon = kCleaningIcon; break;
        case DEMAND_TYPE_FOOD: {
            FoodItem* food = ItemList::getInstance()->getFoodByID(id);
            icon = food ? food->getUIIcon() : kFoodIcon;
            break;
        }
        default: icon = kRaceIcon; break;
    }

    if (!_bubble) return;
    _bubble->setTag(type);
    NodeUserData::setInt1(_bubble, id);
    if (!icon.empty()) {
        if (auto* image = gui::seekAs<eng::ui::ImageView>(_bubble, "Img_Icon")) {
            image->loadTexture(icon);
            image->ignoreContentAdaptWithSize(true);
        }
    }
    // Ends a squash from an earlier tap or an unfinished pop-in, which would also change the
    // scale. The new pop-in goes from 0 to 1.05, 0.95 and 1 in 0.95 s.
    _bubble->stopAllActions();
    _bubble->setScale(0);
    _bubble->setVisible(true);
    _bubble->runAction(eng::Sequence::create(eng::ScaleTo::create(0.8f, 1.05f), eng::ScaleTo::create(0.1f, 0.95f),
                                             eng::ScaleTo::create(0.05f, 1.0f)));
}

void RoleArmature::hideDialog() {
    // A leaving horse must not ask again from a show scheduled earlier.
    stopAllActionsByTag(kDemandDelayActionTag);
    if (_bubble) _bubble->setVisible(false);
}

eng::Vec2 RoleArmature::getDemandData() {
    if (!_bubble) return eng::Vec2::ZERO;
    const int type = _bubble->getTag();
    const int id = NodeUserData::getInt1(_bubble);
    // Id 0 is accepted, as cleaning, health and race demands carry it.
    if (type > 0 && id >= 0) return eng::Vec2(static_cast<float>(type), static_cast<float>(id));
    return eng::Vec2::ZERO;
}

void RoleArmature::finishDemand(int type, int id) {
    // Type and id must both match: with food 12 on the bubble, finishing (1, 5) leaves the saved
    // demand, and food 12 is asked for again while power is low.
    if (_bubble && _bubble->getTag() == type && NodeUserData::getInt1(_bubble) == id) {
        eng::UserDefault* store = eng::UserDefault::getInstance();
        store->setStringForKey(getDemandSaveKey(), "");
        store->flush();
    }
    // Hide before scheduling: hideDialog stops pending shows by tag and would stop the new one
    // too.
    hideDialog();
    delayShowDemandDialog(2.0f);
}

void RoleArmature::clearDemandData() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setStringForKey(getDemandSaveKey(), "");
    store->flush();
    hideDialog();
    showDialog();
}

void RoleArmature::onDialogTouch(eng::Ref*, eng::ui::Widget::TouchEventType type) {
    if (_status != ROLE_STATUS_IDLE || !_bubble) return;
    if (type == eng::ui::Widget::TouchEventType::BEGAN) {
        // Stops a pop-in still under way; the squash ends at scale 1, so a bubble tapped while
        // growing does not stay small.
        _bubble->stopAllActions();
        _bubble->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.3f, 0.7f),
                                                 eng::ScaleTo::create(0.1f, 0.7f, 1.3f),
                                                 eng::ScaleTo::create(0.1f, 1.0f, 1.0f)));
    } else if (type == eng::ui::Widget::TouchEventType::ENDED) {
        _bubble->setScale(1.0f);
        if (!_demandCallback) return;
        // A copy and a kept reference, because the callback may set another listener or remove the
        // body. It gets the type only; getDemandData supplies the id.
        IntCallback callback = _demandCallback;
        eng::RefPtr<RoleArmature> keep(this);
        callback(_bubble->getTag());
    }
}
