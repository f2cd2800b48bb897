/*
 * Shows the loading layout for a moment and then moves on to the home screen. init() calls
 * createUI(), which adds the layout and queues goHome() as an action on the form. The layout code
 * sits in the static addLoadingLayout(), so another form can show the same picture without this
 * hand-over.
 */
#include "GUI/Home/LoadingForm.h"

#include "Core/GTools.h"
#include "Core/ResourceManager.h"
#include "GUI/Home/HomeForm.h"
#include "GUI/WidgetTools.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"

namespace {

const char* const kLogTag = "LoadingForm";

// Each call makes a timeline of its own, which is why two segments of the same file can loop on
// one root at the same time.
void runLoopingSegment(eng::Node* root, const char* segment) {
    eng::Timeline* timeline = eng::LayoutReader::createTimeline(LoadingForm::kLayoutFile);
    if (!timeline) return;
    timeline->play(segment, true);
    root->runAction(timeline);
}

}  // namespace

eng::Scene* LoadingForm::scene() {
    eng::Scene* scene = eng::Scene::create();
    auto* form = new LoadingForm();
    if (form->init()) {
        form->autorelease();
        scene->addChild(form);
    } else {
        ENG_LOGE_AT(kLogTag, "loading screen failed to initialise");
        delete form;
    }
    return scene;
}

LoadingForm::LoadingForm() : Form(WINDOW_ID_LOADING_FORM) {}

LoadingForm::~LoadingForm() { ResourceManager::getInstance()->delayClearMemory(); }

bool LoadingForm::init() {
    if (!Form::init()) return false;
    createUI();
    return true;
}

eng::Node* LoadingForm::addLoadingLayout(Form* form) {
    eng::Node* root = eng::LayoutReader::createNode(kLayoutFile);
    if (!root) {
        // Null is a normal result for callers: both keep it as their root and still queue their
        // next step.
        ENG_LOGE_AT(kLogTag, "layout '%s' missing; the loading screen stays blank", kLayoutFile);
        return nullptr;
    }
    form->addChild(root, 1);
    GTools* tools = GTools::getInstance();
    // Null widgets are ignored by the layout helpers.
    tools->layoutScale(gui::seek(root, "Img_Bg"));
    runLoopingSegment(root, "animation0");
    runLoopingSegment(root, "aniLoading");
    tools->layoutCenter(gui::seek(root, "Img_Center"));
    return root;
}

void LoadingForm::createUI() {
    _root = addLoadingLayout(this);
    delayExecute(this, kHomeDelay, [this] { goHome(); });
}

// The new home screen is fully built before the switch is requested.
void LoadingForm::goHome() { eng::Director::getInstance()->replaceScene(HomeForm::scene()); }
