#include "GUI/Reward/LevelUpForm.h"

#include <algorithm>
#include <new>

#include "Core/GTools.h"
#include "Core/JorSDK.h"
#include "Core/SoundManage.h"
#include "Entity/Player.h"
#include "GUI/Reward/GiftBoxReward.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLogTag = "LevelUpForm";
constexpr float kButtonLock = 0.5f;
constexpr float kButtonActionDelay = 0.2f;
constexpr float kButtonShowDelay = 0.5f;
constexpr int kMaxShownLevel = 99;

void spinForever(eng::Node* node, float secondsPerTurn) {
    if (node) node->runAction(eng::RepeatForever::create(eng::RotateBy::create(secondsPerTurn, 360.f)));
}

void setNumber(eng::Node* root, const char* name, int value) {
    auto* text = dynamic_cast<eng::ui::Text*>(eng::ui::Helper::seekWidgetByName(root, name));
    if (!text) {
        ENG_LOGW(kLogTag, "%s: no text '%s'", LevelUpForm::kLayoutFile, name);
        return;
    }
    char buf[16];
    snprintf(buf, sizeof(buf), "%d", value);
    text->setString(buf);
}

}  // namespace

eng::Scene* LevelUpForm::scene() {
    eng::Scene* scene = eng::Scene::create();
    auto* form = new (std::nothrow) LevelUpForm();
    if (form && form->init()) {
        form->autorelease();
        scene->addChild(form);
    } else {
        delete form;
    }
    return scene;
}

LevelUpForm::LevelUpForm() : Form(WINDOW_ID_LEVEL_UP_FORM) { JorSDK::getInstance()->hideBannerAD(); }

bool LevelUpForm::init() { return Form::init(); }

void LevelUpForm::onEnter() {
    Form::onEnter();
    // Built once: re-entering (a scene pushed over it and popped) keeps the one screen.
    if (!_built) {
        _built = true;
        createUI();
    }
    JorSDK::getInstance()->hideBannerAD();
}

void LevelUpForm::onExit() { Form::onExit(); }

void LevelUpForm::show(Form* owner) {
    if (!owner) {
        ENG_LOGW(kLogTag, "show: no owner; the level-up pop-up is not shown");
        return;
    }
    owner->addChild(this, 10);
}

void LevelUpForm::createUI() {
    _root = eng::LayoutReader::createNode(kLayoutFile);
    if (!_root) {
        // Nothing to press: report as confirmed and go, so the opener's chain goes on.
        ENG_LOGE(kLogTag, "layout '%s' not loaded; the level-up is reported at once", kLayoutFile);
        runAction(eng::CallFunc::create([this] { reportAndClose(); }));
        return;
    }
    addChild(_root);

    GTools* tools = GTools::getInstance();
    tools->layoutScale(eng::ui::Helper::seekWidgetByName(_root, "Img_Bg"));
    tools->layoutCenter(eng::ui::Helper::seekWidgetByName(_root, "Img_Dot_Light"));
    spinForever(eng::ui::Helper::seekWidgetByName(_root, "Img_Light_1"), 2.f);
    spinForever(eng::ui::Helper::seekWidgetByName(_root, "Img_Light_2"), 5.f);
    tools->layoutCenter(eng::ui::Helper::seekWidgetByName(_root, "Img_Center"));

    const int level = Player::getInstance()->getLv();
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
        if (ok && ok->getParent()) ok->setPositionX(ok->getParent()->getContentSize().width / 2);
        if (social) social->setVisible(false);
    }

    showFormAction(_root, "Panel_Game", "Img_Center", 1.0f);
    SoundManage::getInstance()->playSound(RES_SOUND_ID_LEVEL_UP);
}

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
    if (!_root || !eng::ui::Helper::seekWidgetByName(_root, "Img_Center")) {
        // No board to animate: leave at once rather than stay behind invisibly.
        if (getParent()) runAction(eng::CallFunc::create([this] { if (getParent()) removeFromParent(); }));
        return;
    }
    closeFormAction(_root, true, "Panel_Game", "Img_Center", nullptr);
}
