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
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace {

const char* const kLogTag = "UserInfoForm";

void setText(eng::Node* root, const char* name, const std::string& text) {
    if (auto* t = rewardui::find<eng::ui::Text>(root, name)) {
        t->setString(text);
    } else {
        rewardui::logMissing(UserInfoForm::kLayoutFile, name);
    }
}

void setBar(eng::Node* root, const char* name, float percent) {
    if (auto* bar = rewardui::find<eng::ui::LoadingBar>(root, name)) {
        bar->setPercent(percent);
    } else {
        rewardui::logMissing(UserInfoForm::kLayoutFile, name);
    }
}

std::string format(const char* fmt, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

}  // namespace

UserInfoForm::UserInfoForm() : Form(WINDOW_ID_USER_INFO_FORM) {
    addVideoListener();
    JorSDK::getInstance()->hideBannerAD();
}

UserInfoForm::~UserInfoForm() { removeVideoListener(); }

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
    HorseItem* record = horse ? horse->getHorseItem() : nullptr;
    if (!record) {
        // Shown without portrait and with speed 0 rather than reading through a null record.
        ENG_LOGE(kLogTag, "%s function:%s line:%d no record for the selected horse %d; portrait and speed left out",
                 __FILE__, __func__, __LINE__, player->getHorseID());
    }

    if (auto* icon = rewardui::find<eng::ui::ImageView>(_root, "Img_Horse_Icon")) {
        if (record) icon->loadTexture(record->getHeadIcon(), eng::ui::TextureResType::LOCAL);
    } else {
        rewardui::logMissing(kLayoutFile, "Img_Horse_Icon");
    }

    setText(_root, "Text_Lv", format("%d", player->getLv()));

    const int nextLv = player->getNextlv();
    RoleLvItem* need = ItemList::getInstance()->getRoleLvByLv(nextLv);
    const int needExps = need ? need->getRoleExps() : 0;
    const int exps = player->getExp();
    ENG_LOGI(kLogTag, " nextLv=%d    exps=%d", nextLv, needExps);
    if (needExps <= 0) {
        // A missing or zero need would divide by zero; show an empty bar instead.
        ENG_LOGE(kLogTag, "%s function:%s line:%d config/RoleLV.json has no positive RoleExps for level %d", __FILE__,
                 __func__, __LINE__, nextLv);
    }
    setBar(_root, "LoadingBar_Exp", needExps > 0 ? static_cast<float>(exps) / needExps * 100.f : 0.f);
    setText(_root, "Text_Exp_Number", format("%d/%d", exps, needExps));

    const int power = horse ? horse->getPowerValue() : 0;
    const int cleaning = horse ? horse->getCleaningValue() : 0;
    const int health = horse ? horse->getHealthValue() : 0;
    setBar(_root, "LoadingBar_Power", power / 100.f * 100.f);
    setText(_root, "Text_Power_Number", format("%d/100", power));
    setText(_root, "Text_Speed", format("%d", record ? record->getSpeed() : 0));
    setText(_root, "Text_EquipSpeed", format("%d", player->getEquipSpeed()));
    setBar(_root, "LoadingBar_Cleaning", cleaning / 100.f * 100.f);
    setText(_root, "Text_Cleaning_Number", format("%d/100", cleaning));
    setBar(_root, "LoadingBar_Health", health / 100.f * 100.f);
    setText(_root, "Text_Health_Number", format("%d/100", health));

    if (auto* ok = rewardui::find<eng::ui::Widget>(_root, "Button_OK")) {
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
    if (!_root) {
        removeFromParent();
        return;
    }
    closeFormAction(_root, true, "Panel_Game", "Img_Center", nullptr);
}
