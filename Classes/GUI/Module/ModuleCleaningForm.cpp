/*
 * Builds the cleaning screen and turns finished tool strokes into care gains. createUI loads the
 * overlay, marks its children as targets and then calls initTools, which copies the target lists
 * into the tools, so the lists must be complete by then. Picking a tool runs onToolPicked, which
 * refills the sponge's and the wash tool's lists. When a tool's trigger animation ends, its
 * callback fades or moves the target and applies the gain. The tools share their state through the
 * targets' tags and opacity.
 */
#include "GUI/Module/ModuleCleaningForm.h"

#include "Core/GTools.h"
#include "Core/NodeUserData.h"
#include "Core/SoundManage.h"
#include "Entity/HorseData.h"
#include "Entity/HorseItem.h"
#include "Entity/ItemList.h"
#include "Entity/Player.h"
#include "GUI/Home/RoleArmature.h"
#include "GUI/Item/ItemWidget.h"
#include "GUI/Module/CareTools.h"
#include "GUI/UIGuideDialog.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLayout = "ui/UI_Module_Cleaning.csb";
const char* const kOverlay = "ui/Node_Horse_Cleaning.csb";
// The overlay has to stay above the horse (80 over 50), or the body would cover the foam and the
// spots.
constexpr int kHorseZ = 50;
constexpr int kOverlayZ = 80;
constexpr int kGuideBack = 3007;

// Ends at full opacity for `in`, at 0 otherwise; for a bubble that end value is also the state
// onToolPicked reads. The casts give both branches of the conditional one pointer type.
void fadeTo(eng::Node* node, float seconds, bool in) {
    if (!node) return;
    node->runAction(in ? static_cast<eng::FiniteTimeAction*>(eng::FadeIn::create(seconds))
                       : static_cast<eng::FiniteTimeAction*>(eng::FadeOut::create(seconds)));
}

}  // namespace

ModuleCleaningForm::ModuleCleaningForm() : ModuleForm(WINDOW_ID_MODULE_CLEANING_FORM, false) {}

ModuleCleaningForm::~ModuleCleaningForm() = default;

void ModuleCleaningForm::refresh(eng::Ref*) {}

bool ModuleCleaningForm::onScheduleGuide(float) {
    UIGuideDialog* guide = getGuideDialog();
    return guide && guide->isGuideEnable();
}

void ModuleCleaningForm::createUI() {
    if (!createCareHead(kLayout, kGuideBack, CARE_VALUE_CLEANING_1, kHorseZ)) return;

    _overlayNode = loadCareOverlay(kOverlay, kOverlayZ);
    if (_overlayNode) {
        _hairPanel = findWidgetIn(_overlayNode, "Panel_Hair");
        _dirtyPanel = findWidgetIn(_overlayNode, "Panel_Dirty");
        _mudPanel = findWidgetIn(_overlayNode, "Panel_Mud");
        _waterPanel = findWidgetIn(_overlayNode, "Panel_Water");
        _bubblePanel = findWidgetIn(_overlayNode, "Panel_Bubble");
    }

    Player* player = Player::getInstance();
    HorseItem* horse = ItemList::getInstance()->getHorseByID(player->getHorseID());
    // The hair children's tags still come from the layout here and choose between the horse's two
    // hair pictures. buildSpotTargets below overwrites them, so this loop has to run first.
    if (_hairPanel && horse) {
        for (eng::Node* child : _hairPanel->getChildren()) {
            auto* image = dynamic_cast<eng::ui::ImageView*>(child);
            if (image) image->loadTexture(child->getTag() != 0 ? horse->getHairFile2() : horse->getHairFile1());
        }
    }

    HorseData* data = player->getHorseData();
    // Without horse data the care value counts as 0, so every spot with a Limit of 0 or more is
    // shown.
    _dirtyTargets = buildSpotTargets(this, _dirtyPanel, 1, data ? data->getCleaningValue2() : 0);
    _mudTargets = buildSpotTargets(this, _mudPanel, 2, data ? data->getCleaningValue3() : 0);
    _hairTargets = buildSpotTargets(this, _hairPanel, 3, data ? data->getCleaningValue4() : 0);

    if (_waterPanel) {
        for (eng::Node* child : _waterPanel->getChildren()) {
            child->setTag(1);
            NodeUserData::setInt1(child, CARE_TARGET_WATER);
            child->setOpacity(0);
        }
    }
    _bubbleTargets.clear();
    if (_bubblePanel) {
        for (eng::Node* child : _bubblePanel->getChildren()) {
            auto* bubble = dynamic_cast<eng::ui::Widget*>(child);
            if (!bubble) continue;
            bubble->setTag(1);
            bubble->setOpacity(0);
            NodeUserData::setInt1(bubble, CARE_TARGET_BUBBLE);
            _bubbleTargets.push_back(bubble);
        }
    }

    refresh(nullptr);
    initTools();
}

