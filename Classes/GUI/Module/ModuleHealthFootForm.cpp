/*
 * Runs a small nail-pulling game and reports when it is done. createUI loads the layout and hands
 * over to prepareTools1, which collects the nails, builds the pliers tool and connects its
 * callbacks; from then on touches drive the form. Each nail carries its remaining blows in its
 * widget tag, and the hit effect, the hint and the final check all read that tag. A finished tool
 * animation leads to pullNail, which after a delay either readies the pliers for another nail or
 * starts the closing steps that end in finishModuleWork.
 */
#include "GUI/Module/ModuleHealthFootForm.h"

#include <cstdlib>

#include "Core/GTools.h"
#include "Core/SoundManage.h"
#include "GUI/Item/ItemFactory.h"
#include "GUI/Item/ItemWidget.h"
#include "GUI/Module/CareTools.h"
#include "GUI/UIGuideForm.h"
#include "GUI/UIManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace {

const char* const kLogTag = "ModuleHealthFootForm";
const char* const kLayout = "ui/UI_Cure_HorseShoes.csb";
const char* const kHintKey = "hoof_hint";
constexpr int kPliersItem = 7;
// Starting value of a nail's tag. A tag above 0 means the nail is still in place.
constexpr int kBlowsPerNail = 2;
// Nails begin at 0.7 and grow to 1.0 when one blow is left, so the player sees the first blow
// work.
constexpr float kNailStartScale = 0.7f;

}  // namespace

eng::Scene* ModuleHealthFootForm::scene() { return sceneWith<ModuleHealthFootForm>(); }

ModuleHealthFootForm::ModuleHealthFootForm() : CareSubScreen(WINDOW_ID_MODULE_HEALTH_FOOT_FORM) {}

ModuleHealthFootForm::~ModuleHealthFootForm() = default;

// If the layout fails to load, the form stays without nails and without a tool; the null and empty
// checks further down cover that state.
void ModuleHealthFootForm::createUI() {
    if (!loadScreenLayout(kLogTag, kLayout)) return;
    GTools* tools = GTools::getInstance();
    tools->setWidgetZOrder(_rootNode, "Panel_Game", 0);
    tools->setWidgetZOrder(_rootNode, "Img_Shoes", 10);
    tools->setWidgetZOrder(_rootNode, "Panel_UI", 99);
    tools->setWidgetZOrder(_rootNode, "Img_Pliers", 1);
    tools->setWidgetZOrder(_rootNode, "Img_Nail_1", 10);
    tools->setWidgetZOrder(_rootNode, "Img_Nail_2", 10);
    if (eng::ui::Widget* shoes = getChildWidgetByName(_rootNode, "Img_Shoes")) tools->layoutCenter(shoes);
    // Hidden until the delayed call in prepareTools1 shows them.
    hideSubWidgetByName(_rootNode, "Img_Pliers");
    prepareTools1();
}

// Both the pliers image and the shoe are required, so a layout lacking either gets no tool and no
// hint. The nail list is emptied first, so a second run would not hold the same nails twice.
void ModuleHealthFootForm::prepareTools1() {
    _nailTargets.clear();
    auto* pliers = dynamic_cast<eng::ui::ImageView*>(getChildWidgetByName(_rootNode, "Img_Pliers"));
    eng::ui::Widget* shoes = getChildWidgetByName(_rootNode, "Img_Shoes");
    if (!pliers || !shoes) {
        ENG_LOGE_AT(kLogTag, "%s lacks Img_Pliers or Img_Shoes", kLayout);
        return;
    }
    pliers->setTouchEnabled(true);
    // The one-second wait equals the length of the shoe's entrance below, so the pliers appear
    // once the shoe has reached full size.
    delayExecute(this, 1.0f, [pliers] { pliers->setVisible(true); });

    for (const char* name : {"Img_Nail_1", "Img_Nail_2"}) {
        eng::ui::Widget* nail = getChildWidgetByName(shoes, name);
        // A missing nail is tolerated: it never enters the list, so checkIsDirtyClean does not
        // wait for it and the screen can be completed with the other one.
        if (!nail) {
            ENG_LOGW(kLogTag, "%s: nail %s missing; skipped", kLayout, name);
            continue;
        }
        nail->setTag(kBlowsPerNail);
        nail->setScale(kNailStartScale);
        _nailTargets.push_back(nail);
    }

    // Scale 0 is the start of the entrance; without it the shoe would already be at its final size
    // and the elastic growth would not show.
    shoes->setScale(0.f);
    shoes->runAction(eng::EaseElasticInOut::create(eng::ScaleTo::create(1.0f, 1.0f), 0.3f));

    _pliersTool = ItemFactory::getInstance()->create(pliers, E_GAME_ITEM_TYPE_NORMAL, kPliersItem, "", "");
    if (_pliersTool) {
        _pliersTool->setEnabled(true);
        // Has to follow the loop above, which fills the list.
        _pliersTool->_targetWidgets = _nailTargets;
        _pliersTool->setDefaultZOrder(100);
        _pliersTool->_touchZOrder = 1;
        _pliersTool->onItemTouchCallback = [this](ItemWidget*) { cancelGuide(); };
        _pliersTool->onItemHitBeganCallback = [](ItemWidget*) {
            SoundManage::getInstance()->playSound(RES_SOUND_ID_HOOF_HIT);
        };
        _pliersTool->onItemHitCallback = [](ItemWidget* tool) {
            eng::ui::Widget* nail = tool->getCollideTarget();
            if (!nail) return;
            ENG_LOGD(kLogTag, "name=%s", nail->getName().c_str());
            // With two blows per nail, a tag of 1 means one is left. Other values leave the size
            // alone.
            if (nail->getTag() == 1) nail->runAction(eng::ScaleTo::create(0.2f, 1.0f));
        };
        _pliersTool->onFinishTriggerAnimationCallback = [this](ItemWidget* tool) {
            pullNail(tool->getCollideTarget());
        };
        _pliersTool->onItemReleaseCallback = [this](ItemWidget*) {
            cancelGuide();
            scheduleHint(1.5f);
        };
    }
    cancelGuide();
    scheduleHint(1.0f);
}

