// One race frame: the per-frame update (scrolling, spawning, despawning, HUD) plus a collision
// pass, on track 1 of the sample data at full speed, over ten minutes of racing. Only those two
// calls are timed; the rest of the engine's frame (actions, the horse's animation, particles)
// runs untimed between them. Reports the mean, the 99th percentile and the worst frame.
//
// The obstacles are made harmless (no fall, no slow-down) so the horse keeps its speed; they are
// still tested and hit. The clock is set far beyond the run, so the race never ends.
//
// On the development machine (shared, so wall times are noisy; instructions counted with
// callgrind over tick and check): before the horse's block rectangles were worked out once a
// pass and parsed particle files were kept by path, mean about 5.4 us, p99 about 56 us,
// 1,421 M instructions; with the rectangles alone 1,056 M; with both, mean 2.5 to 2.9 us,
// p99 20 to 25 us, 698 M.

#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "AppDelegate.h"
#include "Entity/ItemList.h"
#include "Entity/MapTrack.h"
#include "Entity/ObstacleItem.h"
#include "GUI/Race/RaceGameLayer.h"
#include "bench/BenchSupport.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/platform/FileUtils.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kFrames = 60 * 60 * 10;  // ten minutes
constexpr int kTrack = 1;

void BM_RaceFrame(benchmark::State& state) {
    eng::setLogLevel(eng::LogLevel::Error);
    eng::Scene* scene = benchsupport::startScene(1920, 1080, 1920.f / 1080 * 640, 640);
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->reset();
    files->setAssetRoot(STABLEMATE_ASSETS_DIR);
    files->setSearchPaths({"res/Minigames", "res"});
    eng::UserDefault::getInstance()->openInMemory();
    GameApplication::writeFirstRunDefaults();

    ItemList* items = ItemList::getInstance();
    for (ObstacleItem* obstacle : items->getObstacleList()) obstacle->setEffect(2);
    items->getTrackByID(kTrack)->setLevelTime(1000000);

    RaceGameLayer* race = RaceGameLayer::create(kTrack);
    if (!race) {
        state.SkipWithError("the race on track 1 cannot be built from the sample data");
        return;
    }
    scene->addChild(race);
    eng::Director* director = eng::Director::getInstance();
    director->mainLoop(kStep);
    race->startGame();
    // Timed by hand below; the scheduled ones would run them a second time.
    race->unschedule("tick");
    race->unschedule("check");
    for (int i = 0; i < 300; ++i) {  // the start ramp: 3 s to full speed
        race->tick(kStep);
        race->check(kStep);
        director->mainLoop(kStep);
    }

    std::vector<double> times;
    times.reserve(kFrames);
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        race->tick(kStep);
        race->check(kStep);
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - begin).count();
        state.SetIterationTime(seconds);
        times.push_back(seconds);
        director->mainLoop(kStep);
    }
    // The worst frame alone is at the mercy of the machine's other work; the 99th percentile
    // says whether spikes are the race's own.
    std::sort(times.begin(), times.end());
    double total = 0;
    for (double t : times) total += t;
    state.counters["mean_us"] = total / static_cast<double>(times.size()) * 1e6;
    state.counters["p99_us"] = times[times.size() * 99 / 100] * 1e6;
    state.counters["worst_us"] = times.back() * 1e6;
    state.counters["metres"] = race->getMetres();
    state.counters["coins"] = race->getCoinCount();
    state.counters["live_objects"] = static_cast<double>(race->getCoinList().size() + race->getObstacleList().size());
    director->reset();
}
BENCHMARK(BM_RaceFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
