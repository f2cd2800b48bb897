/*
 * Builds the hub scene and switches the module form shown in it. Entry runs from scene through
 * create to init, which settles the start module and tutorial step, lets createUI add the fixed
 * children, and finally calls showModule. Every later switch also ends in showModule, directly or
 * by way of the navigation bar when showMainModule is used. The stored module ID and
 * _currentModule are changed only once a new form exists, so a refused or failed switch leaves the
 * old module in place.
 */
#include "GUI/Home/GameLayer.h"

#include "Core/GuideManager.h"
#include "Core/JorSDK.h"
#include "Core/ResourceManager.h"
#include "Core/SoundManage.h"
#include "Entity/GuideItem.h"
#include "Entity/ItemList.h"
#include "GUI/Home/NavMenuForm.h"
#include "GUI/Home/NeighbourSeams.h"
#include "GUI/UIGuideDialog.h"
#include "GUI/UIGuideForm.h"
#include "GUI/UIManager.h"
#include "GUI/WidgetTools.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"

namespace {

const char* const kLogTag = "GameLayer";

// Modules whose page shows the navigation bar's gift panel.
bool showsGiftPanel(int id) { return id == MODULE_ID_RACE || id == MODULE_ID_CLEANING || id == MODULE_ID_HEALTH; }

}  // namespace

eng::Scene* GameLayer::scene(int startModule) {
    eng::Scene* scene = eng::Scene::create();
    if (GameLayer* hub = create(startModule)) {
        scene->addChild(hub);
    } else {
        ENG_LOGE_AT(kLogTag, "care hub failed to initialise");
    }
    return scene;
}

// The new hub's own reference goes to autorelease, so the caller has to add the hub to a tree or
// retain it before the frame ends.
GameLayer* GameLayer::create(int startModule) {
    auto* hub = new GameLayer();
    if (!hub->init(startModule)) {
        hub->release();
        return nullptr;
    }
    hub->autorelease();
    return hub;
}

// Starting from MODULE_ID_NONE keeps the first showModule from taking its start module for one
// already shown.
GameLayer::GameLayer() : Form(WINDOW_ID_GAME_LAYER) { _ModuleID = MODULE_ID_NONE; }

GameLayer::~GameLayer() { ResourceManager::getInstance()->delayClearMemory(); }

bool GameLayer::init(int startModule) {
    if (!Form::init()) return false;

    // The first unfinished step among 1..4 decides; the steps after it are not looked at.
    int module = startModule < 0 ? MODULE_ID_HORSE : startModule;
    // Stays 0 unless an unfinished step names a valid module, and 0 means that no tutorial is
    // started. If steps 1 and 2 are finished and step 3 names module 2, the result is module 2 and
    // step 3, whatever the caller asked for.
    int step = 0;
    GuideManager* guide = GuideManager::getInstance();
    for (int id = kFirstGuideStep; id <= kLastGuideStep; ++id) {
        GuideStep* candidate = guide->getGuideStepByID(id);
        if (!candidate || guide->isFinishGuideStep(candidate->getItemID())) continue;
        int stepModule = candidate->getModuleID();
        if (stepModule < 0) {
            module = MODULE_ID_HORSE;
        } else if (!isValidModuleID(stepModule)) {
            // A tutorial pointing into a module that does not exist would lock the screen.
            ENG_LOGW(kLogTag, "guide step %d names module %d; opening module 0 without the tutorial", id, stepModule);
            module = MODULE_ID_HORSE;
        } else {
            module = stepModule;
            step = candidate->getItemID();
        }
        break;
    }
    // Catches a bad startModule from the caller; a module taken from a tutorial step has been
    // checked in the loop.
    if (!isValidModuleID(module)) {
        ENG_LOGW(kLogTag, "no module %d; opening module 0", module);
        module = MODULE_ID_HORSE;
    }

    // Has to run before showModule, which updates the navigation bar created here.
    createUI(module);

    if (step > 0) {
        if (UIGuideDialog* runner = gui::guideDialog()) {
            runner->startGameGuide(step);
            _startedGuideStep = step;
        } else {
            ENG_LOGW(kLogTag, "no tutorial runner; guide step %d not started", step);
        }
    }
    // The outcome is not passed on: init returns true even if the form could not be built, so
    // getCurrentModule may be null on a live hub.
    showModule(module);
    return true;
}

void GameLayer::createUI(int module) {
    ItemList::getInstance();

    _guideForm = UIGuideForm::create();
    if (_guideForm) addChild(_guideForm, kGuideFormZOrder);

    _guideDialog = UIGuideDialog::create();
    if (_guideDialog) addChild(_guideDialog, kGuideDialogZOrder);

    // The hub goes on without a bar if this fails, which is why showModule and showMainModule test
    // _navMenu before using it.
    _navMenu = NavMenuForm::create();
    if (_navMenu) {
        _navMenu->setSelectedModle(module);
        _navMenu->setOwnerForm(this);
        addChild(_navMenu, kNavMenuZOrder);
    } else {
        ENG_LOGE_AT(kLogTag, "navigation bar failed to initialise");
    }

    SoundManage::getInstance()->playMusic(RES_SOUND_ID_MUSIC_HUB);
}

void GameLayer::showModule(int id) {
    if (id == getModuleID()) return;
    if (!isValidModuleID(id)) {
        ENG_LOGW(kLogTag, "showModule: no module %d; module %d stays", id, getModuleID());
        return;
    }
    // A looping tool sound of the module being left must not go on.
    SoundManage::getInstance()->stopSound();

    // Built before the old form is touched, so a failure here can simply return. The sound has
    // already been stopped by then.
    Form* next = createModuleForm(id);
    if (!next) {
        ENG_LOGW(kLogTag, "showModule: module %d could not be built; module %d stays", id, getModuleID());
        return;
    }
    showPopAD();
    JorSDK::getInstance()->showBannerAD();

    // The old module may be the caller: the reference held in _currentModule keeps it alive
    // until the end of the frame (autorelease below), not just until removeFromParent.
    if (Form* previous = _currentModule.get()) {
        previous->retain();
        previous->autorelease();
        if (previous->getParent()) previous->removeFromParent();
    }
    // Must follow the retain and autorelease above, because reset gives up the hub's own reference
    // to the old form.
    _currentModule.reset(next);
    next->setOwnerForm(this);
    addChild(next, kModuleZOrder);

    if (_navMenu) {
        _navMenu->showMenu();
        if (showsGiftPanel(id)) _navMenu->showAdPanelWith(0);
        _navMenu->setSelectedModle(id);
    }
    // Pointers left over from the previous module would otherwise stay on top of the new one, as
    // the overlay lies above the module form.
    if (auto* overlay = UIManager::getInstance()->findFormAs<UIGuideForm>(WINDOW_ID_UI_GUIDE_FORM)) {
        overlay->hideClick();
        overlay->hideTrack();
        overlay->hideIndicator();
    }
    // Set last, so that the early returns above leave the ID matching the form still on screen.
    setModuleID(id);
}

void GameLayer::showMainModule(int id) {
    if (_navMenu) {
        _navMenu->onTouchNavSelected(id);
    } else {
        showModule(id);
    }
}

// The z order is taken as given; kPopLayerZOrder is not applied here, so the caller has to pass
// it.
void GameLayer::addPopLayer(Form* form, int z) {
    if (!form) return;
    form->setOwnerForm(this);
    addChild(form, z);
}

void GameLayer::returnMainModule() {
    showModule(_rememberedModule);
    _rememberedModule = MODULE_ID_NONE;
}
