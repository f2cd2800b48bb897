// Loading a layout of 500 widgets: parse + build from text, build from the parsed-file cache,
// and cloning the whole tree.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/2d/TextureCache.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/UI.h"

namespace {

// 60 groups of 5 widgets and a list of 40 rows of 5: 500 widgets under the root.
std::string makeLayout() {
    std::string s = "{ \"root\": { \"name\": \"Root\", \"size\": [960, 640], \"children\": [\n";
    char buf[1024];
    for (int g = 0; g < 60; ++g) {
        // Panels form a grid of 10 columns and 6 rows: g = 27 gives x = 7 * 96 = 672 and y = 2 *
        // 100 = 200. Every group ends with a comma, which is valid JSON only because the list
        // follows as the last child.
        std::snprintf(
            buf, sizeof buf,
            "{ \"name\": \"Panel_%d\", \"position\": [%d, %d], \"size\": [100, 60], \"children\": [\n"
            "  { \"type\": \"ImageView\", \"name\": \"Img_%d\", \"image\": \"icon.png\", \"position\": [20, 30] },\n"
            "  { \"type\": \"Text\", \"name\": \"Text_%d\", \"text\": \"Lv %d\", \"fontSize\": 24, \"outline\": true "
            "},\n"
            "  { \"type\": \"Button\", \"name\": \"Btn_%d\", \"normal\": \"icon.png\", \"title\": \"OK\" },\n"
            "  { \"type\": \"LoadingBar\", \"name\": \"Bar_%d\", \"image\": \"icon.png\", \"percent\": 50 } ] },\n",
            g, (g % 10) * 96, (g / 10) * 100, g, g, g, g, g);
        s += buf;
    }
    s += "{ \"type\": \"ListView\", \"name\": \"ListView_1\", \"size\": [300, 600], \"itemsMargin\": 4, \"children\": "
         "[\n";
    for (int r = 0; r < 40; ++r) {
        // Here the comma leads, and row 0 has none, so the last row leaves no trailing comma
        // before the closing bracket.
        std::snprintf(
            buf, sizeof buf,
            "%s{ \"name\": \"Row_%d\", \"size\": [300, 120], \"children\": [\n"
            "  { \"type\": \"ImageView\", \"name\": \"Img_Icon\", \"image\": \"icon.png\", \"touch\": true },\n"
            "  { \"type\": \"Text\", \"name\": \"Text_Unlock_Lv\", \"text\": \"Lv 3\", \"outline\": true },\n"
            "  { \"type\": \"Text\", \"name\": \"Text_Number\", \"text\": \"X0\" },\n"
            "  { \"type\": \"ImageView\", \"name\": \"Img_RedDot\", \"image\": \"icon.png\", \"visible\": false } ] "
            "}\n",
            r ? "," : "", r);
        s += buf;
    }
    // Closes the list's children and the list, then the root's children, the root and the
    // document.
    s += "] } ] } }\n";
    return s;
}

// Puts the layout and its one image into a temporary directory and makes that the asset root, so
// the benchmarks can load the same tree from text or from a file.
struct Setup {
    std::string dir;
    std::string json;
    Setup() {
        eng::setLogLevel(eng::LogLevel::Error);
        dir = (std::filesystem::temp_directory_path() / "stablemate_bench_layout").string();
        std::filesystem::create_directories(dir + "/ui");
        // The copy gets the name the layout text uses for every image. The directory outlives the
        // process, so a later run has to overwrite what it finds.
        std::filesystem::copy_file(std::string(STABLEMATE_FIXTURES_DIR) + "/layout/imgs/icon_40x30.png",
                                   dir + "/icon.png", std::filesystem::copy_options::overwrite_existing);
        json = makeLayout();
        // The stream is a temporary that ends with this statement, so the file is flushed and
        // closed before a benchmark reads it.
        std::ofstream(dir + "/ui/UI_Bench.csb", std::ios::trunc) << json;
        eng::FileUtils::getInstance()->setAssetRoot(dir);
    }
};

Setup& setup() {
    // Built on the first call and kept for the whole process, so the files are written once,
    // whichever benchmark runs first.
    static Setup s;
    return s;
}

size_t countWidgets(eng::Node* n) {
    size_t c = dynamic_cast<eng::ui::Widget*>(n) ? 1 : 0;
    for (eng::Node* k : n->getChildren()) c += countWidgets(k);
    return c;
}

void BM_LayoutParseAndBuild(benchmark::State& state) {
    Setup& s = setup();
    size_t widgets = 0;
    for (auto _ : state) {
        eng::Node* root = eng::LayoutReader::createNodeFromString(s.json, "bench");
        benchmark::DoNotOptimize(root);
        // Counted in the first iteration only, so the walk over the tree adds little to the mean.
        if (!widgets) widgets = countWidgets(root);
        // Nothing here retains the root, so clearing the pool frees the tree in every iteration.
        // Trees do not pile up, and the time to destroy one is part of the result.
        eng::AutoreleasePool::getInstance()->clear();
    }
    state.counters["widgets"] = static_cast<double>(widgets);
}
BENCHMARK(BM_LayoutParseAndBuild)->Unit(benchmark::kMicrosecond);

void BM_LayoutBuildFromCachedFile(benchmark::State& state) {
    setup();
    // This call stays outside the loop so that the timed ones find the parsed file in the cache
    // and measure building alone.
    eng::LayoutReader::createNode("ui/UI_Bench.csb");  // parsed and cached once
    for (auto _ : state) {
        eng::Node* root = eng::LayoutReader::createNode("ui/UI_Bench.csb");
        benchmark::DoNotOptimize(root);
        eng::AutoreleasePool::getInstance()->clear();
    }
}
BENCHMARK(BM_LayoutBuildFromCachedFile)->Unit(benchmark::kMicrosecond);

void BM_CloneWholeLayout(benchmark::State& state) {
    setup();
    // The model needs a reference of its own: the loop clears the autorelease pool each time, and
    // without it the first clear would free the tree the next clone reads.
    eng::RefPtr<eng::ui::Widget> model(eng::LayoutReader::createWidget("ui/UI_Bench.csb"));
    for (auto _ : state) {
        eng::ui::Widget* copy = model->clone();
        benchmark::DoNotOptimize(copy);
        eng::AutoreleasePool::getInstance()->clear();
    }
}
BENCHMARK(BM_CloneWholeLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
