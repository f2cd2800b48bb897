// Configuration documents: the parse cache, the file table and the record reading rules.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "Core/ConfigDataCenter.h"
#include "Core/ConfigRecord.h"
#include "Core/JsonReader.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;

std::string fixtureRoot(const std::string& name) { return std::string(STABLEMATE_FIXTURES_DIR) + "/data/" + name; }

// Binary mode keeps the bytes as given, which the byte-order mark and NUL cases rely on. An
// existing file is replaced, and the stream closes on return, so the next open sees the whole
// text.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Both singletons are destroyed and the file table reset before and after each test, so a document
// cached by one test cannot answer an open in the next. Tests start on the json fixture folder;
// those that write files switch to a scratch folder.
class JsonReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ConfigDataCenter::destroyInstance();
        JsonReader::destroyInstance();
        eng::FileUtils::getInstance()->reset();
        eng::FileUtils::getInstance()->setAssetRoot(fixtureRoot("json"));
    }
    void TearDown() override {
        ConfigDataCenter::destroyInstance();
        JsonReader::destroyInstance();
        eng::FileUtils::getInstance()->reset();
        // Empty unless the test asked for a scratch root, so the fixture folder is not what gets
        // deleted.
        if (!_tmp.empty()) fs::remove_all(_tmp);
    }
    // A scratch asset root for files the test rewrites.
    fs::path scratchRoot() {
        // The process id keeps test programs running side by side out of each other's files. A
        // second call in the same test returns the same folder.
        if (_tmp.empty()) {
            _tmp = fs::temp_directory_path() / ("config_reader_test_" + std::to_string(::getpid()));
            fs::create_directories(_tmp / "config");
        }
        eng::FileUtils::getInstance()->setAssetRoot(_tmp.string());
        return _tmp;
    }
    fs::path _tmp;
};

// The file grows from one record to two between the opens. The same address and a size still at 1
// show that the second open was answered from the cache.
TEST_F(JsonReaderTest, SamePathGivesTheSameDocumentAndReadsTheFileOnce) {
    fs::path root = scratchRoot();
    writeFile(root / "config/T.json", "[{\"ID\": 1}]");
    JsonReader* reader = JsonReader::getInstance();
    const rapidjson::Document& first = reader->open("config/T.json");
    ASSERT_TRUE(first.IsArray());
    ASSERT_EQ(first.Size(), 1u);

    writeFile(root / "config/T.json", "[{\"ID\": 1}, {\"ID\": 2}]");
    const rapidjson::Document& second = reader->open("config/T.json");
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(second.Size(), 1u) << "the file must not be read again";
}

// Both texts name the same file to the file system, but the cache compares them as written: the
// doubled slash makes a second entry with a document of its own.
TEST_F(JsonReaderTest, PathsAreExactTexts) {
    JsonReader* reader = JsonReader::getInstance();
    const rapidjson::Document& a = reader->open("config/one.json");
    const rapidjson::Document& b = reader->open("config//one.json");
    EXPECT_NE(&a, &b);
    EXPECT_TRUE(reader->isCached("config/one.json"));
    EXPECT_TRUE(reader->isCached("config//one.json"));
}

// The result of purge tells whether there was something to drop: false before the first open, true
// once cached, false again right after. The size going from 0 to 1 shows that the open after the
// purge read the rewritten file.
TEST_F(JsonReaderTest, PurgeDropsOnlyCachedPathsAndTheNextOpenReadsAgain) {
    fs::path root = scratchRoot();
    writeFile(root / "config/T.json", "[]");
    JsonReader* reader = JsonReader::getInstance();
    EXPECT_FALSE(reader->purge("config/T.json"));  // never opened

    // Only the size is taken, so no reference to the document is held across the purge below.
    EXPECT_EQ(reader->open("config/T.json").Size(), 0u);
    writeFile(root / "config/T.json", "[{\"ID\": 5}]");
    EXPECT_TRUE(reader->purge("config/T.json"));
    EXPECT_FALSE(reader->isCached("config/T.json"));
    EXPECT_FALSE(reader->purge("config/T.json"));
    EXPECT_EQ(reader->open("config/T.json").Size(), 1u);

    reader->purgeAll();
    EXPECT_FALSE(reader->isCached("config/T.json"));
}

