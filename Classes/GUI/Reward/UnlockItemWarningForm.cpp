/*
 * Builds the warning on the first entry into the scene rather than in init(), because the kind and
 * item ids arrive through setters in between. createUI() loads the board, fills level and icon
 * from the record those ids name, and arms the OK button. Each way out, including a failed build,
 * goes through closeForm(), where _closing lets the first call through and drops later ones.
 */
#include "GUI/Reward/UnlockItemWarningForm.h"

#include <string>

#include "Core/JorSDK.h"
#include "Core/SoundManage.h"
#include "Entity/BaseItem.h"
#include "GUI/Reward/RewardItemIcon.h"
#include "GUI/Reward/RewardPopupSupport.h"
#include "GUI/WidgetTools.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLogTag = "UnlockItemWarningForm";
constexpr float kButtonActionDelay = 0.2f;
constexpr float kButtonShowDelay = 0.5f;

}  // namespace

eng::Scene* UnlockItemWarningForm::scene() { return rewardui::sceneWith<UnlockItemWarningForm>(); }

UnlockItemWarningForm::UnlockItemWarningForm() : Form(WINDOW_ID_UNLOCK_ITEM_WARNING_FORM) {
    JorSDK::getInstance()->hideBannerAD();
}

// A node enters again when it is taken off and added back, so _built keeps a second entry from
// stacking another board on the first.
void UnlockItemWarningForm::onEnter() {
    Form::onEnter();
    rewardui::buildOnFirstEntry(_built, [this] { createUI(); });
}

void UnlockItemWarningForm::createUI() {
    _root = rewardui::loadBoard(this, kLayoutFile, "Img_Center", "the warning is not shown");
    if (!_root) {
        ENG_LOGE(kLogTag, "warning for kind %d item %d not shown", _moduleID, _itemID);
        closeForm(nullptr);
        return;
    }
    auto* level = dynamic_cast<eng::ui::Text*>(eng::ui::Helper::seekWidgetByName(_root, "Text_Lv"));
    auto* icon = dynamic_cast<eng::ui::ImageView*>(eng::ui::Helper::seekWidgetByName(_root, "Img_Item_Icon"));
    // A kind outside 0 to 3 skips the lookup without a log entry, and the layout's own level and
    // icon stay.
    if (_moduleID >= 0 && _moduleID <= 3) {
        if (BaseItem* record = findRewardItem(_moduleID, _itemID)) {
            if (level) level->setString(gui::format("%d", record->getUnlockLevel()));
            if (icon) icon->loadTexture(rewardItemIcon(_moduleID, _itemID), eng::ui::TextureResType::LOCAL);
        } else {
            ENG_LOGE(kLogTag, "no record for kind %d item %d; the layout's level and icon are shown", _moduleID,
                     _itemID);
        }
    }

    if (eng::ui::Widget* ok = eng::ui::Helper::seekWidgetByName(_root, "Btn_Ok")) {
        // The raw ok pointer is good for as long as the listener runs, since the button itself
        // holds the listener. A touch that is cancelled reaches neither branch, so sliding off the
        // button closes nothing.
        ok->addTouchEventListener([this, ok](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type == eng::ui::Widget::TouchEventType::BEGAN) {
                ButtonAction(ok);
                SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
            } else if (type == eng::ui::Widget::TouchEventType::ENDED) {
                // Two quick taps can queue two closes 0.2 s after each release; the second finds
                // _closing set and does nothing.
                delayExecute(this, kButtonActionDelay, [this] { closeForm(nullptr); });
            }
        });
        delayShowNode(ok, kButtonShowDelay, FORM_SHOW_SPEED_NORMAL, false);
    } else {
        // Without OK the warning could never be closed (the back key does nothing here).
        ENG_LOGE(kLogTag, "%s: no 'Btn_Ok'; the warning closes at once", kLayoutFile);
        closeForm(nullptr);
        return;
    }

    showFormAction(_root, "Panel_Game", "Img_Center", 1.0f);
}

void UnlockItemWarningForm::closeForm(eng::Ref*) {
    if (_closing) return;
    _closing = true;
    rewardui::closeBoard(this, _root, "Img_Center");
}
