/*
 * Offers coins through a board of four buttons, set up in init() from one table of names,
 * handlers, labels and delays. Each touch goes through pressAndLock(), which plays the press and
 * says whether the touch acts; where an action is bound, it follows 0.2 s later through
 * delayExecute(). A video's reward comes back separately through finishVideoWatch(), matched by
 * its tag, and leaves the board open.
 */
#include "GUI/Reward/RewardForm.h"

#include <cstdio>

#include "Core/JorSDK.h"
#include "Core/SaveManage.h"
#include "Core/SoundManage.h"
#include "GUI/AlertDialog.h"
#include "GUI/BuySuccessForm.h"
#include "GUI/Reward/RewardPopupSupport.h"
#include "GUI/WidgetTools.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/ui/Text.h"

namespace {
const char* const kRewardImage = "imgs/Common/ui_reward_1.png";
constexpr int kMsgNoVideo = 5;
// Longer than kActionDelay, so a button is still locked when its action starts: released at 0 s,
// it acts at 0.2 s and unlocks at 0.5 s.
constexpr float kLock = 0.5f;
constexpr float kActionDelay = 0.2f;
}  // namespace

RewardForm::RewardForm() : Form(WINDOW_ID_REWARD_FORM) {
    // Paired with removeVideoListener() in the destructor, so the registration does not outlive
    // the form.
    addVideoListener();
    JorSDK::getInstance()->hideBannerAD();
}

RewardForm::~RewardForm() { removeVideoListener(); }

bool RewardForm::init() {
    if (!Form::init()) return false;
    createUI();
    rewardui::hideOptAndBannerAds();
    return true;
}

void RewardForm::show() { rewardui::showOnOwnerHub(this, 10, "RewardForm"); }

void RewardForm::createUI() {
    _root = rewardui::loadBoard(this, kLayoutFile, "Img_Center", "the pop-up stays empty");
    if (!_root) return;

    using Handler = void (RewardForm::*)(eng::Ref*, eng::ui::Widget::TouchEventType);
    struct ButtonSetup {
        const char* name;
        Handler handler;
        const char* gold;  // text of its "Txt_Gold", null for none
        float delay;
    };
    // setups keeps pointers into these buffers, so they have to live as long as the table does.
    // Sixteen bytes hold any 32-bit int: at most 11 characters and the terminator.
    char miniGold[16], videoGold[16];
    std::snprintf(miniGold, sizeof miniGold, "%d", kMiniGameCoins);
    std::snprintf(videoGold, sizeof videoGold, "%d", kVideoCoins);
    const ButtonSetup setups[] = {
        {"Btn_Minigame", &RewardForm::onTouchMinigameCallback, miniGold, 0.3f},
        {"Btn_Video", &RewardForm::onTouchVideoCallback, videoGold, 0.3f},
        {"Btn_FreeCoin", &RewardForm::onTouchFreeCoinsCallback, "FREE COIN", 0.3f},
        {"Btn_Close", &RewardForm::onTouchCloseCallback, nullptr, 0.6f},
    };
    for (const ButtonSetup& setup : setups) {
        auto* button = gui::seekAs<eng::ui::Widget>(_root, setup.name);
        if (!button) {
            rewardui::logMissing(kLayoutFile, setup.name);
            continue;
        }
        // Copied out because the listener outlives the local table.
        Handler handler = setup.handler;
        button->addTouchEventListener([this, handler](eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
            (this->*handler)(sender, type);
        });
        delayShowNode(button, setup.delay, FORM_SHOW_SPEED_NORMAL, false);
        if (setup.gold) {
            if (auto* gold = gui::seekAs<eng::ui::Text>(button, "Txt_Gold")) gold->setString(setup.gold);
        }
    }
    showFormAction(_root, "Panel_Game", "Img_Center", 1.0f);
}

// Finger down gives the effect and false, moving gives false, and lifting on the button locks it
// and gives true. Sliding off (CANCELED) gives true only with cancelActs: the video button then
// acts, the close button does not.
bool RewardForm::pressAndLock(eng::Ref* sender, eng::ui::Widget::TouchEventType type, bool cancelActs) {
    auto* button = dynamic_cast<eng::ui::Widget*>(sender);
    if (type == eng::ui::Widget::TouchEventType::BEGAN) {
        ButtonAction(button);
        SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
        return false;
    }
    const bool acts = type == eng::ui::Widget::TouchEventType::ENDED ||
                      (cancelActs && type == eng::ui::Widget::TouchEventType::CANCELED);
    if (acts) delayEnableWidget(button, kLock);
    return acts;
}

void RewardForm::onTouchMinigameCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    if (!pressAndLock(sender, type, false)) return;
    delayExecute(this, kActionDelay, [this] {
        // Read now and captured by value, so the callback does not need the form when the games
        // end.
        const bool playing = _isGamePlaying;
        playMiniGame(false, [playing] {
            SoundManage::getInstance()->playMusic(playing ? RES_SOUND_ID_MUSIC_HUB : RES_SOUND_ID_MUSIC_HOME);
        });
    });
}

void RewardForm::onTouchVideoCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    if (!pressAndLock(sender, type, true)) return;
    delayExecute(this, kActionDelay, [this] {
        // Asked after the delay, right before showing; with no video ready, message 5 appears
        // instead.
        if (JorSDK::getInstance()->canPlayVideo()) {
            showRewardVideo(kVideoTag);
        } else if (AlertDialog* box = AlertDialog::createDialog(kMsgNoVideo, false, nullptr)) {
            box->show();
        }
    });
}

void RewardForm::onTouchFreeCoinsCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    pressAndLock(sender, type, true);
}

void RewardForm::onTouchCloseCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    if (!pressAndLock(sender, type, false)) return;
    delayExecute(this, kActionDelay, [this] { closeForm(nullptr); });
}

void RewardForm::finishVideoWatch(std::string tag) {
    if (tag != kVideoTag) return;
    SaveManage* save = SaveManage::getInstance();
    // Credited before the delay, so closing the board within that second can cost the pop-up but
    // not the coins.
    save->addCoins(kVideoCoins);
    delayExecute(this, kRewardPopupDelay, [this] {
        BuySuccessForm* popup = BuySuccessForm::create(
            kRewardImage, eng::ui::TextureResType::LOCAL, 1.0f,
            [](eng::Ref*) { eng::NotificationCenter::getInstance()->postNotification("ENotify_Refresh"); }, 0);
        if (popup) addChild(popup, 10);
    });
}

void RewardForm::closeForm(eng::Ref* /*sender*/) {
    if (_closing) return;
    _closing = true;
    // Without a layout there is nothing to animate, so the form leaves its parent at once.
    if (!_root) {
        removeFromParent();
        return;
    }
    closeFormAction(_root, true, "Panel_Game", "Img_Center", nullptr);
}
