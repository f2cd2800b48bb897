// One hour of simulated play with the monkey, from the prepared saves: resident memory once
// warm (after ten minutes) and at the end. scripts/soak.sh holds the end within 10 % of the
// warm figure.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Host.h"
#include "engine/base/Director.h"

namespace {

// Sixty frames a second for sixty seconds, so 3600; the ten-minute mark is frame 36000 and the
// hour ends at frame 216000.
constexpr long kFramesPerMinute = 60 * 60;

// The second number in statm is the resident size in pages, hence the page-size factor: 25600
// pages of 4096 bytes give 102400 KiB. An unreadable file gives 0.
double residentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

void BM_MonkeyHour(benchmark::State& state) {
    char dir[] = "/tmp/stablemate-bench-XXXXXX";
    const std::string saves = std::string(STABLEMATE_FIXTURES_DIR) + "/../host/saves/";
    double warm = 0, end = 0;
    for (auto _ : state) {
        host::HostOptions o;
        o.assetsDir = STABLEMATE_ASSETS_DIR;
        o.saveFile = std::string(mkdtemp(dir) ? dir : "/tmp") + "/save.db";
        o.logLevel = "error";
        o.seed = 1;
        o.date = 1718000000;
        o.presets = {saves + "tutorial-done.save", saves + "rich.save", saves + "race-ready.save"};
        o.monkey = 1000000000;  // more than an hour holds
        host::Host h;
        std::string error;
        if (!h.start(o, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        while (h.framesRun() < 10 * kFramesPerMinute && !h.failed()) h.step();
        // framesRun() counts from the start, so the second loop adds fifty minutes, not sixty.
        warm = residentKiB();
        while (h.framesRun() < 60 * kFramesPerMinute && !h.failed()) h.step();
        end = residentKiB();
        if (h.failed()) state.SkipWithError("the monkey stopped on a failure");
    }
    // The host is local to the loop body, so it is already destroyed when the director is reset.
    eng::Director::getInstance()->reset();
    std::system((std::string("rm -rf ") + dir).c_str());
    state.counters["rss_warm_kib"] = warm;
    state.counters["rss_end_kib"] = end;
    // If the host never started, warm is still 0 and the growth is reported as 0 instead of
    // dividing by it.
    state.counters["growth_pct"] = warm > 0 ? (end - warm) * 100.0 / warm : 0;
}
// One iteration is the whole hour, and mkdtemp overwrites the X's in dir, so the template serves
// only once.
BENCHMARK(BM_MonkeyHour)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
