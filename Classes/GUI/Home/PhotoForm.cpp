/*
 * Photographs another live form into a render texture, shows the result on a board and passes it
 * on as a file. Entering the scene builds the layout and takes the picture in one go. The buttons
 * then only set pending flags and start a save, and the save's callback reads those flags to
 * decide between sharing, mailing and marking the picture as kept. The saving flag lets one save
 * run at a time.
 */
#include "GUI/Home/PhotoForm.h"

#include "Core/GTools.h"
#include "Core/JorSDK.h"
#include "Core/SoundManage.h"
#include "GUI/AlertDialog.h"
#include "GUI/UIManager.h"
#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

using eng::ui::Widget;

namespace {

const char* const kLogTag = "PhotoForm";
const char* const kPanel = "Panel_Game";
const char* const kBoard = "Img_Capture";
constexpr int kSavedMessageID = 4;
constexpr int kAlreadySavedMessageID = 22;
constexpr float kBannerHideDelay = 0.5f;

// Acts on ENDED only, so a cancelled touch triggers nothing. A button the layout lacks is skipped,
// leaving the rest of the screen working.
void onEnded(Widget* button, std::function<void()> fn) {
    if (!button) return;
    button->addTouchEventListener([fn](eng::Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) fn();
    });
}

}  // namespace

PhotoForm::PhotoForm() : Form(WINDOW_ID_PHOTO_FORM) {}

PhotoForm::~PhotoForm() { _fileName.clear(); }

void PhotoForm::onEnter() {
    Form::onEnter();
    createUI();
    delayExecute(this, kBannerHideDelay, [] { JorSDK::getInstance()->hideBannerAD(); });
}

void PhotoForm::createUI() {
    // A second entry builds the screen again; the first one's copy must not stay beneath it.
    if (_root) {
        // The picture is a descendant of the old root, so both pointers must be cleared together.
        _root->removeFromParent();
        _root = nullptr;
        _picture = nullptr;
    }
    _root = eng::LayoutReader::createNode(kLayoutFile);
    if (!_root) {
        ENG_LOGE(kLogTag, "'%s' could not be loaded; the photo screen shows nothing", kLayoutFile);
        return;
    }
    addChild(_root);

    if (eng::Node* frame = eng::ui::findNodeByName(_root, "Img_Frame")) frame->setLocalZOrder(2);

    if (GTools::getInstance()->canShowRandomPopAd()) JorSDK::getInstance()->isNativeWithNgs();

    onEnded(getChildWidgetByName(_root, "Btn_Close"), [this] {
        SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
        closeBoard();
    });
    onEnded(getChildWidgetByName(_root, "Btn_Share"), [this] {
        _sharePending = true;
        saveCapturePicture();
    });
    onEnded(getChildWidgetByName(_root, "Btn_Email"), [this] {
        _mailPending = true;
        saveCapturePicture();
    });
    onEnded(getChildWidgetByName(_root, "Btn_Photos"), [this] {
        // A failed share or mail leaves its flag set. Without this reset, a later press here would
        // share or mail the picture instead of keeping it.
        _sharePending = false;
        _mailPending = false;
        if (_saved) {
            if (AlertDialog* box = AlertDialog::createDialog(kAlreadySavedMessageID, false, nullptr)) box->show();
        } else {
            saveCapturePicture();
        }
    });

    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const int width = static_cast<int>(win.width);
    const int height = static_cast<int>(win.height);
    Widget* panel = getChildWidgetByName(_root, "Panel_Capture");
    // The texture has the window's size, so the form and the logo can be drawn at their ordinary
    // window coordinates.
    _picture = eng::RenderTexture::create(width, height, eng::RenderTexture::PixelFormat::RGBA8888);
    if (_picture && panel) {
        const eng::Size& panelSize = panel->getContentSize();
        _picture->setPosition(panelSize.width / 2, panelSize.height / 2);

        eng::Sprite* logo = eng::Sprite::create(kLogoImage);
        const eng::Size& logoSize = logo->getContentSize();
        // In a 1280 by 720 window a 200 by 100 logo is placed at (1160, 650); anchored at its
        // centre, that leaves 20 points to the right and top edges.
        logo->setPosition(win.width - 0.6f * logoSize.width, win.height - 0.7f * logoSize.height);

        // Looked up only now and not kept: the target is needed just for this drawing. The logo is
        // drawn second so that it lies on top.
        if (Form* target = UIManager::getInstance()->findForm(_captureFormID)) {
            _picture->begin();
            _picture->drawNode(target);
            _picture->drawNode(logo);
            _picture->end();
        } else {
            ENG_LOGW(kLogTag, "no live form %d to photograph; the picture stays empty", (int)_captureFormID);
        }

        panel->addChild(_picture);
        const eng::Size& shown = _picture->getSprite()->getContentSize();
        const eng::Size& custom = panel->getCustomSize();
        // Guards the divisions below. A 1280 by 720 picture on a 640 by 360 panel gets scale 0.5
        // on both axes; with other proportions the axes scale separately and the picture is
        // stretched to fill the panel.
        if (shown.width > 0 && shown.height > 0) {
            _picture->setScale(custom.width / shown.width, custom.height / shown.height);
        }
    } else {
        if (!panel) ENG_LOGW(kLogTag, "'%s' has no widget 'Panel_Capture'; no picture shown", kLayoutFile);
        // Without a panel the picture gets no parent to keep it alive, so the pointer is dropped.
        // saveCapturePicture then takes its no-picture path.
        _picture = nullptr;
    }

    showFormAction(_root, kPanel, kBoard, 1.0f);
    setBannerBgVisible(true);
}

