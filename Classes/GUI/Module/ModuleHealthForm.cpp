/*
 * Lays care targets over the horse and connects four tools to them, each raising its own health
 * value. createUI builds the target lists first, since initTools passes them to the tools, and
 * picking a tool then shows the hints that belong to it. The ice pack and the wound tool do their
 * work on this form and apply the gain themselves. The pliers and the magnifier open a child
 * screen through openSubScreen, and the gain waits until that screen reports true and
 * onSubScreenDone closes it. One sub-screen is tracked at a time, in _subScreen, and the tool menu
 * is hidden while it is open.
 */
#include "GUI/Module/ModuleHealthForm.h"

#include "Core/GTools.h"
#include "Core/NodeUserData.h"
#include "Core/SoundManage.h"
#include "Entity/AniList.h"
#include "Entity/HorseData.h"
#include "Entity/Player.h"
#include "GUI/Home/RoleArmature.h"
#include "GUI/Item/ItemWidget.h"
#include "GUI/Module/ModuleHealthFootForm.h"
#include "GUI/Module/ModuleHealthNoseForm.h"
#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLogTag = "ModuleHealthForm";
const char* const kLayout = "ui/UI_Module_Health.csb";
const char* const kOverlay = "ui/Node_Horse_Cure.csb";
const char* const kCircleLayout = "ui/Effect_CircleGuide.csb";
const char* const kColdEffect = "effect/effect_bingdai_lengqi.plist";
constexpr int kHorseZ = 50;
constexpr int kOverlayZ = 80;
constexpr int kGuideBack = 3011;
constexpr int kCircleAni = 30;
constexpr int kEffectTag = 1000;
// Together with the cooling time this gives 0.2 + 3.0 = 3.2 s from the finished trigger to the
// gain.
constexpr float kIcePackMove = 0.2f;
constexpr float kIcePackCooling = 3.0f;

}  // namespace

ModuleHealthForm::ModuleHealthForm() : ModuleForm(WINDOW_ID_MODULE_HEALTH_FORM, false) {}

ModuleHealthForm::~ModuleHealthForm() = default;

void ModuleHealthForm::refresh(eng::Ref*) {}

// Without the care head nothing else is built. A missing overlay is survivable: the panels stay
// null, and the hoof and nose lists are then left empty.
void ModuleHealthForm::createUI() {
    if (!createCareHead(kLayout, kGuideBack, CARE_VALUE_HEALTH_1, kHorseZ)) return;

    _overlayNode = loadCareOverlay(kOverlay, kOverlayZ);
    if (_overlayNode) {
        _iceLumpPanel = findWidgetIn(_overlayNode, "Panel_IceLump");
        _woundPanel = findWidgetIn(_overlayNode, "Panel_Dirty");
        _footPanel = findWidgetIn(_overlayNode, "Panel_Foot");
        _nosePanel = findWidgetIn(_overlayNode, "Panel_Nose");
    }

    HorseData* data = Player::getInstance()->getHorseData();
    // Without horse data both spot lists are built from a value of 0.
    _iceLumpTargets = buildSpotTargets(this, _iceLumpPanel, 4, data ? data->getHealthValue1() : 0);
    _woundTargets = buildSpotTargets(this, _woundPanel, 5, data ? data->getHealthValue2() : 0);

    _footTargets.clear();
    if (_footPanel) {
        for (eng::Node* child : _footPanel->getChildren()) {
            // Children that are not widgets are passed over, since targets need the widget
            // interface.
            auto* hoof = dynamic_cast<eng::ui::Widget*>(child);
            if (!hoof) continue;
            NodeUserData::setInt1(hoof, CARE_TARGET_HOOF_OR_NOSE);
            // A tag of 1 marks the hoof as still to be treated; showTargets tests for a tag above
            // 0.
            hoof->setTag(1);
            _footTargets.push_back(hoof);
            addCircleHint(hoof);
        }
    }
    _noseTargets.clear();
    if (eng::ui::Widget* nose = _nosePanel ? findWidgetIn(_nosePanel, "Panel_Nose_1") : nullptr) {
        NodeUserData::setInt1(nose, CARE_TARGET_HOOF_OR_NOSE);
        nose->setTag(1);
        _noseTargets.push_back(nose);
        addCircleHint(nose);
    }

    initTools();
    refresh(nullptr);
}

// Adds a looping ring to the middle of a target, hidden at first. A target of 100 by 60 gets it at
// (50, 30), in the target's own coordinates. If the animation is missing, the target still works,
// just without a ring.
void ModuleHealthForm::addCircleHint(eng::ui::Widget* target) {
    eng::Node* circle = AniList::getInstance()->getAnimationByID(kCircleAni);
    if (!circle) {
        ENG_LOGW_AT(kLogTag, "animation %d missing: %s has no circle hint", kCircleAni, target->getName().c_str());
        return;
    }
    circle->setName("AniCircle");
    const eng::Size size = target->getContentSize();
    circle->setPosition(eng::Vec2(size.width / 2, size.height / 2));
    target->addChild(circle, 1, kCircleHintTag);
    if (eng::Timeline* timeline = eng::LayoutReader::createTimeline(kCircleLayout)) {
        circle->runAction(timeline);
        timeline->play("animation0", true);
    }
    circle->setVisible(false);
}

