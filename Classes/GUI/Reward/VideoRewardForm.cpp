/*
 * Offers a video and hands over to the gift boxes when it has been watched. The video button leads
 * to onVideoButton(), which goes through finishVideoWatch() or shows a message, and then closes
 * the pop-up in both cases. _watched carries the outcome from finishVideoWatch() to closeForm(),
 * which reports it to the opener, so it has to be set before closing starts. The gift form is
 * created a moment later on the same owner hub and lives independently of this one.
 */
#include "GUI/Reward/VideoRewardForm.h"

#include <new>

#include "Core/JorSDK.h"
#include "GUI/AlertDialog.h"
#include "GUI/Reward/RewardPopupSupport.h"
#include "GUI/Reward/VideoGetGiftForm.h"
#include "GUI/WidgetTools.h"
#include "engine/base/Log.h"

namespace {
const char* const kLogTag = "VideoRewardForm";
constexpr int kMsgNoVideo = 5;
constexpr float kGiftDelay = 0.1f;
// Has to stay above the pop-in time used in createUI(), 0.6 + 3 * 0.1 = 0.9 s, or two scale
// actions would run on the button together. Raise it if that delay is raised.
constexpr float kBreathDelay = 1.0f;
}  // namespace

VideoRewardForm::VideoRewardForm() : Form(WINDOW_ID_VIDEO_REWARD_FORM) { JorSDK::getInstance()->hideBannerAD(); }

bool VideoRewardForm::init() {
    if (!Form::init()) return false;
    createUI();
    rewardui::hideOptAndBannerAds();
    return true;
}

void VideoRewardForm::show() { rewardui::showOnOwnerHub(this, 10, "VideoRewardForm"); }

void VideoRewardForm::createUI() {
    _root = rewardui::loadBoard(this, kLayoutFile, "Img_Center", "the pop-up stays empty");
    if (!_root) return;
    // Stays hidden until finishVideoWatch() shows it again.
    hideSubWidgetByName(_root, "Panel_Spine");

    if (auto* video = gui::seekAs<eng::ui::Widget>(_root, "Btn_Video")) {
        rewardui::bindButton(this, video, false, [this] { onVideoButton(); });
        delayShowNode(video, 0.6f, FORM_SHOW_SPEED_NORMAL, false);
        // Breathing starts once the pop-in (0.6 s + three 0.1 s steps) is over.
        delayExecute(this, kBreathDelay, [this, video] { ButtonBreathAction(video); });
    } else {
        rewardui::logMissing(kLayoutFile, "Btn_Video");
    }
    if (auto* close = gui::seekAs<eng::ui::Widget>(_root, "Btn_Close")) {
        rewardui::bindButton(this, close, true, [this] { closeForm(nullptr); });
        delayShowNode(close, 0.6f, FORM_SHOW_SPEED_NORMAL, false);
    } else {
        rewardui::logMissing(kLayoutFile, "Btn_Close");
    }
    showFormAction(_root, "Panel_Game", "Img_Center", 1.0f);
}

void VideoRewardForm::onVideoButton() {
    // The button can still be touched during the closing animation; without this test such a tap
    // would start another video or message.
    if (_closing) return;
    if (JorSDK::getInstance()->canPlayVideo()) {
        showRewardVideo(kVideoTag);
        finishVideoWatch(kVideoTag);
    } else if (AlertDialog* box = AlertDialog::createDialog(kMsgNoVideo, false, [](AlertDialogButtonEnum) {})) {
        box->show();
    }
    // Reached from both branches, and also when the dialog could not be created. The opener hears
    // true after finishVideoWatch() has set _watched, and false after the no-video message.
    closeForm(nullptr);
}

void VideoRewardForm::finishVideoWatch(std::string tag) {
    // A different tag is ignored, and _watched makes a repeated call harmless: one pop-up leads to
    // at most one gift form.
    if (tag != kVideoTag || _watched) return;
    _watched = true;
    showSubWidgetByName(_root, "Panel_Spine");
    // Read now and captured by itself, so the delayed step uses no member of this form, which is
    // closing by then.
    Form* owner = getOwnerForm();
    delayExecute(this, kGiftDelay, [owner] {
        auto* gift = new (std::nothrow) VideoGetGiftForm();
        if (!gift) return;
        if (!gift->init()) {
            ENG_LOGE_AT(kLogTag, "gift boxes could not be initialised");
            // Plain delete is right here because autorelease() has not been called yet; after it,
            // the pool would release the object a second time.
            delete gift;
            return;
        }
        gift->autorelease();
        // Must come before show(), which adds the form to its owner's hub.
        gift->setOwnerForm(owner);
        gift->show();
        // The gift's own result is dropped; this pop-up's opener gets its report from closeForm().
        gift->setSubWindowCallback([](bool) {});
    });
}

void VideoRewardForm::closeForm(eng::Ref* /*sender*/) {
    // The back key or the close button during the closing animation must not report twice.
    if (_closing) return;
    _closing = true;
    eng::RefPtr<VideoRewardForm> keep(this);  // the opener's callback may drop its reference
    if (_subWindowCallback) _subWindowCallback(_watched);
    // With no board loaded there is no animation to remove the form at its end, so it is removed
    // directly, after the report.
    if (!_root) {
        removeFromParent();
        return;
    }
    closeFormAction(_root, true, "Panel_Game", "Img_Center", nullptr);
}
