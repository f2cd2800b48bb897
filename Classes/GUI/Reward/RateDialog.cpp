/*
 * Runs the rating prompt as a one-shot dialog: the factory sets the message and callback, show()
 * picks a parent, and the first entry into the scene builds the layout. Both ways out meet in
 * closeForm(): the close button goes there directly, the rate button by way of the gift box. The
 * answer waits in _answer and reaches the callback only when the closing is done, so the last
 * value written before that counts. _giftStarted and _closing keep the gift and the closing to one
 * run each.
 */
#include "GUI/Reward/RateDialog.h"

#include <new>

#include "Core/JorSDK.h"
#include "Core/MessageList.h"
#include "Core/SoundManage.h"
#include "GUI/Reward/GiftBoxReward.h"
#include "GUI/Reward/RewardPopupSupport.h"
#include "GUI/UIGuideDialog.h"
#include "GUI/UIManager.h"
#include "GUI/WidgetTools.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/ui/Text.h"

namespace {
const char* const kLogTag = "RateDialog";

// Messages 1 and 10 go above the rest and leave the tutorial step alone. Message 9, which the
// factory sets, is not one of them, so it is added at z 10.
bool isTopMessage(int id) { return id == 1 || id == 10; }
}  // namespace

RateDialog* RateDialog::createRateDialog(AlertDialogCallback callback) {
    auto* dialog = new (std::nothrow) RateDialog();
    if (!dialog) return nullptr;
    if (!dialog->init()) {
        // Not yet in the autorelease pool, so a failed box has to be deleted here.
        delete dialog;
        return nullptr;
    }
    dialog->autorelease();
    dialog->setMsgID(kRateMessageID);
    dialog->setIsConfirmButton(false);
    dialog->setCallback(std::move(callback));
    dialog->setDialogMode(1);
    return dialog;
}

RateDialog::RateDialog() : Form(WINDOW_ID_ALERT_DIALOG) { JorSDK::getInstance()->hideBannerAD(); }

// Building waits for the first entry because createUI() reads _MsgID, which is set only after
// init() has run.
void RateDialog::onEnter() {
    Form::onEnter();
    if (!_uiCreated) {
        _uiCreated = true;
        createUI();
    }
    JorSDK::getInstance()->hideBannerAD();
}

void RateDialog::show() {
    eng::Node* parent = UIManager::getInstance()->findForm(WINDOW_ID_GAME_LAYER);
    if (!parent) parent = eng::Director::getInstance()->getRunningScene();
    if (!parent) {
        ENG_LOGW(kLogTag, "show: neither the care hub nor a running scene; not shown");
        return;
    }
    parent->addChild(this, isTopMessage(_MsgID) ? 100 : 10);
}

void RateDialog::createUI() {
    _root = rewardui::loadBoard(this, kLayoutFile, "Img_Dialog", "the pop-up stays empty");
    if (!_root) return;

    if (auto* label = gui::seekAs<eng::ui::Text>(_root, "Label_Content")) {
        Message* message = MessageList::getInstance()->getMessageByID(_MsgID);
        if (!message) ENG_LOGW(kLogTag, "no record for message %d in config/Message.json; text left empty", _MsgID);
        label->setString(message ? message->MessageName : std::string());
    }

    _rateButton = gui::seekAs<eng::ui::Widget>(_root, "Btn_RATE");
    _closeButton = gui::seekAs<eng::ui::Widget>(_root, "Btn_Close");
    if (_rateButton) {
        _rateButton->setTag(kAnswerRate);
        _rateButton->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { onRate(sender, type); });
        _rateButton->setVisible(true);
    } else {
        rewardui::logMissing(kLayoutFile, "Btn_RATE");
    }
    if (_closeButton) {
        _closeButton->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { onClose(sender, type); });
    } else {
        rewardui::logMissing(kLayoutFile, "Btn_Close");
    }
    showSubWidgetByName(_root, "Panel_Rate_Start");
    showFormAction(_root, "Panel_Game", "Img_Dialog", 1.0f);
}

// The answer is taken before the phase check, so a press that slides off the button, followed by a
// tap on "Btn_Close", still reports 11.
void RateDialog::onRate(eng::Ref* /*sender*/, eng::ui::Widget::TouchEventType type) {
    _answer = kAnswerRate;
    if (type != eng::ui::Widget::TouchEventType::ENDED) return;
    SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
    JorSDK::getInstance()->comment();
    finishReward();
}

void RateDialog::onClose(eng::Ref* /*sender*/, eng::ui::Widget::TouchEventType type) {
    if (type != eng::ui::Widget::TouchEventType::ENDED) return;
    SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
    closeForm(nullptr);
}

void RateDialog::finishReward() {
    // A second box would reset the panel's opened tag and could be opened again: two rewards
    // for one rating.
    if (_giftStarted || _closing || !_root) return;
    _giftStarted = true;
    // The dialog stays up until this callback runs; it empties "Panel_Spine" first, so the closing
    // animation plays without the gift box.
    playSingleGiftBox(this, _root, [this] {
        if (auto* panel = gui::seekAs<eng::ui::Widget>(_root, "Panel_Spine")) {
            panel->setVisible(false);
            panel->removeAllChildren();
        }
        closeForm(nullptr);
    });
}

void RateDialog::onTouchButtonCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    if (type != eng::ui::Widget::TouchEventType::ENDED) return;
    SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
    // A sender that is not a node leaves the earlier answer in place.
    if (auto* node = dynamic_cast<eng::Node*>(sender)) _answer = node->getTag();
    if (!isTopMessage(_MsgID)) {
        UIGuideDialog* guide = gui::guideDialog();
        if (guide && guide->isGuideEnable()) guide->next(nullptr);
    }
    closeForm(nullptr);
}

void RateDialog::closeForm(eng::Ref* /*sender*/) {
    if (_closing) return;
    _closing = true;
    auto answer = [this](eng::Node*) {
        // Called through a copy, so the function object survives a callback that clears _Callback.
        AlertDialogCallback callback = _Callback;
        if (callback) callback(static_cast<AlertDialogButtonEnum>(_answer));
    };
    if (!_root) {
        // Without a layout there is no animation to wait for, so the answer goes out at once. The
        // reference keeps the box alive if the callback removes it, since removeFromParent() still
        // needs it.
        eng::RefPtr<RateDialog> keep(this);
        answer(nullptr);
        removeFromParent();
        return;
    }
    closeFormAction(_root, true, "Panel_Game", "Img_Dialog", answer);
}