// A broken file also reads as an empty array, so the silent log is what tells a valid empty table
// from a failure.
TEST_F(JsonReaderTest, ValidEmptyArrayLogsNothing) {
    eng::ScopedLogCapture log;
    const rapidjson::Document& doc = JsonReader::getInstance()->open("config/valid_empty.json");
    ASSERT_TRUE(doc.IsArray());
    EXPECT_EQ(doc.Size(), 0u);
    EXPECT_EQ(log.errors(), 0u);
}

// Every broken or missing file reads as an empty array, with one error line naming the path,
// and the failure is cached like a success.
TEST_F(JsonReaderTest, BrokenOrMissingFilesGiveAnEmptyTableAndOneLogLine) {
    struct Case {
        const char* path;
        const char* why;
    };
    const Case cases[] = {
        {"config/trailing_comma.json", "not valid JSON"}, {"config/comment.json", "not valid JSON"},
        {"config/empty.json", "not valid JSON"},          {"config/garbage_after.json", "not valid JSON"},
        {"config/two_roots.json", "not valid JSON"},      {"config/missing.json", "not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case, so the count of one error line belongs to this path alone.
        eng::ScopedLogCapture log;
        const rapidjson::Document& doc = JsonReader::getInstance()->open(c.path);
        ASSERT_TRUE(doc.IsArray());
        EXPECT_EQ(doc.Size(), 0u);
        EXPECT_EQ(log.sink().count(eng::LogLevel::Error), 1u);
        EXPECT_TRUE(log.contains(c.path));
        EXPECT_TRUE(log.contains(c.why));

        // Emptied so that the count below covers only the second open.
        log.sink().clear();
        // The same address means the empty table itself was cached; the file was not tried again.
        EXPECT_EQ(&JsonReader::getInstance()->open(c.path), &doc);
        EXPECT_EQ(log.sink().count(eng::LogLevel::Warn), 0u) << "the cached failure is not reported again";
    }
}

// The limits every loader shares: a complete byte-order mark is read past; a broken mark, bytes
// after a NUL and nesting too deep for the parser give an empty table with the reason logged.
TEST_F(JsonReaderTest, MarkNulAndNestingFollowTheLoaderPolicy) {
    const std::string good = "[{\"ID\":7,\"ItemKey\":\"a\"}]";
    // A null why marks text that must load without an error. The second text has two of the mark's
    // three bytes. The NUL case passes its length, 8 for the NUL and seven letters, since a string
    // made from the bare literal would stop at the NUL and add nothing. The last is 112640 opening
    // brackets.
    struct Case {
        std::string text;
        size_t records;
        const char* why;
    } cases[] = {
        {"\xEF\xBB\xBF" + good, 1, nullptr},
        {"\xEF\xBB" + good, 0, "byte-order mark"},
        {good + std::string("\0garbage", 8), 0, "NUL"},
        {std::string(110 * 1024, '['), 0, "nested deeper"},
    };
    fs::path root = scratchRoot();
    int n = 0;
    for (const Case& c : cases) {
        // Every case gets a file name of its own, case1 to case4, so the cache cannot answer with
        // an earlier case's document.
        const std::string path = "config/case" + std::to_string(++n) + ".json";
        SCOPED_TRACE(path);
        writeFile(root / path, c.text);
        eng::ScopedLogCapture log;
        const rapidjson::Document& doc = JsonReader::getInstance()->open(path);
        ASSERT_TRUE(doc.IsArray());
        EXPECT_EQ(doc.Size(), c.records);
        if (!c.why) {
            EXPECT_EQ(log.errors(), 0u);
            continue;
        }
        EXPECT_EQ(log.sink().count(eng::LogLevel::Error), 1u);
        EXPECT_TRUE(log.contains(path));
        EXPECT_TRUE(log.contains(c.why));
    }
}

TEST_F(JsonReaderTest, ConfigAccessorsOpenTheirFilesThroughTheCache) {
    using Accessor = const rapidjson::Document& (ConfigDataCenter::*)() const;
    using Purge = void (ConfigDataCenter::*)();
    // Ties an accessor to its purge and to the exact path both must use. Since the cache compares
    // paths as texts, the case of letters counts too, as in messageBox.json. An accessor without a
    // row here is not checked by this test.
    struct Row {
        Accessor get;
        Purge purge;
        const char* path;
    };
    const Row rows[] = {
        {&ConfigDataCenter::item, &ConfigDataCenter::purgeItem, "config/Item.json"},
        {&ConfigDataCenter::horse, &ConfigDataCenter::purgeHorse, "config/Horse.json"},
        {&ConfigDataCenter::equip, &ConfigDataCenter::purgeEquip, "config/Equip.json"},
        {&ConfigDataCenter::food, &ConfigDataCenter::purgeFood, "config/Food.json"},
        {&ConfigDataCenter::map, &ConfigDataCenter::purgeMap, "config/Map.json"},
        {&ConfigDataCenter::obstacle, &ConfigDataCenter::purgeObstacle, "config/Obstacle.json"},
        {&ConfigDataCenter::roleLv, &ConfigDataCenter::purgeRoleLv, "config/RoleLV.json"},
        {&ConfigDataCenter::dirtyConfig, &ConfigDataCenter::purgeDirtyConfig, "config/DirtyConfig.json"},
        {&ConfigDataCenter::mapObjectConfig, &ConfigDataCenter::purgeMapObjectConfig, "config/MapObjectConfig.json"},
        {&ConfigDataCenter::guide, &ConfigDataCenter::purgeGuide, "config/Guide.json"},
        {&ConfigDataCenter::mapTrack, &ConfigDataCenter::purgeMapTrack, "config/MapTrack.json"},
        {&ConfigDataCenter::loginReward, &ConfigDataCenter::purgeLoginReward, "config/LoginReward.json"},
        {&ConfigDataCenter::videoReward, &ConfigDataCenter::purgeVideoReward, "config/VideoReward.json"},
        {&ConfigDataCenter::guideStep, &ConfigDataCenter::purgeGuideStep, "config/GuideStep.json"},
        {&ConfigDataCenter::message, &ConfigDataCenter::purgeMessage, "config/Message.json"},
        {&ConfigDataCenter::sound, &ConfigDataCenter::purgeSound, "config/Sound.json"},
        {&ConfigDataCenter::animation, &ConfigDataCenter::purgeAnimation, "config/Ani.json"},
        {&ConfigDataCenter::gather, &ConfigDataCenter::purgeGather, "config/Gather.json"},
        {&ConfigDataCenter::messageBox, &ConfigDataCenter::purgeMessageBox, "config/messageBox.json"},
        {&ConfigDataCenter::roles, &ConfigDataCenter::purgeRoles, "config/Role.json"},
        {&ConfigDataCenter::module, &ConfigDataCenter::purgeModule, "config/Module.json"},
        {&ConfigDataCenter::dailyTask, &ConfigDataCenter::purgeDailyTask, "config/DailyTask.json"},
        {&ConfigDataCenter::window, &ConfigDataCenter::purgeWindow, "config/Window.json"},
        {&ConfigDataCenter::toy, &ConfigDataCenter::purgeToyPatch, "config/Toy.json"},
        {&ConfigDataCenter::sceneDialog, &ConfigDataCenter::purgeSceneDialog, "config/SceneDialog.json"},
    };
    eng::ScopedLogCapture quiet;  // these files are missing under this root
    ConfigDataCenter* config = ConfigDataCenter::getInstance();
    JsonReader* reader = JsonReader::getInstance();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        const rapidjson::Document& doc = (config->*r.get)();
        // The accessor runs first, so an equal address means it cached its document under exactly
        // this path. This works without the files, because a missing one is cached as an empty
        // table.
        EXPECT_EQ(&doc, &reader->open(r.path));
        (config->*r.purge)();
        // Fails if the purge drops another path than the accessor opened. The document reference
        // is not used after the purge.
        EXPECT_FALSE(reader->isCached(r.path));
    }
}

