#pragma once
// Set-up of the mini-game frame tests: the form fixture (director with a 960 x 640 window,
// in-memory store, audio stand-in, the repo's assets behind "res/Minigames" and "res", a
// running host scene), a fresh MiniGTools with the sound hook on, and a bare game layer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "Classes/GUI/forms/forms_fixture.h"
#include "MiniGames/MiniBaseLayer.h"
#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGame.h"
#include "engine/2d/Scene.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/base/UserDefault.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace mgtest {

// A game layer with nothing but what the base needs: a pause button position, one actor with
// an endless action, and a counting schedule, so pausing can be seen.
class ProbeGame : public MiniBaseLayer {
public:
    static ProbeGame* create(int gameIndex, int coins = 0) {
        auto* game = new (std::nothrow) ProbeGame();
        game->_gameIndex = gameIndex;
        game->_coins = coins;
        game->init();
        game->autorelease();
        return game;
    }
    bool init() override {
        if (!MiniBaseLayer::init()) return false;
        _pauseButtonPos = eng::Vec2(60, 580);
        actor = eng::Node::create();
        actor->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.f, 360.f)));
        addChild(actor);
        addActor(actor);
        schedule([this](float) { ++ticks; }, 0.f, "probe_tick");
        return true;
    }
    // As the games do: a new play of the same game.
    MiniBaseLayer* newPlay() override {
        ++restarts;
        return ProbeGame::create(_gameIndex);
    }
    void refresh() override { ++refreshes; }
    void setCoins(int coins) { _coins = coins; }

    eng::Node* actor = nullptr;
    int ticks = 0;
    int restarts = 0;
    int refreshes = 0;
};

class MiniFrameTest : public formstest::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        std::srand(1);
        MiniGTools::purgeInstance();
        tools()->isSoundEnabledHook = [] { return true; };
    }
    void TearDown() override {
        eng::Director::getInstance()->reset();
        MiniGTools::purgeInstance();
        FormsTest::TearDown();
    }

    static MiniGTools* tools() { return MiniGTools::getInstance(); }
    static eng::AudioEngine* audio() { return eng::AudioEngine::getInstance(); }
    static eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }

    // The named widget anywhere in the running scene, or null.
    static eng::ui::Widget* find(const std::string& name) {
        return running() ? eng::ui::Helper::seekWidgetByName(running(), name) : nullptr;
    }
    // The first child of the running scene of type T, or null.
    template <class T>
    static T* layerOf() {
        if (!running()) return nullptr;
        for (eng::Node* child : running()->getChildren()) {
            if (auto* t = dynamic_cast<T*>(child)) return t;
        }
        return nullptr;
    }
    static eng::Vec2 worldPos(eng::Node* node) {
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    }
    // A whole touch on the named widget; false when it is missing.
    static bool tapWidget(const std::string& name) {
        eng::ui::Widget* w = find(name);
        if (!w) return false;
        tap(worldPos(w));
        return true;
    }

    // How often the module's sound `id` has been started as an effect.
    static size_t miniPlays(int id) {
        size_t n = 0;
        for (const auto& e : audio()->history()) {
            if (e.what == "playEffect" && e.file == musicDatas[id].androidFile) ++n;
        }
        return n;
    }

    // A game layer alone in a new scene, running after one frame: pushed over the host scene
    // as the module's slot, or replacing the module's current scene.
    ProbeGame* runGame(int gameIndex, int coins = 0) {
        ProbeGame* game = ProbeGame::create(gameIndex, coins);
        eng::Scene* s = eng::Scene::create();
        s->addChild(game);
        if (running() == scene) {
            eng::Director::getInstance()->pushScene(s);
        } else {
            eng::Director::getInstance()->replaceScene(s);
        }
        frames(1);
        return game;
    }
    // Records the results the module hands back.
    void recordResults() {
        tools()->SetResultCallback([this](int r) { results.push_back(r); });
    }
    std::vector<int> results;

    static bool hasRunFlag() { return eng::UserDefault::getInstance()->getBoolForKey(kMiniHasRunKey, false); }
};

}  // namespace mgtest