// With onlyLive set, targets whose tag has fallen to 0 or below are left as they are; otherwise
// the whole list is shown.
void ModuleHealthForm::showTargets(const std::vector<eng::ui::Widget*>& targets, bool onlyLive) {
    for (eng::ui::Widget* target : targets) {
        if (!onlyLive || target->getTag() > 0) showWidgetItem(target);
    }
}

void ModuleHealthForm::hideTargets(const std::vector<eng::ui::Widget*>& targets) {
    for (eng::ui::Widget* target : targets) hideWidgetItem(target);
}

// Must run after the target lists are filled, because each tool receives its list here. A tool
// that could not be set up is null and is skipped, leaving the others usable.
void ModuleHealthForm::initTools() {
    _icePackTool = setUpCareTool(this, _menuPanel, "Img_Item_1", 5, "imgs/Props/Cure/ui_icepack.png",
                                 "imgs/Props/Cure/aniTools/ain_ice_pack.png", _iceLumpTargets);
    _woundTool = setUpCareTool(this, _menuPanel, "Img_Item_2", 6, "", "", _woundTargets);
    _pliersTool = setUpCareTool(this, _menuPanel, "Img_Item_3", 8, "imgs/Props/Cure/ui_qianzi.png",
                                "imgs/Props/Cure/aniTools/ain_qianzi_00.png", _footTargets);
    _magnifierTool = setUpCareTool(this, _menuPanel, "Img_Item_4", 9, "imgs/Props/Cure/ui_fangdajing.png",
                                   "imgs/Props/Cure/aniTools/ain_fangdajing.png", _noseTargets);

    // The order matters: the index in this array is what onToolPicked receives, so 2 has to remain
    // the pliers and 3 the magnifier.
    ItemWidget* tools[4] = {_icePackTool, _woundTool, _pliersTool, _magnifierTool};
    for (int i = 0; i < 4; ++i) {
        if (tools[i]) tools[i]->onItemTouchCallback = [this, i](ItemWidget*) { onToolPicked(i); };
    }

    if (_icePackTool) {
        _icePackTool->onFinishTriggerAnimationCallback = [this](ItemWidget* tool) { onIcePackFinished(tool); };
        _icePackTool->onItemReleaseCallback = [this](ItemWidget*) { cancelGuide(); };
    }
    if (_woundTool) {
        _woundTool->onItemHitCallback = [](ItemWidget* tool) {
            eng::ui::Widget* target = tool->getCollideTarget();
            if (!target) return;
            ENG_LOGD(kLogTag, "name=%s", target->getName().c_str());
            const int tag = target->getTag() < 0 ? 0 : target->getTag();
            // Opacity follows the blows left: tag 2 gives 255, tag 1 gives 127 and tag 0 gives 0.
            // Negative tags are clamped to 0 first. The result fits a byte only for tags up to 2,
            // so more blows per spot would need another factor.
            target->setOpacity(static_cast<uint8_t>(static_cast<int>(tag * 0.5f * 255.f)));
        };
        _woundTool->onFinishTriggerAnimationCallback = [](ItemWidget* tool) {
            bringCareToolHome(tool);
            applyCareGain(CARE_VALUE_HEALTH_2, 7, 16);
        };
    }
    if (_pliersTool) {
        _pliersTool->onItemReleaseCallback = [this](ItemWidget*) {
            cancelGuide();
            hideTargets(_footTargets);
        };
        // The hoof screen opens after the pliers' animation has finished. The tool is sent home
        // first, so a failed init leaves nothing to undo here.
        _pliersTool->onFinishTriggerAnimationCallback = [this](ItemWidget* tool) {
            bringCareToolHome(tool);
            hideTargets(_footTargets);
            auto* hoof = new ModuleHealthFootForm();
            if (!hoof->init()) {
                // A plain delete is right at this point, as the form has not been handed to the
                // autorelease pool or to a parent yet.
                delete hoof;
                ENG_LOGE_AT(kLogTag, "hoof screen could not be built");
                return;
            }
            hoof->autorelease();
            openSubScreen(hoof, tool, CARE_VALUE_HEALTH_3, 13, 8);
        };
    }
    if (_magnifierTool) {
        _magnifierTool->onItemReleaseCallback = [this](ItemWidget*) {
            cancelGuide();
            hideTargets(_noseTargets);
        };
        // Unlike the pliers, the magnifier opens its screen on the trigger itself, without waiting
        // for a finished animation, so it disables and restores the tool here.
        _magnifierTool->onItemTriggerCallback = [this](ItemWidget* tool) {
            tool->setEnabled(false);
            tool->restoreItem();
            hideTargets(_noseTargets);
            auto* nose = new ModuleHealthNoseForm();
            if (!nose->init()) {
                delete nose;
                ENG_LOGE_AT(kLogTag, "nose screen could not be built");
                // The tool was disabled above, so the failure path has to bring it home as well.
                bringCareToolHome(tool);
                return;
            }
            nose->autorelease();
            openSubScreen(nose, tool, CARE_VALUE_HEALTH_4, 25, 4);
        };
    }
}