// ---- record reading rules ----

class ConfigRecordTest : public ::testing::Test {
protected:
    // Parses one object; the document lives as long as the fixture.
    ConfigRecord parse(const std::string& json) {
        // Each document sits behind its own pointer, so it stays at one address when the vector
        // grows and earlier records can still be read.
        _docs.emplace_back(new rapidjson::Document());
        _docs.back()->Parse(json.c_str());
        EXPECT_FALSE(_docs.back()->HasParseError()) << json;
        // The path and the index 4 are only labels here; the tests look for them in the log lines
        // as "config/Test.json record 4".
        return ConfigRecord(*_docs.back(), "config/Test.json", 4);
    }
    std::vector<std::unique_ptr<rapidjson::Document>> _docs;
};

// JSON text may repeat a key and the parser keeps both members, so the record's lookup decides: 1
// and "first", not the later values.
TEST_F(ConfigRecordTest, FirstOccurrenceOfARepeatedKeyCounts) {
    ConfigRecord r = parse(R"({"ID": 1, "Name": "first", "ID": 2, "Name": "second"})");
    EXPECT_EQ(r.getInt("ID"), 1);
    EXPECT_EQ(r.getText("Name"), "first");
}

// Neither the lower-case key nor the one with a trailing space matches "ID", so the result is 0
// rather than 7 or 8.
TEST_F(ConfigRecordTest, KeysAreExactAndCaseSensitive) {
    ConfigRecord r = parse(R"({"id": 7, "ID ": 8, "Name": "x"})");
    eng::ScopedLogCapture log;
    EXPECT_EQ(r.getInt("ID"), 0);
    EXPECT_EQ(log.errors(), 0u) << "a missing integer key is silent";
}

