#pragma once
// Shared set-up for the foundation-service tests: a fresh director whose window (design size)
// is given per test, an in-memory key-value store, an empty notification centre, the audio
// stand-in reset, the repo's assets behind the game's search paths, and a recording activity.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/JavaActivity.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Ref.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "support/EngineTestSupport.h"

namespace servicestest {

using engtest::kStep;

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->reset();
        setWindow(960, 640);
        eng::UserDefault::getInstance()->openInMemory();
        eng::NotificationCenter::getInstance()->reset();
        eng::MainThreadQueue::getInstance()->clear();
        eng::AudioEngine::getInstance()->reset();
        useAssets(STABLEMATE_ASSETS_DIR);
        JavaActivity::install(&activity);
    }
    void TearDown() override {
        JavaActivity::install(nullptr);
        eng::Director::getInstance()->reset();
        eng::NotificationCenter::getInstance()->reset();
        eng::MainThreadQueue::getInstance()->clear();
        eng::FileUtils::getInstance()->reset();
    }

    // The window in design units: a frame of that size with the same design size.
    static void setWindow(float width, float height) { engtest::useDesignWindow(width, height, "fsvc"); }
    // An asset root behind the game's search paths ("res/Minigames" first, then "res").
    static void useAssets(const std::string& root) { engtest::useAssets(root, {"res/Minigames", "res"}); }
    static void frames(int n) { engtest::stepFrames(n); }

    // Counts the posts of one notification.
    struct NotificationCounter : eng::Ref {
        explicit NotificationCounter(const std::string& name) {
            eng::NotificationCenter::getInstance()->addObserver(this, name, [this](eng::Ref* obj) {
                ++count;
                last = obj;
            });
        }
        ~NotificationCounter() override { eng::NotificationCenter::getInstance()->removeAllObservers(this); }
        int count = 0;
        eng::Ref* last = nullptr;
    };

    RecordingActivity activity;
};

}  // namespace servicestest
