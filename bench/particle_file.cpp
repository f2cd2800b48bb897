// Making the race's coin sparkle, the one-shot particle system every coin pickup adds: the
// system made from "effect/effect_jinbi_2.plist" in the sample assets and added to a running
// scene. ParseEveryTime forgets the parsed file before each one, as every pickup read and
// parsed it before parsed files were kept by path; Shared is the game's path now.
//
// Per sparkle on the development machine (loaded, so figures vary): the code before, which
// parsed every time, about 40 us (39 to 46); ParseEveryTime 33 to 52 us; Shared 0.8 to 1.6 us.

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"

namespace {

constexpr const char* kSparkle = "effect/effect_jinbi_2.plist";

void makeSparkles(benchmark::State& state, bool parseEveryTime) {
    eng::setLogLevel(eng::LogLevel::Error);
    eng::Scene* scene = benchsupport::startScene(1920, 1080, 1920.f / 1080 * 640, 640);
    benchsupport::useSampleAssets();
    for (auto _ : state) {
        if (parseEveryTime) eng::ParticleSystem::purgeCache();
        eng::ParticleSystem* sparkle = eng::ParticleSystem::create(kSparkle);
        if (!sparkle) {
            state.SkipWithError("no coin sparkle in the sample assets");
            break;
        }
        sparkle->setAutoRemoveOnFinish(true);
        scene->addChild(sparkle, 99);
        sparkle->removeFromParentAndCleanup(true);
        eng::AutoreleasePool::getInstance()->clear();
    }
    eng::Director::getInstance()->reset();
}

void BM_CoinSparkle_ParseEveryTime(benchmark::State& state) { makeSparkles(state, true); }
void BM_CoinSparkle_Shared(benchmark::State& state) { makeSparkles(state, false); }

BENCHMARK(BM_CoinSparkle_ParseEveryTime)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoinSparkle_Shared)->Unit(benchmark::kMicrosecond);

}  // namespace
