/*
 * Takes one snapshot of the player and the selected horse while init() runs and writes it into the
 * board's texts and bars; later changes to either are not picked up. createUI() does all the
 * reading, with the two local helpers turning a missing widget into a log entry so that the rest
 * still fills in. A missing horse, horse record or level entry is replaced by zeros instead of
 * ending the build. Closing goes through closeForm(), which also copes with a board that failed to
 * load.
 */
#include "GUI/Reward/UserInfoForm.h"

#include <cstdio>
#include <new>

#include "Core/JorSDK.h"
#include "Entity/HorseData.h"
#include "Entity/HorseItem.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "Entity/RoleLvItem.h"
#include "GUI/Reward/RewardPopupSupport.h"
#include "GUI/WidgetTools.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace {

const char* const kLogTag = "UserInfoForm";

// A text of the board; a missing one is logged.
void setBoardText(eng::Node* root, const char* name, const std::string& text) {
    if (!gui::setText(root, name, text)) rewardui::logMissing(UserInfoForm::kLayoutFile, name);
}

void setBar(eng::Node* root, const char* name, float percent) {
    if (auto* bar = gui::seekAs<eng::ui::LoadingBar>(root, name)) {
        bar->setPercent(percent);
    } else {
        rewardui::logMissing(UserInfoForm::kLayoutFile, name);
    }
}

}  // namespace

// The listener registered here is paired with the removal in the destructor, so it is dropped even
// when init() fails or the pop-up was not shown.
UserInfoForm::UserInfoForm() : Form(WINDOW_ID_USER_INFO_FORM) {
    addVideoListener();
    JorSDK::getInstance()->hideBannerAD();
}

UserInfoForm::~UserInfoForm() { removeVideoListener(); }

// Form::init() has to succeed before createUI() adds children. A missing layout still returns
// true: the form then exists without a board and _root stays null.
bool UserInfoForm::init() {
    if (!Form::init()) return false;
    createUI();
    JorSDK::getInstance()->hideBannerAD();
    return true;
}

void UserInfoForm::show() { rewardui::showOnOwnerHub(this, 10, "UserInfoForm"); }

void UserInfoForm::createUI() {
    _root = rewardui::loadBoard(this, kLayoutFile, "Img_Center", "the pop-up stays empty");
    if (!_root) return;

    Player* player = Player::getInstance();
    HorseData* horse = player->getHorseData();
    // There are two separate levels of absence: without a horse both pointers are null, while a
    // horse without a record still supplies power, cleaning and health but no portrait or speed.
    HorseItem* record = horse ? horse->getHorseItem() : nullptr;
    if (!record) {
        // Shown without portrait and with speed 0 rather than reading through a null record.
        ENG_LOGE_AT(kLogTag, "no record for the selected horse %d; portrait and speed left out", player->getHorseID());
    }

    if (auto* icon = gui::seekAs<eng::ui::ImageView>(_root, "Img_Horse_Icon")) {
        if (record) icon->loadTexture(record->getHeadIcon(), eng::ui::TextureResType::LOCAL);
    } else {
        rewardui::logMissing(kLayoutFile, "Img_Horse_Icon");
    }

    setBoardText(_root, "Text_Lv", gui::format("%d", player->getLv()));

    const int nextLv = player->getNextlv();
    RoleLvItem* need = ItemList::getInstance()->getRoleLvByLv(nextLv);
    // A level without an entry counts as a need of 0 and so takes the same path as an entry whose
    // value is not positive.
    const int needExps = need ? need->getRoleExps() : 0;
    const int exps = player->getExp();
    ENG_LOGD(kLogTag, " nextLv=%d    exps=%d", nextLv, needExps);
    if (needExps <= 0) {
        // A missing or zero need would divide by zero; show an empty bar instead.
        ENG_LOGE_AT(kLogTag, "config/RoleLV.json has no positive RoleExps for level %d", nextLv);
    }
    // The cast comes before the division because two ints would give 0 for as long as exps is
    // below the need. With 30 of 120 the bar gets 30 / 120 * 100 = 25; with a need of 0 it gets 0
    // and the text below reads "30/0".
    setBar(_root, "LoadingBar_Exp", needExps > 0 ? static_cast<float>(exps) / needExps * 100.f : 0.f);
    setBoardText(_root, "Text_Exp_Number", gui::format("%d/%d", exps, needExps));

    const int power = horse ? horse->getPowerValue() : 0;
    const int cleaning = horse ? horse->getCleaningValue() : 0;
    const int health = horse ? horse->getHealthValue() : 0;
    // The totals are on a 0 to 100 scale, so the value is already the percentage: 45 gives 45 /
    // 100 * 100 = 45, next to the text "45/100". Cleaning and health work the same way.
    setBar(_root, "LoadingBar_Power", power / 100.f * 100.f);
    setBoardText(_root, "Text_Power_Number", gui::format("%d/100", power));
    setBoardText(_root, "Text_Speed", gui::format("%d", record ? record->getSpeed() : 0));
    setBoardText(_root, "Text_EquipSpeed", gui::format("%d", player->getEquipSpeed()));
    setBar(_root, "LoadingBar_Cleaning", cleaning / 100.f * 100.f);
    setBoardText(_root, "Text_Cleaning_Number", gui::format("%d/100", cleaning));
    setBar(_root, "LoadingBar_Health", health / 100.f * 100.f);
    setBoardText(_root, "Text_Health_Number", gui::format("%d/100", health));

    if (auto* ok = gui::seekAs<eng::ui::Widget>(_root, "Button_OK")) {
        rewardui::bindButton(this, ok, true, [this] { closeForm(nullptr); });
        delayShowNode(ok, 0.6f, FORM_SHOW_SPEED_NORMAL, false);
    } else {
        rewardui::logMissing(kLayoutFile, "Button_OK");
    }

    showFormAction(_root, "Panel_Game", "Img_Center", 1.0f);
}

void UserInfoForm::closeForm(eng::Ref* /*sender*/) {
    if (_closing) return;
    _closing = true;
    // Without a board there is nothing to animate, and the form would stay on the hub if it waited
    // for the animation's end to remove it.
    if (!_root) {
        removeFromParent();
        return;
    }
    closeFormAction(_root, true, "Panel_Game", "Img_Center", nullptr);
}
