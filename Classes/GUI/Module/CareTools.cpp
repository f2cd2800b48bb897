/*
 * Supplies the steps a care screen is put together from: finding the dirty or hurt spots to treat,
 * turning menu icons into draggable tools, crediting the horse and player, and closing with a
 * success effect and a result board. A spot's tag links the parts, since buildSpotTargets sets it
 * to the hits needed and the tool counts it down. prepareToolButtons has to run before
 * setUpCareTool, because it records the resting position of a button before shifting it aside.
 * Missing widgets are skipped or end the step early.
 */
#include "GUI/Module/CareTools.h"

#include <algorithm>

#include "Core/JorUtils.h"
#include "Core/NodeUserData.h"
#include "Core/SoundManage.h"
#include "Entity/DirtyConfigItem.h"
#include "Entity/HorseData.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "GUI/Form.h"
#include "GUI/Home/NavMenuForm.h"
#include "GUI/Home/RoleArmature.h"
#include "GUI/Item/ItemFactory.h"
#include "GUI/Item/ItemWidget.h"
#include "GUI/Reward/WelldoneForm.h"
#include "GUI/UIGuideForm.h"
#include "GUI/UIManager.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLogTag = "CareTools";
const char* const kStarsEffect = "animation/effect_wancheng_star.plist";
constexpr int kStarsZOrder = 100;
constexpr int kFullCare = 25;
constexpr float kToolSlideIn = 120.f;

// How one spot category is set up: the kind stored on its widgets and the tag, or hits left, that
// a visible spot starts with.
struct SpotCategory {
    int kind;
    int shownTag;
    bool startsAtThree;  // mud and hair need three passes
    bool keepsIndex;     // cleaning dirt remembers its place in the file
};

// An unknown category returns false and leaves *out unwritten, so the caller must test the result
// before reading it.
bool categoryOf(int category, SpotCategory* out) {
    switch (category) {
        case 1: *out = {CARE_TARGET_DIRT, 1, false, true}; return true;
        case 2: *out = {CARE_TARGET_MUD, 3, true, false}; return true;
        case 3: *out = {CARE_TARGET_HAIR, 3, true, false}; return true;
        case 4: *out = {CARE_TARGET_SWELLING, 1, false, false}; return true;
        case 5: *out = {CARE_TARGET_WOUND, 2, false, false}; return true;
        default: return false;
    }
}

}  // namespace

int getCareValue(const HorseData* data, CareValue value) {
    if (!data) return 0;
    switch (value) {
        case CARE_VALUE_CLEANING_1: return data->getCleaningValue1();
        case CARE_VALUE_CLEANING_2: return data->getCleaningValue2();
        case CARE_VALUE_CLEANING_3: return data->getCleaningValue3();
        case CARE_VALUE_CLEANING_4: return data->getCleaningValue4();
        case CARE_VALUE_HEALTH_1: return data->getHealthValue1();
        case CARE_VALUE_HEALTH_2: return data->getHealthValue2();
        case CARE_VALUE_HEALTH_3: return data->getHealthValue3();
        case CARE_VALUE_HEALTH_4: return data->getHealthValue4();
    }
    // Reached for a value outside the enum, which reads as 0 just as a missing horse does.
    return 0;
}

void setCareValue(HorseData* data, CareValue value, int amount) {
    if (!data) return;
    switch (value) {
        case CARE_VALUE_CLEANING_1: data->setCleaningValue1(amount); break;
        case CARE_VALUE_CLEANING_2: data->setCleaningValue2(amount); break;
        case CARE_VALUE_CLEANING_3: data->setCleaningValue3(amount); break;
        case CARE_VALUE_CLEANING_4: data->setCleaningValue4(amount); break;
        case CARE_VALUE_HEALTH_1: data->setHealthValue1(amount); break;
        case CARE_VALUE_HEALTH_2: data->setHealthValue2(amount); break;
        case CARE_VALUE_HEALTH_3: data->setHealthValue3(amount); break;
        case CARE_VALUE_HEALTH_4: data->setHealthValue4(amount); break;
    }
}

// Integer division with a floor of 1: level 10 with divisor 10 gives 30 / 10 = 3, while level 5
// with divisor 30 gives 25 / 30 = 0, raised to 1. A divisor of 0 or less also gives 1.
int careGainExps(int lv, int divisor) {
    if (divisor <= 0) return 1;
    return std::max(1, (lv + 20) / divisor);
}

