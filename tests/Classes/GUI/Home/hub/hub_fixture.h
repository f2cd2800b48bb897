#pragma once
// Set-up of the loading, home and care-hub screen tests: the foundation-service fixture (fresh
// director, in-memory store, empty notification centre, audio stand-in, recording activity,
// the repo's assets behind the game's search paths) with fresh data, tutorial and sound
// singletons, the start-up globals of a 960 x 640 design, the first-run save, a fixed clock,
// a recording log and a recording mini-game launcher.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "Classes/Core/services_fixture.h"
#include "Classes/Entity/DataTestSupport.h"
#include "Core/GTools.h"
#include "Core/GuideManager.h"
#include "Core/SoundList.h"
#include "Core/SoundManage.h"
#include "Entity/AniList.h"
#include "GUI/MiniGameLauncher.h"
#include "GUI/UIManager.h"
#include "engine/2d/Scene.h"
#include "engine/2d/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Widget.h"

namespace hubtest {

constexpr double kNow = 1700000000.0;  // a fixed wall clock

inline void dropScreenSingletons() {
    datatest::dropDataSingletons();
    GuideManager::destroyInstance();
    AniList::destroyInstance();
    SoundManage::destroyInstance();
    SoundList::destroyInstance();
    eng::AutoreleasePool::getInstance()->clear();
}

class HubTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        eng::setLogSink(&log);
        dropScreenSingletons();
        setDesign(960, 640);
        eng::Clock::setNow(kNow);
        GameApplication::writeFirstRunDefaults();
        setMiniGameLauncher([this](const MiniGameHooks& hooks) {
            ++miniGameLaunches;
            miniGameHooks = hooks;
        });
    }
    void TearDown() override {
        setMiniGameLauncher(nullptr);
        ServicesTest::TearDown();
        eng::AutoreleasePool::getInstance()->clear();
        dropScreenSingletons();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::UserDefault::getInstance()->openInMemory();
        eng::setLogSink(nullptr);
    }

    // The window and the start-up globals for a design of w x h.
    static void setDesign(float w, float h) {
        setWindow(w, h);
        GAME_DEFAULT_W = w;
        GAME_DEFAULT_H = h;
        GAME_SCALE_X = w / 960.f;
        GAME_SCALE_Y = h / 640.f;
        GAME_DESTINY_X = 1.f;
        GAME_DESTINY_Y = 1.f;
    }

    // A fresh director (960 x 640) and first-run save with those tutorial steps finished.
    static void freshSave(std::initializer_list<int> finishedSteps) {
        eng::Director::getInstance()->reset();
        setDesign(960, 640);
        dropScreenSingletons();
        eng::UserDefault::getInstance()->openInMemory();
        GameApplication::writeFirstRunDefaults();
        for (int step : finishedSteps) GuideManager::getInstance()->finishGuideStep(step);
    }

    // Assets from the repo root: `fixtureArea` (under tests/fixtures/gui) in front of assets/res.
    static void useFixtureInFront(const std::string& fixtureArea) {
        const std::string repo =
            std::filesystem::weakly_canonical(std::filesystem::path(STABLEMATE_FIXTURES_DIR) / ".." / "..").string();
        auto* files = eng::FileUtils::getInstance();
        files->reset();
        files->setAssetRoot(repo);
        files->setSearchPaths({"tests/fixtures/gui/" + fixtureArea, "assets/res"});
    }

    // Runs `scene` as the first scene; it has entered when this returns.
    static void runScene(eng::Scene* scene) {
        eng::Director::getInstance()->runWithScene(scene);
        frames(1);
    }
    // Frames covering that many seconds (rounded to the nearest frame).
    static void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    template <class T = Form>
    static T* form(WINDOW_ID id) {
        return UIManager::getInstance()->findFormAs<T>(id);
    }
    static eng::ui::Widget* find(eng::Node* root, const std::string& name) {
        return root ? eng::ui::Helper::seekWidgetByName(root, name) : nullptr;
    }
    static eng::Vec2 centreOf(eng::Node* node) {
        eng::Rect r = GTools::getInstance()->toWorldRect(node);
        return eng::Vec2(r.getMidX(), r.getMidY());
    }
    static bool tap(eng::Node* node) {
        return eng::Director::getInstance()->getEventDispatcher()->tapAt(centreOf(node));
    }
    static bool backKey() {
        return eng::Director::getInstance()->getEventDispatcher()->dispatchKeyReleased(
            eng::EventKeyboard::KeyCode::KEY_BACK);
    }
    // Whether `node` is shown: it and all its ancestors visible.
    static bool shown(eng::Node* node) {
        for (eng::Node* n = node; n; n = n->getParent()) {
            if (!n->isVisible()) return false;
        }
        return node != nullptr;
    }

    // ---- sounds ----
    static std::string soundFile(int id) {
        Sound* sound = SoundList::getInstance()->getSoundByID(id);
        return sound ? sound->soundFile() : "";
    }
    static std::string musicPlaying() { return eng::AudioEngine::getInstance()->currentMusic(); }
    static int timesPlayed(int id) {
        const std::string file = soundFile(id);
        int n = 0;
        for (const auto& e : eng::AudioEngine::getInstance()->history()) {
            if (e.what == "playEffect" && e.file == file) ++n;
        }
        return n;
    }

    static void expectNear(const eng::Vec2& actual, const eng::Vec2& expected, float tolerance,
                           const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
        EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    }

    eng::RecordingLogSink log;
    int miniGameLaunches = 0;
    MiniGameHooks miniGameHooks;
};

}  // namespace hubtest
