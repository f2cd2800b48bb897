/*
 * Builds neighbouring screens behind plain functions, so callers need only the Form or Scene base
 * type. Forms made here with new follow one pattern: init, delete and return null on failure,
 * autorelease on success. The race page and the race scene come from their own factory functions
 * instead.
 */
#include "GUI/Home/NeighbourSeams.h"

#include "GUI/Module/ModuleCleaningForm.h"
#include "GUI/Module/ModuleEquipForm.h"
#include "GUI/Module/ModuleFoodsForm.h"
#include "GUI/Module/ModuleHealthForm.h"
#include "GUI/Module/ModuleHorseForm.h"
#include "GUI/Race/ModuleRaceForm.h"
#include "GUI/Race/RaceGameLayer.h"
#include "GUI/Reward/LoginRewardForm.h"

#include "GUI/Home/ModuleID.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"

namespace {

const char* const kLogTag = "Seams";

const char* moduleName(int moduleId) {
    switch (moduleId) {
        case MODULE_ID_HORSE: return "ModuleHorseForm";
        case MODULE_ID_FOODS: return "ModuleFoodsForm";
        case MODULE_ID_EQUIP: return "ModuleEquipForm";
        case MODULE_ID_RACE: return "ModuleRaceForm";
        case MODULE_ID_CLEANING: return "ModuleCleaningForm";
        case MODULE_ID_HEALTH: return "ModuleHealthForm";
        default: return "";
    }
}

}  // namespace

PlaceholderForm* PlaceholderForm::create(WINDOW_ID id, const std::string& what, int argument) {
    auto* form = new PlaceholderForm(id, what, argument);
    if (!form->init()) {
        delete form;
        return nullptr;
    }
    form->autorelease();
    ENG_LOGI(kLogTag, "%s (window %d, argument %d) is a stand-in: it shows nothing", what.c_str(), (int)id, argument);
    return form;
}

PlaceholderForm::PlaceholderForm(WINDOW_ID id, std::string what, int argument)
    : Form(id), _what(std::move(what)), _argument(argument) {}

// The parent check makes a call on a form that was never added, or is already removed, do nothing.
// Removal can drop the last reference, so no member may be touched after it.
void PlaceholderForm::closeForm(eng::Ref* /*obj*/) {
    if (getParent()) removeFromParent();
}

Form* createModuleForm(int moduleId) {
    // The window id serves only as a validity test. Id 6, for example, maps to WINDOW_ID_NONE and
    // ends here with a log line and null.
    WINDOW_ID id = moduleWindowID(moduleId);
    if (id == WINDOW_ID_NONE) {
        ENG_LOGW(kLogTag, "createModuleForm: no module %d", moduleId);
        return nullptr;
    }
    Form* module = nullptr;
    switch (moduleId) {
        // Returns at once because create() also initialises the form; falling through to the
        // shared init below would initialise it twice.
        case MODULE_ID_RACE: return ModuleRaceForm::create();
        case MODULE_ID_HORSE: module = new ModuleHorseForm(); break;
        case MODULE_ID_FOODS: module = new ModuleFoodsForm(); break;
        case MODULE_ID_EQUIP: module = new ModuleEquipForm(); break;
        case MODULE_ID_CLEANING: module = new ModuleCleaningForm(); break;
        case MODULE_ID_HEALTH: module = new ModuleHealthForm(); break;
        default: return nullptr;  // moduleWindowID has refused every other id
    }
    if (!module->init()) {
        ENG_LOGE(kLogTag, "%s failed to initialise", moduleName(moduleId));
        delete module;
        return nullptr;
    }
    module->autorelease();
    return module;
}

eng::Scene* createRaceScene(int trackId) { return RaceGameLayer::scene(trackId); }

Form* createLoginRewardForm(bool gamePlaying) {
    auto* form = new LoginRewardForm();
    if (!form->init()) {
        delete form;
        return nullptr;
    }
    form->autorelease();
    // The flag is set after init, so init itself cannot depend on it.
    form->setIsGamePlaying(gamePlaying);
    return form;
}