void applyCareGain(CareValue value, int step, int divisor) {
    Player* player = Player::getInstance();
    HorseData* horse = player->getHorseData();
    if (!horse) {
        ENG_LOGW_AT(kLogTag, "no current horse");
        return;
    }
    const int exps = careGainExps(player->getLv(), divisor);
    const int current = getCareValue(horse, value);
    // A value already at 25 ends here, so a full horse earns no experience and no refresh is
    // posted.
    if (current > kFullCare - 1) return;
    // The cap trims the last step: 23 plus a step of 5 is stored as 25. The experience is still
    // paid in full.
    setCareValue(horse, value, std::min(current + step, kFullCare));
    const bool up = player->addExps(exps);
    // Posted after both the care value and the experience are updated, so listeners read the new
    // state.
    eng::NotificationCenter::getInstance()->postNotification("ENotify_Refresh");
    if (!up) return;
    if (auto* nav = UIManager::getInstance()->findFormAs<NavMenuForm>(WINDOW_ID_NAV_MENU_FORM)) {
        nav->showLevelUpForm([] {});
    } else {
        ENG_LOGW_AT(kLogTag, "level up without a navigation bar");
    }
}

// Walks the category's records, marks each matching widget with its kind, then shows or hides it
// by comparing the care value with the record's limit. The result holds just the shown spots, in
// record order, which is also the order the tool hit-tests them in.
std::vector<eng::ui::Widget*> buildSpotTargets(Form* form, eng::ui::Widget* panel, int category, int careValue) {
    std::vector<eng::ui::Widget*> targets;
    SpotCategory kind;
    if (!form || !panel || !categoryOf(category, &kind)) {
        ENG_LOGW_AT(kLogTag, "no panel or unknown category %d", category);
        return targets;
    }
    const std::vector<DirtyConfigItem*> spots = ItemList::getInstance()->getDirtyListByCategory(category);
    for (size_t i = 0; i < spots.size(); ++i) {
        DirtyConfigItem* record = spots[i];
        const std::string name = record->getWidgetName();
        eng::ui::Widget* spot = eng::ui::Helper::seekWidgetByName(panel, name);
        if (!spot) {
            ENG_LOGW_AT(kLogTag, "config/DirtyConfig.json: spot \"%s\" (category %d) is not in %s", name.c_str(),
                        category, panel->getName().c_str());
            continue;
        }
        NodeUserData::setInt1(spot, kind.kind);
        // The index counts through the category's whole list, including records whose widget is
        // missing or hidden, so it can differ from the spot's place in the returned targets.
        if (kind.keepsIndex) NodeUserData::setInt3(spot, static_cast<int>(i));
        if (kind.startsAtThree) spot->setTag(3);
        // The limit is inclusive: with a limit of 10, a care value of 10 still shows the spot and
        // 11 hides it. Better care therefore leaves fewer spots.
        if (careValue <= record->getLimit()) {
            spot->setTag(kind.shownTag);
            form->showSubWidgetByName(panel, name);
            // The spot found is the one shown: targeting it keeps the tool on what the player sees.
            targets.push_back(spot);
        } else {
            // Tag 0 means no hits left, and a tool passes over such a target.
            spot->setTag(0);
            form->hideSubWidgetByName(panel, name);
        }
    }
    return targets;
}

ItemWidget* setUpCareTool(Form* form, eng::ui::Widget* menu, const std::string& buttonName, int itemId,
                          const std::string& normalImage, const std::string& touchImage,
                          const std::vector<eng::ui::Widget*>& targets) {
    if (!form || !menu) return nullptr;
    eng::ui::Widget* button = eng::ui::Helper::seekWidgetByName(menu, buttonName);
    if (!button) {
        ENG_LOGW_AT(kLogTag, "no tool button %s", buttonName.c_str());
        return nullptr;
    }
    // Called before the icon is looked up, so it runs even for a button that turns out to have no
    // Img_Icon.
    form->restoreWidgetPosition(button, 0.5f);
    auto* icon = dynamic_cast<eng::ui::ImageView*>(eng::ui::Helper::seekWidgetByName(button, "Img_Icon"));
    if (!icon) {
        ENG_LOGW_AT(kLogTag, "%s has no Img_Icon", buttonName.c_str());
        return nullptr;
    }
    icon->setTouchEnabled(true);
    ItemWidget* tool =
        ItemFactory::getInstance()->create(icon, E_GAME_ITEM_TYPE_NORMAL, itemId, normalImage, touchImage);
    if (!tool) return nullptr;
    tool->setEnabled(true);
    // The list is copied but the widgets are not retained, so the spots must outlive the tool's
    // use of them. An empty list leaves the tool draggable with nothing to meet.
    tool->_targetWidgets = targets;
    return tool;
}

