/*
 * Builds the well-done board from its layout when it first enters a scene and tears it down on the
 * close tap. onEnter() guards createUI() with a flag, and createUI() wires the close image to
 * onTouchClose(), which runs the callback and then removes the board. Banner ads are hidden again
 * at each stage, from construction to exit, and native ads on exit.
 */
#include "GUI/Reward/WelldoneForm.h"

#include <new>

#include "Core/JorSDK.h"
#include "Core/SoundManage.h"
#include "GUI/Reward/RewardPopupSupport.h"
#include "GUI/WidgetTools.h"
#include "engine/base/Log.h"
#include "engine/spine/SkeletonAnimation.h"

namespace {
const char* const kSkeletonJson = "skeleton/welldone/welldone.json";
const char* const kSkeletonAtlas = "skeleton/welldone/welldone.atlas";
}  // namespace

WelldoneForm* WelldoneForm::create() {
    auto* form = new (std::nothrow) WelldoneForm();
    // The nothrow new can yield null and init() can fail; both end in the delete below, which
    // accepts null.
    if (form && form->init()) {
        form->autorelease();
        return form;
    }
    delete form;
    return nullptr;
}

WelldoneForm::WelldoneForm() : Form(WINDOW_ID_WELLDONE_FORM) { JorSDK::getInstance()->hideBannerAD(); }

void WelldoneForm::onEnter() {
    Form::onEnter();
    // Built on the first entry only: a board moved to another parent keeps its state.
    if (!_uiCreated) {
        _uiCreated = true;
        createUI();
    }
    JorSDK::getInstance()->hideBannerAD();
}

void WelldoneForm::onExit() {
    Form::onExit();
    JorSDK* sdk = JorSDK::getInstance();
    sdk->hideNativeAd();
    sdk->hideBannerAD();
}

void WelldoneForm::createUI() {
    _root = rewardui::loadLayout(this, kLayoutFile, "the pop-up stays empty");
    if (!_root) return;

    if (auto* center = gui::seekAs<eng::ui::Widget>(_root, "Img_Center")) {
        center->setPosition(eng::Vec2(_winSize.width / 2, _winSize.height / 2));
        // With cascading off first, zero opacity hides only the widget's own image; its children
        // stay visible.
        center->setCascadeOpacityEnabled(false);
        center->setOpacity(0);
    }
    auto* top = gui::seekAs<eng::ui::Widget>(_root, "Panel_Board_Top");
    auto* title = gui::seekAs<eng::ui::Widget>(top, "Img_Title");
    if (title) {
        // The skeleton added to the title further down would vanish with it if opacity still
        // cascaded.
        title->setCascadeOpacityEnabled(false);
        title->setOpacity(0);
    }
    if (auto* light = gui::seekAs<eng::ui::Widget>(top, "Img_Title_Light")) {
        // A negative z order draws the light behind its siblings. It turns 360 degrees in 5 s,
        // that is 72 degrees a second, for as long as it exists.
        light->setLocalZOrder(-1);
        light->runAction(eng::RepeatForever::create(eng::RotateBy::create(5.0f, 360.f)));
        // Must start at zero so that the 2 s fade has something to bring in; it runs alongside the
        // rotation.
        light->setOpacity(0);
        light->runAction(eng::FadeIn::create(2.0f));
    }
    JorSDK::getInstance()->hideBannerAD();

    if (title) {
        if (auto* skeleton = eng::SkeletonAnimation::createWithJsonFile(kSkeletonJson, kSkeletonAtlas, 1.f)) {
            // The last argument is the loop flag: the animation plays once.
            skeleton->setAnimation(0, "animation", false);
            skeleton->setPosition(eng::Vec2(title->getContentSize().width * 0.5f * title->getScaleX(),
                                            title->getContentSize().height * 0.5f * title->getScaleY()));
            title->addChild(skeleton, 10);
        }
    } else {
        rewardui::logMissing(kLayoutFile, "Img_Title");
    }

    auto* bottom = gui::seekAs<eng::ui::Widget>(_root, "Panel_Board_Bottom");
    if (auto* close = gui::seekAs<eng::ui::Widget>(bottom, "Img_Close")) {
        close->setTouchEnabled(true);
        close->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { onTouchClose(sender, type); });
        delayShowNode(close, 1.0f, FORM_SHOW_SPEED_NORMAL, false);
    } else {
        rewardui::logMissing(kLayoutFile, "Img_Close");
    }
    delayExecute(this, 0.5f, [] { SoundManage::getInstance()->playSound(RES_SOUND_ID_CARE_STAR); });
}

void WelldoneForm::onTouchClose(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    auto* button = dynamic_cast<eng::ui::Widget*>(sender);
    // The press gives the sound and the button effect, and only the release closes, so a touch
    // that ends as cancelled leaves the board open.
    if (type == eng::ui::Widget::TouchEventType::BEGAN) {
        ButtonAction(button);
        SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
    } else if (type == eng::ui::Widget::TouchEventType::ENDED) {
        // Set before the callback runs, the flag keeps a second release, or one arriving during
        // the callback, from reporting twice.
        if (_closed) return;
        _closed = true;
        delayEnableWidget(button, 0.5f);
        // The callback may itself remove the board and drop its last reference; this one keeps the
        // object alive until removeFromParent() has returned.
        eng::RefPtr<WelldoneForm> keep(this);
        if (_Callback) _Callback();
        removeFromParent();
    }
}
