#include "GUI/Reward/RewardPopupSupport.h"

#include "Core/SoundManage.h"
#include "GUI/Home/GameLayer.h"
#include "engine/base/Log.h"

namespace {
const char* const kLogTag = "RewardPopup";
constexpr float kButtonLock = 0.5f;
constexpr float kButtonActionDelay = 0.2f;
}  // namespace

namespace rewardui {

void showOnOwnerHub(Form* form, int z, const char* what) {
    if (!form) return;
    Form* owner = form->getOwnerForm();
    if (!owner) {
        ENG_LOGE(kLogTag, "%s function:%s line:%d %s has no owner; not shown", __FILE__, __func__, __LINE__, what);
        return;
    }
    if (auto* hub = dynamic_cast<GameLayer*>(owner)) {
        hub->addPopLayer(form, z);
        return;
    }
    ENG_LOGW(kLogTag, "%s function:%s line:%d owner of %s is not the care hub; added to the owner at z %d",
             __FILE__, __func__, __LINE__, what, z);
    owner->addChild(form, z);
}

void bindButton(Form* form, eng::ui::Widget* button, bool press, std::function<void()> action) {
    if (!form || !button) return;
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