void PhotoForm::closeBoard() { closeFormAction(_root, true, kPanel, kBoard, nullptr); }

void PhotoForm::closeForm(eng::Ref* obj) {
    Form::closeForm(obj);
    closeBoard();
}

void PhotoForm::saveCapturePicture() {
    if (_saving) return;
    SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
    _fileName = JorSDK::getInstance()->getCaptureImgPath();
    if (!_picture) {
        ENG_LOGW(kLogTag, "no picture to save");
        _fileName.clear();
        return;
    }
    _saving = true;
    // The callback holds this reference, so the form outlives a close during the save and onSaved
    // still runs on a valid object.
    eng::RefPtr<PhotoForm> self(this);
    _picture->saveToFile(_fileName, eng::RenderTexture::Format::JPEG, false,
                         [self](eng::RenderTexture*, const std::string& fullPath) { self->onSaved(fullPath); });
}

void PhotoForm::onSaved(const std::string& fullPath) {
    // Cleared before the result is checked, so a failed write also allows another try.
    _saving = false;
    if (fullPath.empty()) {
        // Nothing was written: sharing, mailing or calling it kept would report a picture that
        // does not exist. The pending flags stay for the next try.
        ENG_LOGW(kLogTag, "the picture could not be saved as '%s'", _fileName.c_str());
        _fileName.clear();
        return;
    }
    JorSDK* sdk = JorSDK::getInstance();
    sdk->flushCapturePicture(fullPath);
    // One save serves one purpose. Sharing or mailing does not set the kept flag, so a later press
    // on the photos button still saves the picture instead of reporting it as already kept.
    if (_sharePending) {
        sdk->share("");
        _sharePending = false;
    } else if (_mailPending) {
        sdk->shareToEmail(fullPath);
        _mailPending = false;
    } else {
        _saved = true;
    }
    _fileName.clear();
}

void PhotoForm::show() {
    // Adding the form to a running scene triggers onEnter, and with it the picture, so the capture
    // id must be set before this call.
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) {
        ENG_LOGW(kLogTag, "no running scene; the photo screen is not shown");
        return;
    }
    scene->addChild(this, 10);
}

void PhotoForm::showSaveFinishDialog() {
    if (AlertDialog* box = AlertDialog::createDialog(kSavedMessageID, false, nullptr)) box->show();
}
