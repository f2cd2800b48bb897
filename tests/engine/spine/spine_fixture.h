#pragma once
// Shared fixture: a running scene on a fresh director stepped at 1/60 s, the asset root at
// tests/fixtures with "spine" as the search path, and a journal of listener calls stamped with
// the frame they happened in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/spine/SkeletonAnimation.h"
#include "support/EngineTestSupport.h"

namespace spinetest {

using engtest::kStep;
using Journal = std::vector<std::string>;

class SpineTest : public engtest::SceneTest {
protected:
    SpineTest() : SceneTest("spine") {}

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

    Journal j;
};

}  // namespace spinetest
