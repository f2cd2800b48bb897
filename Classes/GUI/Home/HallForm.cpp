/*
 * Wraps a single layout file in a form with a scene of its own. scene() hands back a scene even
 * when the form cannot be built, and the layout arrives only when that scene is entered, through
 * onEnter().
 */
#include "GUI/Home/HallForm.h"

#include <new>

#include "Core/ResourceManager.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/layout/LayoutReader.h"

namespace {

const char* const kLogTag = "HallForm";

}  // namespace

eng::Scene* HallForm::scene() {
    eng::Scene* scene = eng::Scene::create();
    auto* hall = new (std::nothrow) HallForm();
    if (hall && hall->init()) {
        hall->autorelease();
        scene->addChild(hall);
    } else {
        ENG_LOGE(kLogTag, "hall form failed to initialise; the scene stays empty");
        // hall may be null here, since the allocation is nothrow; deleting null does nothing.
        delete hall;
    }
    return scene;
}

HallForm::HallForm() : Form(WINDOW_ID_HALL_FORM) {}

HallForm::~HallForm() {
    eng::NotificationCenter::getInstance()->removeObserver(this, "ENotify_FinishDailyTask");
    ResourceManager::getInstance()->delayClearMemory();
    _items.clear();
}

void HallForm::onEnter() {
    Form::onEnter();
    if (_layoutLoaded) return;
    // Set before the load, so a file that failed once is not tried again on a later entry.
    _layoutLoaded = true;
    if (eng::Node* layout = eng::LayoutReader::createNode(kLayoutFile)) {
        addChild(layout);
        _root = layout;
    } else {
        ENG_LOGE(kLogTag, "'%s' could not be loaded; the hall shows nothing", kLayoutFile);
    }
}

void HallForm::createUI() {
    _root = eng::LayoutReader::createNode(kLayoutFile);
    if (_root) {
        addChild(_root);
    } else {
        ENG_LOGE(kLogTag, "'%s' could not be loaded", kLayoutFile);
    }
}