void prepareToolButtons(eng::ui::Widget* menu) {
    if (!menu) return;
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Img_Item_" + std::to_string(i + 1);
        eng::ui::Widget* button = eng::ui::Helper::seekWidgetByName(menu, name);
        if (!button) {
            ENG_LOGW_AT(kLogTag, "no tool button %s", name.c_str());
            continue;
        }
        button->setTag(i);
        // The position is saved before the shift on the next line; the other way round, the
        // shifted place would be recorded as home. A button at x 500 stores 500 and then waits at
        // 620.
        NodeUserData::setText(button, jor::JorUtils::pointToString(button->getPosition()));
        button->setPosition(button->getPosition() + eng::Vec2(kToolSlideIn, 0));
    }
}

// Puts one button above its three siblings so a tool dragged out of it is drawn over them. An
// index outside 0..3 puts all four back to 0.
void raiseToolButton(eng::ui::Widget* menu, int index) {
    if (!menu) return;
    for (int i = 0; i < 4; ++i) {
        eng::ui::Widget* button = eng::ui::Helper::seekWidgetByName(menu, "Img_Item_" + std::to_string(i + 1));
        if (button) button->setLocalZOrder(i == index ? 1 : 0);
    }
}

void cancelCareGuide(Form* form) {
    if (auto* overlay = UIManager::getInstance()->findFormAs<UIGuideForm>(WINDOW_ID_UI_GUIDE_FORM)) {
        overlay->hideClick();
        overlay->hideTrack();
        overlay->hideIndicator();
    }
    // This clears the form's callbacks as a whole, not just those belonging to the guide, so
    // anything else the form still needs must be scheduled again.
    if (form) form->unscheduleAllCallbacks();
}

void showCareGameOver(Form* module, RoleArmature* body, std::function<void(int)> route) {
    if (!module) return;
    if (auto* overlay = UIManager::getInstance()->findFormAs<UIGuideForm>(WINDOW_ID_UI_GUIDE_FORM))
        overlay->hideGuide();
    WelldoneForm* board = WelldoneForm::create();
    if (!board) {
        ENG_LOGE_AT(kLogTag, "well-done board could not be built");
        return;
    }
    eng::RefPtr<Form> keepModule(module);
    eng::RefPtr<RoleArmature> keepBody(body);
    // The captured references keep the module and body alive for as long as the board holds this
    // callback. Without a body nothing follows the board and route is not used.
    board->setCallback([keepModule, keepBody, route] {
        if (!keepBody) return;
        keepBody->enabledShowDemandDialg(true);
        // Set before the dialog is scheduled, so the route is in place by the time the player can
        // choose.
        keepBody->setDemandCallback(route);
        keepBody->delayShowDemandDialog(2.0f);
    });
    Form* owner = module->getOwnerForm();
    // The board hangs on the module's owner when there is one, so it does not depend on the module
    // staying in the scene; otherwise the module itself carries it.
    board->setOwnerForm(owner ? owner : module);
    (owner ? static_cast<eng::Node*>(owner) : module)->addChild(board, 100);
}

void bringCareToolHome(ItemWidget* tool) {
    if (!tool) return;
    // A tool that flew onto its target has hidden its placeholder and lost its touch. It is shown
    // first so the flight home can be seen, and touch is switched on explicitly because
    // restoreItem does not do that.
    if (auto* ph = tool->getPlaceholder()) ph->setVisible(true);
    tool->restoreItem();
    tool->setEnabled(true);
}

void showCareSuccess(Form* form) {
    if (!form) return;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // The window's centre is used as a point in the form's own space, so the stars land mid-screen
    // for an unscaled form placed at the window's origin.
    form->addParticleOnNode(kStarsEffect, form, eng::Vec2(win.width / 2, win.height / 2), kStarsZOrder);
    SoundManage::getInstance()->playSound(RES_SOUND_ID_CARE_DONE);
}
