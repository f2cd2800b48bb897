/*
 * Builds a pop-up from a layout file once and gives the player two ways out, which share _leaving
 * so that a single one of them reports. OK reaches reportAndClose after a short delay; the social
 * button goes through finishReward, which hands control to the gift box and gets it back in
 * finishGiftBoxAndClose. Both paths end in closeForm, which needs a flag of its own because
 * _leaving is already set when it runs.
 */
#include "GUI/Reward/LevelUpForm.h"

#include <algorithm>

#include "Core/JorSDK.h"
#include "Core/SoundManage.h"
#include "Entity/Player.h"
#include "GUI/Reward/GiftBoxReward.h"
#include "GUI/Reward/RewardPopupSupport.h"
#include "GUI/WidgetTools.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLogTag = "LevelUpForm";
constexpr float kButtonLock = 0.5f;
constexpr float kButtonActionDelay = 0.2f;
constexpr float kButtonShowDelay = 0.5f;
constexpr int kMaxShownLevel = 99;

// A missing text is only logged, so the rest of the pop-up is still built.
void setNumber(eng::Node* root, const char* name, int value) {
    if (!gui::setText(root, name, gui::format("%d", value))) {
        ENG_LOGW(kLogTag, "%s: no text '%s'", LevelUpForm::kLayoutFile, name);
    }
}

}  // namespace

eng::Scene* LevelUpForm::scene() { return rewardui::sceneWith<LevelUpForm>(); }

LevelUpForm::LevelUpForm() : Form(WINDOW_ID_LEVEL_UP_FORM) { JorSDK::getInstance()->hideBannerAD(); }

void LevelUpForm::onEnter() {
    Form::onEnter();
    rewardui::buildOnFirstEntry(_built, [this] { createUI(); });
}

void LevelUpForm::show(Form* owner) { rewardui::addToOwner(this, owner, 10, "the level-up pop-up"); }

void LevelUpForm::createUI() {
    _root = rewardui::loadBoard(this, kLayoutFile, "Img_Center", "the level-up is reported at once");
    if (!_root) {
        // Nothing to press: report as confirmed and go, so the opener's chain goes on.
        runAction(eng::CallFunc::create([this] { reportAndClose(); }));
        return;
    }
    rewardui::spinLights(_root);

    const int level = Player::getInstance()->getLv();
    // Levels 1 and 2 both show 1 here and level 3 shows 2, so the previous level cannot read 0.
    setNumber(_root, "Text_Lv_1", level < 3 ? 1 : level - 1);
    setNumber(_root, "Text_Lv_2", std::min(level, kMaxShownLevel));

    eng::ui::Widget* ok = eng::ui::Helper::seekWidgetByName(_root, "Btn_Ok");
    if (ok) {
        ok->addTouchEventListener([this, ok](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type == eng::ui::Widget::TouchEventType::BEGAN) {
                ButtonAction(ok);
                SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
            } else if (type == eng::ui::Widget::TouchEventType::ENDED) {
                delayEnableWidget(ok, kButtonLock);
                // Set at the touch, not when the report runs: _leaving stays false during the 0.2
                // s delay, and without this flag a tap on the social button in that gap would
                // still open a gift box.
                _okPressed = true;
                delayExecute(this, kButtonActionDelay, [this] { reportAndClose(); });
            }
        });
        delayShowNode(ok, kButtonShowDelay, FORM_SHOW_SPEED_NORMAL, false);
    } else {
        ENG_LOGW(kLogTag, "%s: no 'Btn_Ok'", kLayoutFile);
    }

    eng::ui::Widget* social = eng::ui::Helper::seekWidgetByName(_root, "Btn_Facebook");
    if (social) {
        social->setTouchEnabled(true);
        social->addTouchEventListener([this, social](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type != eng::ui::Widget::TouchEventType::ENDED) return;
            // After OK was pressed the pop-up is on its way out: no second report, no box.
            if (_leaving || _okPressed) return;
            delayEnableWidget(social, kButtonLock);
            SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
            JorSDK* sdk = JorSDK::getInstance();
            sdk->showFacebook();
            sdk->hideNativeAd();
            finishReward();
        });
        delayShowNode(social, kButtonShowDelay, FORM_SHOW_SPEED_NORMAL, false);
    }

    if (!JorSDK::getInstance()->hasFacebook()) {
        // Positions count from the parent's corner, so half its width is the middle: 300 in a
        // parent 600 wide.
        if (ok && ok->getParent()) ok->setPositionX(ok->getParent()->getContentSize().width / 2);
        if (social) social->setVisible(false);
    }

    showFormAction(_root, "Panel_Game", "Img_Center", 1.0f);
    SoundManage::getInstance()->playSound(RES_SOUND_ID_LEVEL_UP);
}

// _leaving goes up only once the box has started. Set earlier, it would make the fallback's
// reportAndClose return at once, and the pop-up would neither report nor close. An OK press after
// the box has started still queues its report, which the flag then drops.
void LevelUpForm::finishReward() {
    if (_leaving) return;
    // The gift box is this pop-up's way out: OK no longer reports.
    if (playSingleGiftBox(this, _root, [this] { finishGiftBoxAndClose(this, _root); })) {
        _leaving = true;
        return;
    }
    // No box to open: the bonus is lost, but the pop-up still ends the usual way.
    reportAndClose();
}

// The flag is set before the callback runs, so a callback that leads back here cannot report
// twice. The local copy keeps the function alive even if the member is replaced during the call.
void LevelUpForm::reportAndClose() {
    if (_leaving) return;
    _leaving = true;
    std::function<void(bool)> callback = _subWindowCallback;
    if (callback) callback(true);
    closeForm(nullptr);
}

void LevelUpForm::closeForm(eng::Ref*) {
    if (_closing) return;
    _closing = true;
    JorSDK::getInstance()->hideNativeAd();
    rewardui::closeBoard(this, _root, "Img_Center");
}
