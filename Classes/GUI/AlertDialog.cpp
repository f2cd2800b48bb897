/*
 * Carries one question from creation to a single answer for the asking screen. The static creators
 * only store settings; the layout is loaded when show() puts the box into a scene and onEnter runs
 * for the first time. A released button writes its tag into _answer, while closeForm leaves
 * _answer as it is, and both then go through startClosing. Callback and answer are read only at
 * delivery, so they may change until then. _closing is the latch that stops a second closing or a
 * second tutorial step.
 */
#include "GUI/AlertDialog.h"

#include <new>

#include "Core/GTools.h"
#include "Core/JorSDK.h"
#include "Core/MessageList.h"
#include "Core/SoundManage.h"
#include "Entity/ItemList.h"
#include "GUI/UIGuideDialog.h"
#include "GUI/UIManager.h"
#include "GUI/WidgetTools.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Helper.h"

namespace {

const char* const kLogTag = "AlertDialog";

// The messages that lie above the tutorial's mask and never advance it.
bool isTopMessage(int id) { return id == 1 || id == 10; }

// Gives null both when no guide dialog exists and when one exists but is not enabled, so callers
// need a single test.
UIGuideDialog* runningGuide() {
    UIGuideDialog* guide = gui::guideDialog();
    return (guide && guide->isGuideEnable()) ? guide : nullptr;
}

// init runs before autorelease, so a box that fails can be deleted directly; once in the pool, a
// manual delete would leave the pool with a dangling pointer. The settings are stored last because
// createUI, run from onEnter, is what reads the message id and the confirm flag.
AlertDialog* makeDialog(int msgID, bool confirm, AlertDialogCallback callback, int mode, int type) {
    auto* box = new (std::nothrow) AlertDialog();
    if (!box || !box->init()) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    box->setMsgID(msgID);
    box->setIsConfirmButton(confirm);
    box->setCallback(std::move(callback));
    box->setDialogMode(mode);
    box->setDialogType(type);
    return box;
}

}  // namespace

AlertDialog* AlertDialog::createDialog(int msgID, bool confirm, AlertDialogCallback callback) {
    return makeDialog(msgID, confirm, std::move(callback), 0, 0);
}

AlertDialog* AlertDialog::createWatchVideoDialog(AlertDialogCallback callback) {
    return makeDialog(8, false, std::move(callback), 1, 0);
}

AlertDialog* AlertDialog::createRateDialog(AlertDialogCallback callback) {
    return makeDialog(9, false, std::move(callback), 1, 1);
}

// The banner goes as soon as the box is created; onEnter asks again, since time may pass between
// creating and showing.
AlertDialog::AlertDialog() : Form(WINDOW_ID_ALERT_DIALOG) { JorSDK::getInstance()->hideBannerAD(); }

AlertDialog::~AlertDialog() { _Callback = nullptr; }

void AlertDialog::onEnter() {
    Form::onEnter();
    // Built once: a box that leaves and re-enters the scene (a scene pushed over it) keeps the
    // one layout, animation and tutorial registration it has.
    if (!_built) {
        // Set before the build, so a layout that fails to load is not tried again on re-entry and
        // its closed answer is queued only once.
        _built = true;
        createUI();
    }
    // Outside the _built check, so every entry hides the ads again. On the first entry this comes
    // after createUI has sampled haveNativeAd for _nativeAd.
    JorSDK* sdk = JorSDK::getInstance();
    sdk->hideBannerAD();
    if (sdk->haveNativeAd()) sdk->hideNativeAd();
}