TEST_F(ConfigRecordTest, IntegerKeyOfAnotherKindReadsZeroWithOneWarning) {
    // Digits in quotes, a fraction, numbers beyond 32 bits on both sides, and the other JSON
    // kinds. None is converted, cut or wrapped: 1.5 reads as 0, not 1, and 3000000000 reads as 0
    // as well.
    const char* const values[] = {"\"5\"", "1.5", "3000000000", "-3000000000", "true", "null", "[1]", "{\"a\": 1}"};
    for (const char* v : values) {
        SCOPED_TRACE(v);
        ConfigRecord r = parse(std::string("{\"Price\": ") + v + "}");
        // Opened anew for each value, so exactly one line per bad read is checked.
        eng::ScopedLogCapture log;
        EXPECT_EQ(r.getInt("Price"), 0);
        EXPECT_EQ(log.errors(), 1u);
        EXPECT_TRUE(log.contains("config/Test.json record 4 key \"Price\""));
    }
    // The two ends of the 32-bit range are still valid integers and must come through unchanged.
    ConfigRecord edges = parse(R"({"Min": -2147483648, "Max": 2147483647})");
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would give a
    // wider type.
    EXPECT_EQ(edges.getInt("Min"), -2147483647 - 1);
    EXPECT_EQ(edges.getInt("Max"), 2147483647);
}

TEST_F(ConfigRecordTest, TextKeysAreRequiredStringsAndNullOnlyEmptiesWhereAsked) {
    // The icon holds the four-letter text "null", not the JSON null. getText returns it as it is;
    // getNullableText turns it into an empty text and leaves other texts alone.
    ConfigRecord r = parse(R"({"Icon": "null", "Name": "Daisy", "Count": 3})");
    eng::ScopedLogCapture log;
    EXPECT_EQ(r.getText("Icon"), "null");
    EXPECT_EQ(r.getNullableText("Icon"), "");
    EXPECT_EQ(r.getNullableText("Name"), "Daisy");
    EXPECT_EQ(log.errors(), 0u);

    // Unlike a missing integer key, a missing text is logged. The capture runs through the whole
    // test, so the total of 2 is this line and the wrong kind below.
    EXPECT_EQ(r.getText("Missing"), "");
    EXPECT_TRUE(log.contains("config/Test.json record 4 key \"Missing\": missing"));
    EXPECT_EQ(r.getText("Count"), "");
    EXPECT_TRUE(log.contains("key \"Count\": holds an integer, text expected"));
    EXPECT_EQ(log.errors(), 2u);
}

