// Creating, attaching, scheduling and removing nodes, as screens and race objects come and go.

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"

namespace {

eng::Scene* startScene() { return benchsupport::startScene(960, 640); }

// Per iteration: N nodes created, added to the running scene (entering), removed with cleanup,
// and the frame that frees them.
void BM_NodeChurn(benchmark::State& state) {
    eng::setLogLevel(eng::LogLevel::Warn);
    eng::Scene* scene = startScene();
    eng::Director* d = eng::Director::getInstance();
    const int n = static_cast<int>(state.range(0));
    std::vector<eng::Node*> nodes(n);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            nodes[i] = eng::Node::create();
            scene->addChild(nodes[i], i % 7);
        }
        for (int i = 0; i < n; ++i) nodes[i]->removeFromParent();
        d->mainLoop(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * n);
    d->reset();
}
BENCHMARK(BM_NodeChurn)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same, each node with a keyed timer and a child, removed all at once.
void BM_NodeChurnScheduledSubtrees(benchmark::State& state) {
    eng::setLogLevel(eng::LogLevel::Warn);
    eng::Scene* scene = startScene();
    eng::Director* d = eng::Director::getInstance();
    const int n = static_cast<int>(state.range(0));
    eng::Node* holder = eng::Node::create();
    scene->addChild(holder);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            eng::Node* node = eng::Node::create();
            node->addChild(eng::Node::create());
            holder->addChild(node);
            node->scheduleOnce([](float) {}, 0.5f, "later");
        }
        d->mainLoop(1.0f / 60);
        holder->removeAllChildren();
        d->mainLoop(1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * n);
    d->reset();
}
BENCHMARK(BM_NodeChurnScheduledSubtrees)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
