/*
 * Shows a loading layout, waits, then replaces the running scene with the one chosen by a kind and
 * a parameter. scene() wires the form up, init() builds the layout and starts the delay, and
 * switchScene() picks the builder for the target once the delay ends.
 */
#include "GUI/Home/GameLoadingScene.h"

#include "Core/JorSDK.h"
#include "Core/ResourceManager.h"
#include "GUI/Home/GameLayer.h"
#include "GUI/Home/HomeForm.h"
#include "GUI/Home/LoadingForm.h"
#include "GUI/Home/NeighbourSeams.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"

namespace {
const char* const kLogTag = "GameLoadingScene";
}

eng::Scene* GameLoadingScene::scene(int kind, int param) {
    eng::Scene* scene = eng::Scene::create();
    auto* form = new GameLoadingScene();
    if (!form->init()) {
        ENG_LOGE_AT(kLogTag, "scene switch failed to initialise");
        // Still unowned at this point, so it is deleted directly; the caller gets an empty scene,
        // not null.
        delete form;
        return scene;
    }
    form->autorelease();
    // Setting the target after init() is early enough, because init() only schedules the switch
    // and switchScene() reads both values later.
    form->setTargetScene(kind);
    form->setParameter(param);
    scene->addChild(form);
    return scene;
}

GameLoadingScene::GameLoadingScene() : Form(WINDOW_ID_GAME_LOADING_SCENE) {}

GameLoadingScene::~GameLoadingScene() { ResourceManager::getInstance()->delayClearMemory(); }

bool GameLoadingScene::init() {
    if (!Form::init()) return false;
    createUI();
    return true;
}

void GameLoadingScene::createUI() {
    _root = LoadingForm::addLoadingLayout(this);
    delayExecute(this, kSwitchDelay, [this] { switchScene(); });
    JorSDK::getInstance()->hideBannerAD();
}

void GameLoadingScene::switchScene() {
    JorSDK::getInstance()->hideNativeAd();
    int target = getTargetScene();
    int param = getParameter();
    eng::Scene* next = nullptr;
    switch (target) {
        case TARGET_HOME: next = HomeForm::scene(); break;
        case TARGET_HUB: next = GameLayer::scene(param); break;
        case TARGET_RACE: next = createRaceScene(param); break;
        default:
            ENG_LOGW(kLogTag, "no scene for target %d (parameter %d); the loading screen stays", target, param);
            return;
    }
    // When the builder returns null, the loading layout simply keeps running.
    if (next) eng::Director::getInstance()->replaceScene(next);
}
