// Loading every sample configuration table into its records, beside parsing the same bytes
// with rapidjson alone. The ratio of the two is the cost of the record layer (file lookup,
// reading, key matching, conversions and allocation of the records).

#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include "Core/ConfigDataCenter.h"
#include "Core/ConfigRecord.h"
#include "Core/JsonReader.h"
#include "Entity/GuideItem.h"
#include "Entity/ItemList.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

const char* const kTables[] = {
    ConfigDataCenter::kItemPath,        ConfigDataCenter::kHorsePath,       ConfigDataCenter::kEquipPath,
    ConfigDataCenter::kFoodPath,        ConfigDataCenter::kMapPath,         ConfigDataCenter::kObstaclePath,
    ConfigDataCenter::kRoleLvPath,      ConfigDataCenter::kDirtyConfigPath, ConfigDataCenter::kMapObjectConfigPath,
    ConfigDataCenter::kGuidePath,       ConfigDataCenter::kMapTrackPath,    ConfigDataCenter::kLoginRewardPath,
    ConfigDataCenter::kVideoRewardPath, ConfigDataCenter::kGuideStepPath,
};

void setUp() {
    eng::setLogLevel(eng::LogLevel::Warn);
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->reset();
    files->setAssetRoot(STABLEMATE_ASSETS_DIR);
    files->setSearchPaths({"res/Minigames", "res"});
}

void dropAll() {
    ItemList::destroyInstance();
    ConfigDataCenter::destroyInstance();
    JsonReader::destroyInstance();
}

// Everything the game does on first use: find, read and parse each file once, build every
// record of the registry and the tutorial steps.
void BM_LoadTablesIntoRecords(benchmark::State& state) {
    setUp();
    size_t records = 0;
    for (auto _ : state) {
        dropAll();
        ItemList* list = ItemList::getInstance();
        std::vector<GuideStep*> steps;
        forEachConfigRecord(ConfigDataCenter::getInstance()->guideStep(), ConfigDataCenter::kGuideStepPath,
                            [&](const ConfigRecord& r) { steps.push_back(new GuideStep(r)); });
        records = list->getLvList().size() + list->getTracks().size() + steps.size();
        benchmark::DoNotOptimize(list);
        for (GuideStep* s : steps) delete s;
    }
    dropAll();
    state.counters["some_records"] = static_cast<double>(records);
}
BENCHMARK(BM_LoadTablesIntoRecords)->Unit(benchmark::kMicrosecond);

// The same bytes, already in memory, parsed into documents and nothing more.
void BM_ParseSameBytesOnly(benchmark::State& state) {
    setUp();
    std::vector<std::string> texts;
    size_t bytes = 0;
    for (const char* path : kTables) {
        texts.push_back(eng::FileUtils::getInstance()->getStringFromFile(path));
        bytes += texts.back().size();
    }
    for (auto _ : state) {
        for (const std::string& text : texts) {
            rapidjson::Document doc;
            doc.Parse(text.data(), text.size());
            benchmark::DoNotOptimize(doc.IsArray());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ParseSameBytesOnly)->Unit(benchmark::kMicrosecond);

// Reading through the file utilities and parsing, without records: separates file access from
// the record layer.
void BM_ReadAndParseOnly(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        for (const char* path : kTables) {
            std::string text = eng::FileUtils::getInstance()->getStringFromFile(path);
            rapidjson::Document doc;
            doc.Parse(text.data(), text.size());
            benchmark::DoNotOptimize(doc.IsArray());
        }
    }
}
BENCHMARK(BM_ReadAndParseOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
