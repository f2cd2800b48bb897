#pragma once
// Shared fixture: a running scene on a fresh director stepped at 1/60 s, the asset root at
// tests/fixtures with "spine" as the search path, and a journal of listener calls stamped with
// the frame they happened in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/spine/SkeletonAnimation.h"

namespace spinetest {

constexpr float kStep = 1.0f / 60.0f;
using Journal = std::vector<std::string>;

class SpineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->reset();
        auto* view = eng::GLView::create("test");
        view->setFrameSize(960, 640);
        eng::Director::getInstance()->setOpenGLView(view);
        eng::FileUtils* fu = eng::FileUtils::getInstance();
        fu->reset();
        fu->setAssetRoot(STABLEMATE_FIXTURES_DIR);
        fu->setSearchPaths({"spine"});
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        eng::Director::getInstance()->mainLoop(kStep);
        frame = 0;
    }
    void TearDown() override {
        eng::Director::getInstance()->reset();
        eng::AutoreleasePool::getInstance()->clear();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::FileUtils::getInstance()->reset();
    }

    // Frames are counted from 1 after SetUp; `frame` is the number of the frame last run.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            eng::Director::getInstance()->mainLoop(kStep);
        }
    }

    // A skeleton added to the running scene.
    eng::SkeletonAnimation* horse(float scale = 1) { return add("horse3.json", "horse3.atlas", scale); }
    eng::SkeletonAnimation* box(float scale = 1) { return add("box4.json", "box4.atlas", scale); }
    eng::SkeletonAnimation* add(const std::string& json, const std::string& atlas, float scale) {
        auto* s = eng::SkeletonAnimation::createWithJsonFile(json, atlas, scale);
        if (s) scene->addChild(s);
        return s;
    }

    // Node-wide listeners writing "<frame> <what> <animation>[ <event>[:<string>]]" lines.
    void record(eng::SkeletonAnimation* s) {
        s->setStartListener([this](eng::TrackEntry* e) { log("start " + e->getAnimationName()); });
        s->setEndListener([this](eng::TrackEntry* e) { log("end " + e->getAnimationName()); });
        s->setCompleteListener([this](eng::TrackEntry* e) { log("complete " + e->getAnimationName()); });
        s->setEventListener([this](eng::TrackEntry* e, eng::SkeletonEvent* ev) {
            const std::string& text = ev->getStringValue();
            log("event " + e->getAnimationName() + " " + ev->getName() + (text.empty() ? "" : ":" + text));
        });
    }
    void log(const std::string& what) { j.push_back(std::to_string(frame) + " " + what); }

    eng::Scene* scene = nullptr;
    int frame = 0;
    Journal j;
};

}  // namespace spinetest