void AlertDialog::createUI() {
    _root = eng::LayoutReader::createNode(kLayoutFile);
    if (!_root) {
        ENG_LOGE_AT(kLogTag, "layout '%s' not loaded; message %d answered as closed", kLayoutFile, _MsgID);
        answerAsClosedAndLeave();
        return;
    }
    addChild(_root);

    GTools* tools = GTools::getInstance();
    tools->layoutScale(gui::seek(_root, "Img_Bg"));
    tools->layoutCenter(gui::seek(_root, "Img_Dialog"));

    eng::ui::Widget* panelUp = gui::seek(_root, "Panel_Up");
    eng::ui::Widget* panelDown = gui::seek(_root, "Panel_Down");
    Message* message = MessageList::getInstance()->getMessageByID(_MsgID);
    if (!message) {
        ENG_LOGW_AT(kLogTag, "no record for message %d in config/Message.json; text left empty", _MsgID);
    }

    // A missing record gives id 0, which matches none of the ids below, so such a box never sets
    // _nativeAd. With a record and two buttons, message 10 sets the flag from haveNativeAd, except
    // when random pop ads are allowed and isNativeWithNgs is false: then it stays false.
    int recordID = message ? message->MessageID : 0;
    if (_IsConfirmButton && (recordID == 1 || recordID == 10 || recordID == 11)) {
        JorSDK* sdk = JorSDK::getInstance();
        if (tools->canShowRandomPopAd()) {
            if (sdk->isNativeWithNgs()) _nativeAd = sdk->haveNativeAd();
        } else {
            _nativeAd = sdk->haveNativeAd();
        }
    }

    if (!gui::setText(panelUp, "Label_Content", message ? message->MessageName : std::string())) {
        ENG_LOGW(kLogTag, "%s: no Label_Content under Panel_Up", kLayoutFile);
    }

    _btnYes = gui::seek(panelDown, "Btn_Yes");
    _btnNo = gui::seek(panelDown, "Btn_No");
    _btnOK = gui::seek(panelDown, "Btn_OK");
    // Only the buttons of the chosen form are required. A missing button of the other form is
    // tolerated, which is why the loop and the setVisible calls below test each pointer.
    const bool answerable = _IsConfirmButton ? (_btnYes && _btnNo) : (_btnOK != nullptr);
    if (!answerable) {
        ENG_LOGE_AT(kLogTag, "'%s' lacks %s under Panel_Down; message %d answered as closed", kLayoutFile,
                    _IsConfirmButton ? "Btn_Yes or Btn_No" : "Btn_OK", _MsgID);
        answerAsClosedAndLeave();
        return;
    }
    for (eng::ui::Widget* button : {_btnYes, _btnNo, _btnOK}) {
        if (!button) continue;
        button->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { onTouchButtonCallback(sender, type); });
    }
    if (_btnYes) _btnYes->setVisible(_IsConfirmButton);
    if (_btnNo) _btnNo->setVisible(_IsConfirmButton);
    if (_btnOK) _btnOK->setVisible(!_IsConfirmButton);

    showFormAction(_root, "Panel_Game", "Img_Dialog", 1.0f);
    // The target rectangle is measured after the delay, not now, when the opening animation has
    // only just been started.
    delayExecute(this, kGuideRegisterDelay, [this] { registerGuideTarget(); });
    setBannerBgVisible(false);
}

// The answer waits for an action because createUI runs inside onEnter: a callback that removed the
// box right here would do so while it is still entering the scene. The RefPtr keeps the box alive
// for the parent test after the callback.
void AlertDialog::answerAsClosedAndLeave() {
    // Nothing the player could press: a box left up would hold the back key and every touch.
    _closing = true;
    runAction(eng::CallFunc::create([this] {
        eng::RefPtr<AlertDialog> keep(this);
        AlertDialogCallback callback = _Callback;
        if (callback) callback(_answer);
        if (getParent()) removeFromParent();
    }));
}

