#pragma once
// Set-up of the form tests: the foundation-service fixture (fresh director with a 960 x 640
// window, in-memory store, empty notification centre, audio stand-in, the repo's assets behind
// "res", a recording activity), fresh game singletons, and a running scene. ProbeForm is a
// bare form that records what the base hands to its overridable operations.

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "Classes/Core/services_fixture.h"
#include "Classes/Entity/DataTestSupport.h"
#include "Core/GuideManager.h"
#include "Core/MessageList.h"
#include "Core/SaveManage.h"
#include "Core/SoundList.h"
#include "Core/SoundManage.h"
#include "GUI/Form.h"
#include "GUI/MiniGameLauncher.h"
#include "GUI/UIManager.h"
#include "engine/2d/Scene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/EventDispatcher.h"

namespace formstest {

class ProbeForm : public Form {
public:
    // An initialised, autoreleased form.
    static ProbeForm* create(WINDOW_ID id, bool backKey = true, bool tips = false) {
        auto* form = new (std::nothrow) ProbeForm(id, backKey, tips);
        form->init();
        form->autorelease();
        return form;
    }

    ProbeForm(WINDOW_ID id, bool backKey, bool tips) : Form(id) {
        _backKeyEnabled = backKey;
        _unlockTipsEnabled = tips;
    }

    void onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event* event) override {
        ++keys;
        Form::onKeyReleased(code, event);
    }
    void closeForm(eng::Ref*) override { ++closes; }
    void refresh(eng::Ref*) override { ++refreshes; }
    void refreshTips(eng::Ref*) override { ++tipRefreshes; }
    void finishVideoWatch(std::string tag) override { videoTags.push_back(tag); }

    int keys = 0;
    int closes = 0;
    int refreshes = 0;
    int tipRefreshes = 0;
    std::vector<std::string> videoTags;
};

inline void dropGameSingletons() {
    datatest::dropDataSingletons();
    GuideManager::destroyInstance();
    MessageList::destroyInstance();
    SoundManage::destroyInstance();
    SoundList::destroyInstance();
    SaveManage::destroyInstance();
    UIManager::destroyInstance();
    setMiniGameLauncher(nullptr);
    eng::AutoreleasePool::getInstance()->clear();
}

class FormsTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        dropGameSingletons();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        frames(1);
    }
    void TearDown() override {
        eng::Director::getInstance()->reset();
        eng::AutoreleasePool::getInstance()->clear();
        dropGameSingletons();
        ServicesTest::TearDown();
    }

    // Frames covering `seconds` of game time.
    static void run(float seconds) { frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }
    static bool tap(const eng::Vec2& p) { return dispatcher()->tapAt(p); }
    static bool backKey() { return dispatcher()->dispatchKeyReleased(eng::EventKeyboard::KeyCode::KEY_BACK); }

    static int coins() { return SaveManage::getInstance()->getIntSave(SAVE_ID_INT_COIN, 0); }

    // How often the effect of a sound id has been started so far.
    static size_t effectPlays(int soundID) {
        Sound* sound = SoundList::getInstance()->getSoundByID(soundID);
        if (!sound) return 0;
        const std::string file = sound->soundFile();
        size_t n = 0;
        for (const auto& e : eng::AudioEngine::getInstance()->history()) {
            if (e.what == "playEffect" && e.file == file) ++n;
        }
        return n;
    }

    eng::Scene* scene = nullptr;
};

}  // namespace formstest
