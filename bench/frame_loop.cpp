// One frame of the main loop with N nodes, each running a move-and-fade sequence forever.

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"

namespace {

eng::Scene* startScene() { return benchsupport::startScene(1920, 1080, 960, 640); }

// The second half undoes the first, so after each 1 s cycle a node is back at its start with
// opacity 255 and does not drift, however many frames run.
eng::Action* moveAndFade() {
    return eng::RepeatForever::create(eng::Sequence::create(
        eng::Spawn::create(eng::MoveBy::create(0.5f, eng::Vec2(40, 20)), eng::FadeTo::create(0.5f, 64)),
        eng::Spawn::create(eng::MoveBy::create(0.5f, eng::Vec2(-40, -20)), eng::FadeTo::create(0.5f, 255))));
}

void BM_FrameLoop(benchmark::State& state) {
    eng::setLogLevel(eng::LogLevel::Warn);
    eng::Scene* scene = startScene();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        eng::Node* node = eng::Node::create();
        node->setPosition(static_cast<float>(i % 960), static_cast<float>(i % 640));
        scene->addChild(node);
        node->runAction(moveAndFade());
    }
    eng::Director* d = eng::Director::getInstance();
    // One frame outside the timed loop, so the first step of the new actions is not measured.
    d->mainLoop(1.0f / 60);
    for (auto _ : state) d->mainLoop(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["nodes"] = n;
    // Drops this run's scene; the benchmark library may call the function several times with
    // different iteration counts, and each call builds its nodes anew.
    d->reset();
}
BENCHMARK(BM_FrameLoop)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same with a one-shot sequence (move, then fade) restarted when it ends: actions come
// and go every second, as in the game's pop-ups and floating texts.
void BM_FrameLoopRestartingSequences(benchmark::State& state) {
    eng::setLogLevel(eng::LogLevel::Warn);
    eng::Scene* scene = startScene();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        eng::Node* node = eng::Node::create();
        scene->addChild(node);
        node->runAction(
            eng::Sequence::create(eng::MoveBy::create(0.5f, eng::Vec2(10, 0)), eng::FadeTo::create(0.5f, 0)));
    }
    eng::Director* d = eng::Director::getInstance();
    int frame = 0;
    for (auto _ : state) {
        // The sequence lasts 0.5 + 0.5 = 1 s, which is 60 frames of 1/60 s, so timed frames 60,
        // 120 and so on restart it. Creating the new actions is part of the measured time.
        if (++frame % 60 == 0) {
            for (eng::Node* node : scene->getChildren()) {
                // MoveBy is relative, so each restart carries the node 10 units further right; the
                // opacity is already 0 after the first fade, but the fade action still runs.
                node->runAction(
                    eng::Sequence::create(eng::MoveBy::create(0.5f, eng::Vec2(10, 0)), eng::FadeTo::create(0.5f, 0)));
            }
        }
        d->mainLoop(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * n);
    d->reset();
}
BENCHMARK(BM_FrameLoopRestartingSequences)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