// Fires once per call, so a later reminder needs a new call, as on release of the pliers or after
// a nail that was not the last.
void ModuleHealthFootForm::scheduleHint(float delay) {
    scheduleOnce([this](float dt) { onScheduleGuide(dt); }, delay, kHintKey);
}

void ModuleHealthFootForm::cancelGuide() { cancelCareGuide(this); }

// Picks at random among nails whose tag is above 0, so a pulled nail is not pointed at. With two
// live nails rand() % 2 gives index 0 or 1; the empty check before it also prevents a modulo by
// zero.
void ModuleHealthFootForm::onScheduleGuide(float) {
    std::vector<eng::ui::Widget*> live;
    for (eng::ui::Widget* nail : _nailTargets) {
        if (nail->getTag() > 0) live.push_back(nail);
    }
    if (live.empty() || !_pliersTool || !_pliersTool->getPlaceholder()) return;
    eng::ui::Widget* nail = live[static_cast<size_t>(rand() % static_cast<int>(live.size()))];
    auto* overlay = UIManager::getInstance()->findFormAs<UIGuideForm>(WINDOW_ID_UI_GUIDE_FORM);
    if (!overlay) return;
    GTools* tools = GTools::getInstance();
    overlay->showSlideGuide(tools->toWorldPoint(_pliersTool->getPlaceholder()), tools->toWorldPoint(nail));
}

void ModuleHealthFootForm::pullNail(eng::ui::Widget* nail) {
    cancelGuide();
    SoundManage::getInstance()->stopSound();
    if (nail) {
        // The jump ends 100 units lower after rising in an arc, while the fade takes half as long,
        // so the nail is invisible for the second half of its fall.
        nail->runAction(
            eng::Spawn::create(eng::JumpBy::create(1.0f, eng::Vec2(0, -100), 30.f, 1), eng::FadeOut::create(0.5f)));
    }
    if (!_pliersTool) return;
    // Waits out the one-second fall before judging the result. For the last nail this second and
    // the one before finishModuleWork add up to 2 s between the pull and the report.
    _pliersTool->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([this] {
                                                     // Nails remain, so the pliers are made usable again
                                                     // and a new hint is set; the success steps below are
                                                     // skipped.
                                                     if (!checkIsDirtyClean()) {
                                                         _pliersTool->setEnabled(true);
                                                         cancelGuide();
                                                         scheduleHint(1.0f);
                                                         return;
                                                     }
                                                     showCareSuccess(this);
                                                     _pliersTool->setEnabled(false);
                                                     // Set before restoreItem so the flag is already in
                                                     // place when the return starts.
                                                     _pliersTool->_hideAfterRestore = true;
                                                     _pliersTool->restoreItem();
                                                     if (eng::ui::Widget* shoes =
                                                             getChildWidgetByName(_rootNode, "Img_Shoes")) {
                                                         shoes->runAction(eng::ScaleTo::create(1.0f, 1.0f));
                                                     }
                                                     delayExecute(this, 1.0f, [this] {
                                                         ENG_LOGD(kLogTag, "111111111111111111111111111111111");
                                                         finishModuleWork(true);
                                                     });
                                                 })));
}

// True once no listed nail has a tag above 0. An empty list also counts as clean.
bool ModuleHealthFootForm::checkIsDirtyClean() const {
    for (eng::ui::Widget* nail : _nailTargets) {
        if (nail->getTag() > 0) return false;
    }
    return true;
}

void ModuleHealthFootForm::showGuide(float delay) {
    cancelGuide();
    scheduleHint(delay);
}

// Clears the guide before the base class reports, because the opener may remove this screen in
// answer to the report.
void ModuleHealthFootForm::finishModuleWork(bool done) {
    cancelGuide();
    CareSubScreen::finishModuleWork(done);
}