void ModuleCleaningForm::initTools() {
    auto live = [](const std::vector<eng::ui::Widget*>& spots) {
        std::vector<eng::ui::Widget*> out;
        for (eng::ui::Widget* spot : spots) {
            if (spot->getTag() > 0) out.push_back(spot);
        }
        return out;
    };
    _spongeTool = setUpCareTool(this, _menuPanel, "Img_Item_1", 1, "imgs/Props/Cure/ui_haimian.png",
                                "imgs/Props/Cure/aniTools/ui_haimian.png", _bubbleTargets);
    // Starts without targets: what can be rinsed depends on the foam, so onToolPicked fills this
    // list.
    _washTool = setUpCareTool(this, _menuPanel, "Img_Item_2", 2, "", "", {});
    _brushTool = setUpCareTool(this, _menuPanel, "Img_Item_3", 3, "imgs/Props/Cure/ui_shuazi.png",
                               "imgs/Props/Cure/aniTools/ain_shuazi.png", live(_mudTargets));
    _hairTool = setUpCareTool(this, _menuPanel, "Img_Item_4", 4, "", "", live(_hairTargets));

    ItemWidget* tools[4] = {_spongeTool, _washTool, _brushTool, _hairTool};
    // The array's order must match the buttons, since onToolPicked takes index 0 for the sponge
    // and 1 for the wash tool.
    for (int i = 0; i < 4; ++i) {
        if (!tools[i]) continue;
        tools[i]->onItemTouchCallback = [this, i](ItemWidget*) { onToolPicked(i); };
        tools[i]->onItemReleaseCallback = [](ItemWidget*) {};
    }

    if (_spongeTool) {
        // The bubble is not finished here, as it can be lathered again once rinsed. At level 10
        // the experience is (10 + 20) / 160 = 0, raised to 1.
        _spongeTool->onFinishTriggerAnimationCallback = [](ItemWidget* tool) {
            eng::ui::Widget* target = tool->getCollideTarget();
            if (!target || NodeUserData::getInt1(target) != CARE_TARGET_BUBBLE) return;
            fadeTo(target, 0.5f, true);
            applyCareGain(CARE_VALUE_CLEANING_1, 1, 160);
        };
    }
    if (_washTool) {
        // Dirt is finished and pays: value 23 becomes min(23 + 3, 25) = 25, and level 60 earns (60
        // + 20) / 40 = 2. A bubble just fades to 0, which makes it clean for the sponge again.
        _washTool->onFinishTriggerAnimationCallback = [this](ItemWidget* tool) {
            eng::ui::Widget* target = tool->getCollideTarget();
            if (!target) return;
            const int kind = NodeUserData::getInt1(target);
            if (kind == CARE_TARGET_DIRT) {
                fadeTo(target, 1.5f, false);
                finishSpot(tool, target);
                applyCareGain(CARE_VALUE_CLEANING_2, 3, 40);
            } else if (kind == CARE_TARGET_BUBBLE) {
                fadeTo(target, 0.5f, false);
            }
        };
    }
    if (_brushTool) {
        _brushTool->onFinishTriggerAnimationCallback = [this](ItemWidget* tool) {
            eng::ui::Widget* target = tool->getCollideTarget();
            if (!target) return;
            fadeTo(target, 0.5f, false);
            finishSpot(tool, target);
            applyCareGain(CARE_VALUE_CLEANING_3, 5, 20);
        };
    }
    if (_hairTool) {
        _hairTool->onFinishTriggerAnimationCallback = [this](ItemWidget* tool) {
            eng::ui::Widget* target = tool->getCollideTarget();
            if (!target) return;
            // The hair drops for 1 s and then fades, but finishSpot below marks it done without
            // waiting for either.
            target->runAction(
                eng::Sequence::create(eng::MoveBy::create(1.0f, eng::Vec2(0, -100)), eng::FadeOut::create(0.6f)));
            SoundManage::getInstance()->playSound(RES_SOUND_ID_HAIR_TOOL);
            finishSpot(tool, target);
            applyCareGain(CARE_VALUE_CLEANING_4, 4, 32);
        };
    }
}

void ModuleCleaningForm::finishSpot(ItemWidget* tool, eng::ui::Widget* spot) {
    spot->setTag(0);
    eng::ui::ImageView* placeholder = tool->getPlaceholder();
    if (placeholder && !placeholder->isVisible()) bringCareToolHome(tool);
}

// Bubbles pass back and forth between two tools, so their lists are rebuilt on each pick: opacity
// 0 goes to the sponge, anything above to the wash tool. With 10 bubbles, 4 of them lathered, the
// sponge gets 6 and the wash tool 4 plus the live dirt. A bubble in mid-fade counts as lathered.
void ModuleCleaningForm::onToolPicked(int index) {
    cancelGuide();
    setLocalImageZOderTop(index);
    if (index == 0 && _spongeTool) {
        _spongeTool->_targetWidgets.clear();
        for (eng::ui::Widget* bubble : _bubbleTargets) {
            if (bubble->getOpacity() != 0) continue;
            // Bubbles are reused, so the tag is set back to live before the bubble is handed out
            // again.
            bubble->setTag(1);
            _spongeTool->_targetWidgets.push_back(bubble);
        }
    } else if (index == 1 && _washTool) {
        _washTool->_targetWidgets.clear();
        for (eng::ui::Widget* bubble : _bubbleTargets) {
            if (bubble->getOpacity() == 0) continue;
            bubble->setTag(1);
            _washTool->_targetWidgets.push_back(bubble);
        }
        for (eng::ui::Widget* spot : _dirtyTargets) {
            if (spot->getTag() > 0) _washTool->_targetWidgets.push_back(spot);
        }
    }
}

void ModuleCleaningForm::setLocalImageZOderTop(int index) { raiseToolButton(_menuPanel, index); }

void ModuleCleaningForm::cancelGuide() { cancelCareGuide(this); }

void ModuleCleaningForm::showGameOver() { openCareGameOver(); }