// Clears the previous guide before showing new hints. Hooves are filtered by their tag, while the
// nose is shown whatever its tag; indexes 0 and 1 have no hints to show here.
void ModuleHealthForm::onToolPicked(int index) {
    cancelGuide();
    setLocalImageZOderTop(index);
    if (index == 2) {
        showTargets(_footTargets, true);
        showWidgetItem(_footPanel);
    } else if (index == 3) {
        showTargets(_noseTargets, false);
    }
}

// Cools one swelling: the placeholder slides to it, shows a cold effect for 3 s, then returns and
// the gain is applied. If the target, the placeholder or its parent is missing, it stops before
// changing anything, and no gain follows.
void ModuleHealthForm::onIcePackFinished(ItemWidget* tool) {
    eng::ui::Widget* swelling = tool->getCollideTarget();
    eng::ui::ImageView* placeholder = tool->getPlaceholder();
    if (!swelling || !placeholder || !placeholder->getParent()) return;
    swelling->setVisible(false);
    // Keeps the pack from being used again while the sequence runs; the last step enables it.
    tool->setEnabled(false);
    // MoveTo works in the coordinates of the placeholder's parent, so the swelling's world point
    // is converted into that space.
    const eng::Vec2 to = placeholder->getParent()->convertToNodeSpace(GTools::getInstance()->toWorldPoint(swelling));
    // The counted reference is captured by the last step, so the tool still exists when that step
    // runs seconds later.
    eng::RefPtr<ItemWidget> keepTool(tool);
    placeholder->runAction(eng::Sequence::create(
        eng::MoveTo::create(kIcePackMove, to), eng::CallFunc::create([this, placeholder] {
            const eng::Size size = placeholder->getContentSize();
            const eng::Vec2 at(size.width / 2 * placeholder->getScaleX(), size.height / 2 * placeholder->getScaleY());
            // The tag lets the later step find and remove the effect without holding a pointer to
            // it.
            if (eng::Node* cold = addParticleOnNode(kColdEffect, placeholder, at, -1)) cold->setTag(kEffectTag);
        }),
        eng::DelayTime::create(kIcePackCooling), eng::CallFunc::create([this, placeholder, keepTool] {
            placeholder->removeChildByTag(kEffectTag);
            SoundManage::getInstance()->stopSound();
            cancelGuide();
            keepTool->restoreItem();
            keepTool->setEnabled(true);
            applyCareGain(CARE_VALUE_HEALTH_1, 5, 20);
        })));
}

// Takes over an initialised screen and shows it above the module. A screen still open is removed
// first. The callback is set before addChild, so it is in place by the time the screen enters the
// scene.
void ModuleHealthForm::openSubScreen(Form* screen, ItemWidget* tool, CareValue value, int step, int divisor) {
    if (_subScreen) _subScreen->removeFromParent();
    screen->setOwnerForm(this);
    // Held by the callback, so the tool outlives the time the screen is open.
    eng::RefPtr<ItemWidget> keepTool(tool);
    screen->setSubWindowCallback([this, keepTool, value, step, divisor](bool done) {
        // A report of false does nothing here: the screen stays, the menu remains hidden and no
        // gain is given.
        if (done) onSubScreenDone(keepTool.get(), value, step, divisor);
    });
    addChild(screen, kSubScreenZOrder);
    _subScreen = screen;
    if (_menuPanel) _menuPanel->setVisible(false);
}

// Finishes a successful sub-screen: the tool goes home, the gain is applied, the screen is removed
// and the menu returns.
void ModuleHealthForm::onSubScreenDone(ItemWidget* tool, CareValue value, int step, int divisor) {
    SoundManage::getInstance()->stopSound();
    cancelGuide();
    bringCareToolHome(tool);
    showCareSuccess(this);
    applyCareGain(value, step, divisor);
    if (_subScreen) {
        // The screen is reporting from its own action: it must outlive this call.
        eng::RefPtr<Form> keep(_subScreen);
        _subScreen->removeFromParent();
        // The pointer does not own the screen, so it is cleared; otherwise the next openSubScreen
        // would call removeFromParent on a screen that may be gone.
        _subScreen = nullptr;
    }
    if (_menuPanel) _menuPanel->setVisible(true);
}

void ModuleHealthForm::setLocalImageZOderTop(int index) { raiseToolButton(_menuPanel, index); }

void ModuleHealthForm::cancelGuide() { cancelCareGuide(this); }

void ModuleHealthForm::showGameOver() { openCareGameOver(); }
