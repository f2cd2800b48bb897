/*
 * Shows one game's preview and starts that game. createScene() stores the index first, and
 * onEnter() then builds the widgets from it, so the pictures match the chosen game. Both ways out,
 * the start button and the back key, replace the running scene and share _isLeaving, so the first
 * one taken blocks the other.
 */
#include "MiniGames/MiniGamePreview.h"

#include <new>

#include "MiniGames/MiniBaseLayer.h"
#include "MiniGames/MiniFindCatScene.h"
#include "MiniGames/MiniFishingScene.h"
#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGame.h"
#include "MiniGames/MiniHitMouseScene.h"
#include "MiniGames/MiniLayout.h"
#include "MiniGames/MiniPlayFx.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/ImageView.h"

namespace {
const char* const kLogTag = "MiniGamePreview";
const char* const kSelectLayout = "Minigames/Mini_UI_Select.json";
constexpr int kSoundButton = 12;

eng::ui::Widget* selectWidget(eng::Node* root, const char* name) {
    return MiniPlayFx::widget(root, name, kSelectLayout);
}

// A new, initialised game layer, or null.
MiniBaseLayer* createGame(int index) {
    // The cases must keep the order of the game table read through getMiniGameInfo(), or a preview
    // would start a different game from the one it shows.
    switch (index) {
        case 0: return MiniHitMouseScene::create();
        case 1: return MiniFindCatScene::create();
        case 2: return MiniFishingScene::create();
        default: break;
    }
    ENG_LOGW(kLogTag, "no game for index %d", index);
    return nullptr;
}
}  // namespace

MiniGamePreview* MiniGamePreview::create() {
    auto* layer = new (std::nothrow) MiniGamePreview();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

eng::Scene* MiniGamePreview::createScene(int gameIndex) {
    eng::Scene* scene = eng::Scene::create();
    if (MiniGamePreview* layer = create()) {
        // The index has to be set before the layer enters the stage, because onEnter() picks the
        // title and picture from it.
        layer->setGameIndex(gameIndex);
        scene->addChild(layer);
    }
    return scene;
}

void MiniGamePreview::onEnter() {
    eng::Layer::onEnter();
    // A layer can enter more than once; dropping the previous widget tree first keeps two copies
    // from piling up.
    if (_root) _root->removeFromParent();
    _root = eng::LayoutReader::createWidget(kSelectLayout);
    if (_root) {
        addChild(_root);
        minilayout::fill(selectWidget(_root, "Image_Bg"));
        minilayout::topBar(selectWidget(_root, "Panel_Top"));
        if (eng::ui::Widget* start = selectWidget(_root, "Button_Start")) {
            minilayout::topRightButton(start);
            start->addTouchEventListener(
                [this](eng::Ref* s, eng::ui::Widget::TouchEventType t) { onStartGameClick(s, t); });
        }
        minilayout::titleBar(selectWidget(_root, "Image_Bar"));
        minilayout::centreX(selectWidget(_root, "Image_Name_Title"));
        if (eng::ui::Widget* preview = selectWidget(_root, "Image_Preview")) {
            eng::Size win = minilayout::win();
            preview->setPosition(win.width / 2, win.height / 2);
        }
        // An index without an entry leaves the layout's own pictures in place.
        if (const MiniGameInfo* info = getMiniGameInfo(_gameIndex)) {
            if (auto* game = dynamic_cast<eng::ui::ImageView*>(selectWidget(_root, "Image_Game"))) {
                game->loadTexture(info->previewImage);
            }
            if (auto* title = dynamic_cast<eng::ui::ImageView*>(selectWidget(_root, "Image_Name_Title"))) {
                title->loadTexture(info->titleImage);
            }
        }
    } else {
        // The back key still leads back to the list.
        ENG_LOGE_AT(kLogTag, "cannot load %s", kSelectLayout);
    }
    // Attached outside the layout check, so the key works whether or not the widgets were built.
    _backKey.attach(this, [this](eng::EventKeyboard::KeyCode code, eng::Event* event) { onKeyReleased(code, event); });
}

void MiniGamePreview::onExit() {
    eng::Layer::onExit();
    disableKeyboard();
}

void MiniGamePreview::disableKeyboard() { _backKey.detach(this); }

void MiniGamePreview::onStartGameClick(eng::Ref*, eng::ui::Widget::TouchEventType type) {
    if (type != eng::ui::Widget::TouchEventType::ENDED) return;
    MiniGTools* tools = MiniGTools::getInstance();
    tools->playEffect((EFFECT_MUSIC)kSoundButton, false);
    if (_isLeaving) return;
    // The game is created before anything is marked. If that fails, the preview stays usable, the
    // saved flag is untouched and the visit does not count as one with a started game.
    MiniBaseLayer* game = createGame(_gameIndex);
    if (!game) return;
    _isLeaving = true;
    tools->preloadAllEffect();
    // MiniGame::leaveVisit() reads this flag later to choose between the two results.
    eng::UserDefault::getInstance()->setBoolForKey(kMiniHasRunKey, true);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(game);
    eng::Director::getInstance()->replaceScene(scene);
}

void MiniGamePreview::onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event*) {
    if (code != eng::EventKeyboard::KeyCode::KEY_BACK) return;
    disableKeyboard();
    if (_isLeaving) return;
    _isLeaving = true;
    // Passing false keeps the flag, so a game started earlier in the visit still counts after
    // going back to the list.
    eng::Director::getInstance()->replaceScene(MiniGame::loadMiniGame(false));
}
