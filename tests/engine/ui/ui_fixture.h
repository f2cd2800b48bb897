/*
 * Gives widget tests a base class that builds a fresh scene before a test and empties the engine's
 * shared state on both sides of it, so that tests do not depend on their order. Touch helpers send
 * events straight to the dispatcher, and listeners set by record() collect the results as strings
 * in one vector.
 */
#pragma once
// Shared fixture for widget and layout tests: a running scene in a 960 x 640 window (one view
// pixel per point, so world = view with y flipped), assets under tests/fixtures/layout, every
// cache empty. Touches are injected in world points.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/Director.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/ui/UI.h"
#include "support/EngineTestSupport.h"

namespace uitest {

using eng::Vec2;
using eng::ui::Widget;
using TouchType = eng::ui::Widget::TouchEventType;

class UITest : public ::testing::Test {
protected:
    // The order matters: the old director state goes first, then the caches are emptied, and the
    // scene is created once the window exists. A failed assertion here makes gtest skip the test
    // body.
    void SetUp() override {
        director()->reset();
        engtest::useAssets(STABLEMATE_FIXTURES_DIR, {"layout"});
        clearCaches();
        engtest::useDesignWindow(960, 640, "ui test");
        scene = engtest::runNewScene();
        ASSERT_TRUE(scene->isRunning());
    }
    void TearDown() override {
        director()->reset();
        clearCaches();
        eng::FileUtils::getInstance()->reset();
    }
    // The autorelease pool is drained first, as objects waiting in it may still hold frames or
    // textures.
    static void clearCaches() {
        eng::AutoreleasePool::getInstance()->clear();
        eng::LayoutReader::purgeCache();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
    }

    // The director and dispatcher are asked for on each call, so no pointer is kept across a
    // reset().
    static eng::Director* director() { return eng::Director::getInstance(); }
    static eng::EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }
    static void frames(int n) { engtest::stepFrames(n); }

    // Returns whether some widget took the touch. The id tells fingers apart and has to be the
    // same for the whole of a touch.
    static bool down(Vec2 p, int id = 0) { return dispatcher()->dispatchTouchBeganAt(id, p); }
    static void move(Vec2 p, int id = 0) { dispatcher()->dispatchTouchMovedAt(id, p); }
    static void up(Vec2 p, int id = 0) { dispatcher()->dispatchTouchEndedAt(id, p); }
    static void cancel(Vec2 p, int id = 0) { dispatcher()->dispatchTouchCancelledAt(id, p); }

    // Records "name:began", "name:moved", "name:ended", "name:canceled" for the widget.
    void record(Widget* w, const std::string& name) {
        // The listener keeps the fixture's address, so it must not fire after the test; the name
        // is copied.
        w->addTouchEventListener([this, name](eng::Ref*, TouchType t) {
            // Indexed by the event's value, so the order must match the enum.
            static const char* names[] = {"began", "moved", "ended", "canceled"};
            events.push_back(name + ":" + names[static_cast<int>(t)]);
        });
    }

    // A touchable panel of `size` at `pos` (bottom-left anchor), added to `parent`.
    static eng::ui::Layout* panel(eng::Node* parent, Vec2 pos, eng::Size size, const std::string& name,
                                  bool touch = true) {
        auto* p = eng::ui::Layout::create();
        p->setName(name);
        p->setContentSize(size);
        p->setPosition(pos);
        p->setTouchEnabled(touch);
        // Without a parent the panel has just its autorelease reference, so the caller must add or
        // keep it before a frame is stepped.
        if (parent) parent->addChild(p);
        return p;
    }

    // Not owned here; set by SetUp() and not to be used after the director is reset.
    eng::Scene* scene = nullptr;
    // Grows over the whole test; tests that loop over cases clear it themselves.
    std::vector<std::string> events;
};

// Comparing with a tolerance absorbs rounding from transforms, and a failure prints both points.
inline ::testing::AssertionResult nearVec(Vec2 a, Vec2 b, float eps = 1e-3f) {
    if (a.fuzzyEquals(b, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

}  // namespace uitest
