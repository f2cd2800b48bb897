#include "GUI/Home/NavSeams.h"

#include <new>

#include "GUI/Home/GameLayer.h"
#include "engine/base/Log.h"

namespace {

const char* const kLogTag = "NavSeams";
const char* const kAnswerKey = "RewardPopupStandIn_answer";

bool s_autoAnswer = true;

// Adds a pop-up the way the real one's show() does: through the hub when the owner is the hub.
void addThroughHub(Form* popup, Form* owner) {
    if (auto* hub = dynamic_cast<GameLayer*>(owner)) {
        hub->addPopLayer(popup, GameLayer::kPopLayerZOrder);
        return;
    }
    ENG_LOGW(kLogTag, "pop-up %d: its owner (form %d) is not the care hub; added to the owner itself",
             (int)popup->getWindowID(), (int)owner->getWindowID());
    owner->addChild(popup, GameLayer::kPopLayerZOrder);
}

RewardPopupStandIn* makeStandIn(Form* owner, WINDOW_ID id, const char* what, bool reports, bool answer,
                                std::function<void(bool)> onClosed) {
    if (!owner) {
        ENG_LOGW(kLogTag, "%s not opened: no owner form", what);
        return nullptr;
    }
    RewardPopupStandIn* popup = RewardPopupStandIn::create(id, what, reports, answer);
    if (!popup) return nullptr;
    popup->setOwnerForm(owner);
    if (onClosed) popup->setSubWindowCallback(std::move(onClosed));
    return popup;
}

}  // namespace

// ---- RewardPopupStandIn ----

RewardPopupStandIn* RewardPopupStandIn::create(WINDOW_ID id, const std::string& what, bool reports, bool answer) {
    auto* popup = new (std::nothrow) RewardPopupStandIn(id, what, reports, answer);
    if (!popup) return nullptr;
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    ENG_LOGI(kLogTag, "no %s yet: a stand-in (window %d) takes its place", what.c_str(), (int)id);
    return popup;
}

void RewardPopupStandIn::setAutoAnswer(bool on) { s_autoAnswer = on; }

bool RewardPopupStandIn::isAutoAnswer() { return s_autoAnswer; }

RewardPopupStandIn::RewardPopupStandIn(WINDOW_ID id, std::string what, bool reports, bool answer)
    : Form(id), _what(std::move(what)), _reports(reports), _defaultAnswer(answer) {}

void RewardPopupStandIn::onEnter() {
    Form::onEnter();
    if (s_autoAnswer && !_answered) {
        // Answered from the scheduler, not from inside the opener's call that added it.
        scheduleOnce([this](float) { answer(_defaultAnswer); }, 0.f, kAnswerKey);
    }
}

void RewardPopupStandIn::closeForm(eng::Ref* /*obj*/) { answer(_defaultAnswer); }

void RewardPopupStandIn::answer(bool confirmed) {
    if (_answered) return;
    _answered = true;
    eng::RefPtr<RewardPopupStandIn> keep(this);
    unschedule(kAnswerKey);
    if (_reports && getSubWindowCallback()) {
        std::function<void(bool)> report = getSubWindowCallback();
        report(confirmed);
    }
    if (getParent()) removeFromParent();
}

// ---- seams ----

namespace navseams {

Form* showLevelUpForm(Form* owner, std::function<void(bool)> onClosed) {
    RewardPopupStandIn* popup =
        makeStandIn(owner, WINDOW_ID_LEVEL_UP_FORM, "LevelUpForm", true, true, std::move(onClosed));
    if (popup) owner->addChild(popup, 10);
    return popup;
}

Form* showLevelUpUnlockItemsForm(Form* owner, std::function<void(bool)> onClosed) {
    RewardPopupStandIn* popup = makeStandIn(owner, WINDOW_ID_LEVEL_UP_UNLOCK_ITEMS_FORM, "LevelUpUnlockItemsForm",
                                            true, true, std::move(onClosed));
    if (popup) owner->addChild(popup, 100);
    return popup;
}

Form* showUserInfoForm(Form* owner) {
    RewardPopupStandIn* popup = makeStandIn(owner, WINDOW_ID_USER_INFO_FORM, "UserInfoForm", false, false, nullptr);
    if (popup) addThroughHub(popup, owner);
    return popup;
}

Form* showVideoRewardForm(Form* owner, std::function<void(bool)> onClosed) {
    RewardPopupStandIn* popup =
        makeStandIn(owner, WINDOW_ID_VIDEO_REWARD_FORM, "VideoRewardForm", true, false, std::move(onClosed));
    if (popup) addThroughHub(popup, owner);
    return popup;
}

}  // namespace navseams
