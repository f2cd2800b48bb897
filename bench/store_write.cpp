// One key-value store write on a file store: what each set costs the game thread.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/base/UserDefault.h"

namespace {

// The process id keeps simultaneous runs apart, and clearing the directory first means no keys
// survive from an earlier run.
std::string freshStorePath() {
    auto dir = std::filesystem::temp_directory_path() / ("store_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return (dir / "save.db").string();
}

void BM_StoreSetInteger(benchmark::State& state) {
    const std::string path = freshStorePath();
    eng::UserDefault* store = eng::UserDefault::getInstance();
    if (!store->openFile(path)) {
        state.SkipWithError("cannot open the store file");
        return;
    }
    // A handful of keys, rewritten in turn, as the game does with its counters.
    const std::string keys[] = {"coins", "hay", "level", "xp", "lastLogin", "horse_0_hunger"};
    int i = 0;
    for (auto _ : state) {
        // The counter is both key index and value, so a key gets a new value at each turn: "coins"
        // is set to 0, then 6, then 12.
        store->setIntegerForKey(keys[i % 6], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    // The store is a shared instance that outlives this function, so it is moved to memory before
    // the directory holding its file is deleted.
    store->openInMemory();
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_StoreSetInteger);

void BM_StoreGetInteger(benchmark::State& state) {
    const std::string path = freshStorePath();
    eng::UserDefault* store = eng::UserDefault::getInstance();
    if (!store->openFile(path)) {
        state.SkipWithError("cannot open the store file");
        return;
    }
    // Written once before the loop, so the timed reads look up a key that is present.
    store->setIntegerForKey("coins", 42);
    for (auto _ : state) benchmark::DoNotOptimize(store->getIntegerForKey("coins"));
    store->openInMemory();
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_StoreGetInteger);

}  // namespace