// The guide is looked up when the delay ends, so one that stopped in the meantime gets no target.
// Message 13, for example, registers item 6002 with the world rectangle of Btn_Yes; messages other
// than 12, 13 and 14 register nothing.
void AlertDialog::registerGuideTarget() {
    UIGuideDialog* guide = runningGuide();
    if (!guide || !_root) return;
    int guideID = 0;
    switch (_MsgID) {
        case 14: guideID = 5002; break;
        case 13: guideID = 6002; break;
        case 12: guideID = 7002; break;
        default: return;
    }
    eng::ui::Widget* panelDown = gui::seek(_root, "Panel_Down");
    eng::ui::Widget* yes = gui::seek(panelDown, "Btn_Yes");
    if (!yes) return;
    GameGuideStruct target;
    target.guideItemID = guideID;
    target.guideItem = ItemList::getInstance()->getGuideItemByID(guideID);
    target.targetRect = GTools::getInstance()->toWorldRect(yes);
    target.slideToRect = eng::Rect();
    guide->setGuideRect(target);
}

// Adding the box to a running parent triggers onEnter and so the build; everything createUI reads
// must be set before this call. Without a parent, nothing is built.
void AlertDialog::show() {
    eng::Node* parent = UIManager::getInstance()->findForm(WINDOW_ID_GAME_LAYER);
    if (!parent) parent = eng::Director::getInstance()->getRunningScene();
    if (!parent) {
        ENG_LOGW(kLogTag, "show: neither the care hub nor a running scene; message %d not shown", _MsgID);
        return;
    }
    parent->addChild(this, isTopMessage(_MsgID) ? 100 : 10);
}

void AlertDialog::hideNativeAd() {
    if (_nativeAd) JorSDK::getInstance()->hideNativeAd();
}

void AlertDialog::onTouchButtonCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    if (type != eng::ui::Widget::TouchEventType::ENDED) return;
    SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
    auto* button = dynamic_cast<eng::Node*>(sender);
    // The tag is cast without a check, so the tags in the layout must match AlertDialogButtonEnum:
    // tag 0 on Btn_Yes arrives as ALERT_BUTTON_YES.
    _answer = static_cast<AlertDialogButtonEnum>(button ? button->getTag() : ALERT_BUTTON_NO);
    // A release while closing only changes the answer: the box is already on its way out, and
    // a second tutorial step or closing would skip an item the player never saw.
    if (_closing) return;
    hideNativeAd();
    if (!isTopMessage(_MsgID)) {
        if (UIGuideDialog* guide = runningGuide()) guide->next(nullptr);
    }
    startClosing();
}

// Unlike a button release, this path does not advance the tutorial. The base class is called even
// when a closing is already under way.
void AlertDialog::closeForm(eng::Ref* sender) {
    Form::closeForm(sender);
    if (_closing) return;
    hideNativeAd();
    startClosing();
}

void AlertDialog::startClosing() {
    // The callback is copied to a local first, so replacing or clearing _Callback during the call
    // does not destroy the function being run.
    auto deliver = [this](eng::Node*) {
        // The answer as it stands when the board has vanished.
        AlertDialogCallback callback = _Callback;
        if (callback) callback(_answer);
    };
    if (!_built) {
        // Not shown yet: nothing to animate; like any board-less closing, only the sound.
        closeFormAction(_root, true, "Panel_Game", "Img_Dialog", deliver);
        return;
    }
    _closing = true;
    if (!_root || !eng::ui::findNodeByName(_root, "Img_Dialog")) {
        // A layout without its board cannot animate; close at once instead of staying stuck.
        ENG_LOGW(kLogTag, "%s: no Img_Dialog; message %d closed without animation", kLayoutFile, _MsgID);
        SoundManage::getInstance()->playSound(RES_SOUND_ID_FORM_CLOSE);
        // The callback may drop the last reference to the box, yet getParent is read afterwards.
        // The parent test covers a callback that has already removed the box.
        eng::RefPtr<AlertDialog> keep(this);
        deliver(nullptr);
        if (getParent()) removeFromParent();
        return;
    }
    closeFormAction(_root, true, "Panel_Game", "Img_Dialog", deliver);
}
