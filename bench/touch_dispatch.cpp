// Dispatching a touch (began + ended) to widgets: down a deep chain of nested panels, and
// across a screen of many touchable widgets where the touch lands on the bottom-most one.
#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/UI.h"

namespace {

eng::Scene* freshScene() {
    eng::setLogLevel(eng::LogLevel::Error);
    return benchsupport::startScene(960, 640, 960, 640);
}

// A chain `depth` deep; every level takes touches, the innermost one (on top) claims.
void BM_TouchDeepTree(benchmark::State& state) {
    eng::Scene* scene = freshScene();
    eng::Node* parent = scene;
    int hits = 0;
    for (int i = 0; i < state.range(0); ++i) {
        auto* p = eng::ui::Layout::create();
        p->setContentSize(eng::Size(400, 400));
        p->setPosition(eng::Vec2(1, 1));
        p->setTouchEnabled(true);
        p->addTouchEventListener([&hits](eng::Ref*, eng::ui::Widget::TouchEventType t) {
            if (t == eng::ui::Widget::TouchEventType::ENDED) ++hits;
        });
        parent->addChild(p);
        parent = p;
    }
    eng::EventDispatcher* ed = eng::Director::getInstance()->getEventDispatcher();
    for (auto _ : state) benchmark::DoNotOptimize(ed->tapAt(eng::Vec2(300, 300)));
    state.counters["depth"] = static_cast<double>(state.range(0));
    if (hits != static_cast<int>(state.iterations())) state.SkipWithError("the innermost panel missed taps");
    eng::Director::getInstance()->reset();
}
BENCHMARK(BM_TouchDeepTree)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

// `count` touchable buttons in rows under one panel, none overlapping; the tap lands on the
// first (bottom-most in draw order) one, so every listener above it is asked first.
void BM_TouchWideScreen(benchmark::State& state) {
    eng::Scene* scene = freshScene();
    auto* root = eng::ui::Layout::create();
    root->setContentSize(eng::Size(960, 640));
    scene->addChild(root);
    for (int i = 0; i < state.range(0); ++i) {
        auto* b = eng::ui::Button::create();
        b->ignoreContentAdaptWithSize(false);
        b->setContentSize(eng::Size(40, 20));
        b->setPosition(eng::Vec2(20 + (i % 20) * 45.0f, 600 - (i / 20) * 24.0f));
        root->addChild(b);
    }
    eng::EventDispatcher* ed = eng::Director::getInstance()->getEventDispatcher();
    for (auto _ : state) benchmark::DoNotOptimize(ed->tapAt(eng::Vec2(5, 590)));
    state.counters["widgets"] = static_cast<double>(state.range(0));
    eng::Director::getInstance()->reset();
}
BENCHMARK(BM_TouchWideScreen)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
