/*
 * Wraps an empty layer in a scene; when the layer cannot be created, the scene is returned without
 * it.
 */
#include "MiniGames/MiniGameScene.h"

#include <new>

#include "engine/2d/Scene.h"

MiniGameScene* MiniGameScene::create() {
    auto* layer = new (std::nothrow) MiniGameScene();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

eng::Scene* MiniGameScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (MiniGameScene* layer = create()) scene->addChild(layer);
    return scene;
}
