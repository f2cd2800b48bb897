/*
 * Gives the reward pop-ups one shared way to load a layout, get onto the screen, react to buttons
 * and close. The functions keep no state of their own: the form, its root and the built flag come
 * from the caller. A layout is loaded as a child of the form, button actions then run on that
 * form, and closing ends with the form leaving its parent. Functions that take a form do nothing
 * for a null one.
 */
#include "GUI/Reward/RewardPopupSupport.h"

#include <utility>

#include "Core/GTools.h"
#include "Core/JorSDK.h"
#include "Core/SoundManage.h"
#include "GUI/Home/GameLayer.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Layout.h"

namespace {
const char* const kLogTag = "RewardPopup";
constexpr float kButtonLock = 0.5f;
}  // namespace

namespace rewardui {

eng::Node* loadLayout(Form* form, const char* file, const char* consequence) {
    if (!form) return nullptr;
    eng::Node* root = eng::LayoutReader::createNode(file);
    if (!root) {
        ENG_LOGE(kLogTag, "layout '%s' not loaded; %s", file, consequence);
        return nullptr;
    }
    form->addChild(root);
    return root;
}

eng::Node* loadBoard(Form* form, const char* file, const char* center, const char* consequence) {
    eng::Node* root = loadLayout(form, file, consequence);
    if (!root) return nullptr;
    GTools* tools = GTools::getInstance();
    tools->layoutScale(eng::ui::Helper::seekWidgetByName(root, "Img_Bg"));
    if (center) tools->layoutCenter(eng::ui::Helper::seekWidgetByName(root, center));
    return root;
}

void buildOnFirstEntry(bool& built, const std::function<void()>& build) {
    // Built once: re-entering (a scene pushed over it and popped) keeps the one screen.
    if (!built) {
        // Set before the build, so a build that brings the form back into the scene does not start
        // a second one; a failed build is not retried either.
        built = true;
        if (build) build();
    }
    JorSDK::getInstance()->hideBannerAD();
}

void addToOwner(Form* form, Form* owner, int z, const char* what) {
    if (!form) return;
    if (!owner) {
        ENG_LOGW(kLogTag, "show: no owner; %s is not shown", what);
        return;
    }
    owner->addChild(form, z);
}

void closeBoard(Form* form, eng::Node* root, const char* center) {
    if (!form) return;
    if (!root || !eng::ui::Helper::seekWidgetByName(root, center)) {
        if (form->getParent()) {
            // Put off to the next frame because the caller may still be inside onEnter(), as
            // UnlockItemForm::createUI() is when its layout fails. The parent is checked again,
            // since the form may have left by then.
            form->runAction(eng::CallFunc::create([form] {
                if (form->getParent()) form->removeFromParent();
            }));
        }
        return;
    }
    form->closeFormAction(root, true, "Panel_Game", center, nullptr);
}

void hideOptAndBannerAds() {
    JorSDK* sdk = JorSDK::getInstance();
    sdk->hideOptAD();
    sdk->hideBannerAD();
}

void bindTapToClose(Form* form, eng::ui::Widget* button) {
    if (!form || !button) return;
    button->setTouchEnabled(true);
    // The listener holds a bare pointer to the form, so the button must not outlive it; pass one
    // from the form's own layout.
    button->addTouchEventListener([form](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        if (type != eng::ui::Widget::TouchEventType::ENDED) return;
        SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
        form->closeForm(nullptr);
    });
}

void spinLights(eng::Node* root) {
    GTools::getInstance()->layoutCenter(eng::ui::Helper::seekWidgetByName(root, "Img_Dot_Light"));
    // Seconds for one full turn: 2 s is 180 degrees a second, 5 s is 72.
    const std::pair<const char*, float> lights[] = {{"Img_Light_1", 2.f}, {"Img_Light_2", 5.f}};
    for (const auto& light : lights) {
        if (eng::Node* node = eng::ui::Helper::seekWidgetByName(root, light.first)) {
            node->runAction(eng::RepeatForever::create(eng::RotateBy::create(light.second, 360.f)));
        }
    }
}

void showOnOwnerHub(Form* form, int z, const char* what) {
    if (!form) return;
    // The owner has to be set before this call; there is no fallback to the running scene.
    Form* owner = form->getOwnerForm();
    if (!owner) {
        ENG_LOGE_AT(kLogTag, "%s has no owner; not shown", what);
        return;
    }
    if (auto* hub = dynamic_cast<GameLayer*>(owner)) {
        hub->addPopLayer(form, z);
        return;
    }
    ENG_LOGW_AT(kLogTag, "owner of %s is not the care hub; added to the owner at z %d", what, z);
    owner->addChild(form, z);
}

void bindButton(Form* form, eng::ui::Widget* button, bool press, std::function<void()> action) {
    if (!form || !button) return;
    // The action is copied into the listener, so it can run again for a later tap. Released at 0
    // s, the button acts at 0.2 s and unlocks at 0.5 s; a finger that slides off triggers nothing.
    button->addTouchEventListener([form, press, action](eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
        auto* widget = dynamic_cast<eng::ui::Widget*>(sender);
        if (type == eng::ui::Widget::TouchEventType::BEGAN) {
            if (press) form->ButtonAction(widget);
            SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
        } else if (type == eng::ui::Widget::TouchEventType::ENDED) {
            form->delayEnableWidget(widget, kButtonLock);
            form->delayExecute(form, kButtonActionDelay, action);
        }
    });
}

void logMissing(const char* file, const std::string& widget) {
    ENG_LOGW(kLogTag, "%s: no widget '%s'; skipped", file, widget.c_str());
}

}  // namespace rewardui