TEST_F(ConfigRecordTest, FlagsFractionsAndLists) {
    struct FlagCase {
        const char* json;
        bool expected;
    };
    // A flag is set only by a number above zero: 5 counts as true, -1 as false. A missing key is
    // false as well.
    for (FlagCase c : {FlagCase{"1", true}, FlagCase{"5", true}, FlagCase{"0", false}, FlagCase{"-1", false}}) {
        EXPECT_EQ(parse(std::string("{\"F\": ") + c.json + "}").getFlag("F"), c.expected) << c.json;
    }
    EXPECT_FALSE(parse("{}").getFlag("F"));

    ConfigRecord r = parse(R"({"Scale": 85, "Delay": 150, "Zero": 0})");
    // The stored integer is divided by 100, so 85 gives 0.85 and 150 gives 1.5. A missing key
    // gives 0.
    EXPECT_FLOAT_EQ(r.getHundredths("Scale"), 0.85f);
    EXPECT_FLOAT_EQ(r.getHundredths("Delay"), 1.5f);
    EXPECT_FLOAT_EQ(r.getHundredths("Zero"), 0.f);
    EXPECT_FLOAT_EQ(r.getHundredths("Absent"), 0.f);

    // Lists are stored as text in braces. Order, repeats and signs are kept, as {3,10,-2} and
    // {2,2,5} show, while "{}", "null" and an empty text all give an empty list.
    ConfigRecord lists = parse(R"({"A": "{3,10,-2}", "B": "{2,2,5}", "E": "{}", "N": "null", "S": "", "T": "{a,b}"})");
    EXPECT_EQ(lists.getIntList("A"), (std::vector<int>{3, 10, -2}));
    EXPECT_EQ(lists.getIntList("B"), (std::vector<int>{2, 2, 5}));
    EXPECT_TRUE(lists.getIntList("E").empty());
    EXPECT_TRUE(lists.getIntList("N").empty());
    EXPECT_TRUE(lists.getIntList("S").empty());
    EXPECT_EQ(lists.getTextList("T"), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ConfigRecordTest, WalkingATableSkipsWhatIsNotARecord) {
    rapidjson::Document doc;
    // Two records among three other values, one of them last, so skipping is tried in the middle
    // and at the end.
    doc.Parse(R"([{"ID": 1}, 7, "x", {"ID": 4}, null])");
    std::vector<int> ids, indexes;
    eng::ScopedLogCapture log;
    forEachConfigRecord(doc, "config/T.json", [&](const ConfigRecord& r) {
        ids.push_back(r.getInt("ID"));
        indexes.push_back(r.index());
    });
    EXPECT_EQ(ids, (std::vector<int>{1, 4}));
    // The index is the position in the array, not a count of records: the second record is at 3
    // because the skipped 7 and "x" take 1 and 2. Log lines can thus be matched to the file.
    EXPECT_EQ(indexes, (std::vector<int>{0, 3}));
    // One line for each skipped element, at 1, 2 and 4.
    EXPECT_EQ(log.errors(), 3u);
    EXPECT_TRUE(log.contains("config/T.json record 1: not an object"));
    EXPECT_TRUE(log.contains("config/T.json record 4: not an object"));

    rapidjson::Document object;
    object.Parse(R"({"ID": 1})");
    // Drops the lines of the first walk, so the check at the end sees only the second.
    log.sink().clear();
    int calls = 0;
    forEachConfigRecord(object, "config/O.json", [&](const ConfigRecord&) { ++calls; });
    // A lone object is not taken as a table of one record; the callback does not run.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.contains("config/O.json: the root is not an array"));
}

}  // namespace
