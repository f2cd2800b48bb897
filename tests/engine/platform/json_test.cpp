// The one JSON parse of every loader: byte-order mark, NUL bytes and nesting, and the checked
// reads. The three engine loaders are driven with the same hostile texts.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/Json.h"
#include "engine/platform/TextData.h"
#include "engine/spine/SkeletonData.h"
#include "support/EngineTestSupport.h"

namespace {

namespace fs = std::filesystem;
using eng::ScopedLogCapture;

// The three bytes of the UTF-8 byte-order mark, which is why a marked text is expected to start at
// 3.
const std::string kBom = "\xEF\xBB\xBF";

// Gives depth opening brackets and as many closing ones, so nested(2) is "[[]]". The result is
// well-formed for a depth of 1 or more, which leaves its depth as the only ground for refusal.
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(TextData, ACompleteMarkIsSkippedABrokenOneRefused) {
    struct Case {
        std::string data;
        bool ok;
        size_t start;
    } cases[] = {
        {"", true, 0},
        {"[]", true, 0},
        {kBom + "[]", true, 3},
        {kBom, true, 3},
        {"\xEF", false, 0},
        {"\xEF\xBB", false, 0},
        {"\xEF\xBB{}", false, 0},
        {"\xEF{}", false, 0},
        {"\xEF\xBC\xA1.png", true, 0},  // a fullwidth letter, not a mark
        {"\xEF\xBB\x80", true, 0},      // another character of the same block
    };
    for (const Case& c : cases) {
        // No case expects 99, so a success that left start unwritten would be noticed. After a
        // refusal the value is not looked at.
        size_t start = 99;
        EXPECT_EQ(eng::textStart(c.data, &start), c.ok) << c.data;
        if (c.ok) {
            EXPECT_EQ(start, c.start) << c.data;
        }
    }
}

TEST(JsonParse, LimitsAndTheirReasons) {
    // Texts containing a NUL are built with an explicit length, because a string made from a plain
    // literal would stop at the NUL and lose what the case is about.
    struct Case {
        std::string text;
        bool ok;
        // Matched as a part of the message, so an empty reason accepts any wording.
        const char* reason;
        // Byte position of the failure, counted from the start of the text with the mark included:
        // in kBom + "[]\0" the NUL is at 3 + 2 = 5. With a limit of 64, the first bracket too many
        // is the 65th, at offset 64. Zero means the offset is not checked.
        size_t offset;
    } cases[] = {
        {R"([{"ID":7}])", true, "", 0},
        {kBom + R"([{"ID":7}])", true, "", 0},
        {"\xEF\xBB[]", false, "byte-order mark", 0},
        {std::string("[{\"ID\":7}]\0garbage", 18), false, "NUL", 10},
        {kBom + std::string("[]\0", 3), false, "NUL", 5},
        {std::string("[\"a\0b\"]", 7), false, "", 0},
        {nested(eng::json::kMaxDepth), true, "", 0},
        {nested(eng::json::kMaxDepth + 1), false, "nested deeper than 64", eng::json::kMaxDepth},
        {std::string(110 * 1024, '['), false, "nested deeper", eng::json::kMaxDepth},
        {nested(100000), false, "nested deeper", eng::json::kMaxDepth},
        {"[1,]", false, "", 3},
    };
    for (const Case& c : cases) {
        // Some texts are over 100,000 bytes long, so the trace shows only their beginning.
        SCOPED_TRACE(c.text.substr(0, 40));
        rapidjson::Document doc;
        eng::json::ParseFailure failure;
        EXPECT_EQ(eng::json::parse(c.text, doc, &failure), c.ok);
        if (c.ok) continue;
        // After a failure the document must be null, not partly filled.
        EXPECT_TRUE(doc.IsNull());
        EXPECT_NE(failure.reason.find(c.reason), std::string::npos) << failure.reason;
        if (c.offset) {
            EXPECT_EQ(failure.offset, c.offset);
        }
    }
    rapidjson::Document doc;
    // Relaxed syntax takes both the trailing comma and the comment. The same comma is an error
    // under the default syntax, as the last case above shows.
    EXPECT_TRUE(eng::json::parse("[1,] // layouts may", doc, nullptr, eng::json::Syntax::Relaxed));
}

TEST(JsonParse, CheckedReadsGiveTheDefaultAndNameFileKeyAndPlace) {
    rapidjson::Document doc;
    ASSERT_TRUE(eng::json::parse(R"({"f": 1e39, "i": 2.5, "big": 3000000000, "s": 4, "b": "yes",
                                     "o": [], "a": {}, "ok": 3.0, "twice": 1, "twice": 2})",
                                 doc, nullptr));
    const std::string file = "reads.json";
    eng::json::Object o(doc, "Test", file, "record 3");
    ScopedLogCapture log;
    // The seven reads from here to getArray each return their default and log one warning, which
    // the count below relies on. 1e39 is beyond float range, 2.5 is not whole, 3000000000 is above
    // 2147483647, and the other four values have the wrong type.
    EXPECT_EQ(o.getFloat("f", -1), -1);
    EXPECT_EQ(o.getInt("i", -1), -1);
    EXPECT_EQ(o.getInt("big", -1), -1);
    EXPECT_EQ(o.getString("s", "d"), "d");
    EXPECT_TRUE(o.getBool("b", true));
    EXPECT_EQ(o.getObject("o"), nullptr);
    EXPECT_EQ(o.getArray("a"), nullptr);
    EXPECT_EQ(log.sink().count(eng::LogLevel::Warn), 7u);
    EXPECT_TRUE(log.contains("reads.json: record 3: \"f\" holds a fraction, a number within float range expected"));
    EXPECT_TRUE(log.contains("\"big\" holds an integer outside 32 bits"));
    // Clearing the log lets the last count cover only the reads that must stay silent: 3.0 is a
    // whole number, a repeated key gives its first value, and an absent key or a parent that is no
    // object gives the default.
    log.sink().clear();
    EXPECT_EQ(o.getInt("ok", -1), 3);
    EXPECT_EQ(o.getInt("twice", -1), 1);
    EXPECT_EQ(o.getInt("absent", -1), -1);
    eng::json::Object notObject(doc["o"], "Test", file, "x");
    EXPECT_EQ(notObject.getInt("anything", 5), 5);
    EXPECT_EQ(o.child("a").getFloat("x", 2), 2);
    EXPECT_EQ(log.sink().count(eng::LogLevel::Warn), 0u);
}

// Each engine loader refuses the same hostile texts with one logged line, and reads a file
// behind a complete byte-order mark.
class JsonLoaders : public ::testing::Test {
protected:
    void SetUp() override {
        engtest::director()->reset();
        engtest::useWindow(960, 640);
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("json_loaders_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        engtest::useAssets(dir.string());
        eng::ArmatureDataManager::getInstance()->clear();
    }
    // Armature data, cached layouts and the file search are shared by the whole process, so they
    // are emptied here or they would carry over into later tests.
    void TearDown() override {
        eng::ArmatureDataManager::getInstance()->clear();
        eng::LayoutReader::purgeCache();
        eng::FileUtils::getInstance()->reset();
        engtest::director()->reset();
        fs::remove_all(dir);
    }
    // True when the loader took the text.
    bool layout(const std::string& body) {
        return eng::LayoutReader::createNodeFromString(body + R"({"root": {"type": "Node"}})", "hostile.csb") !=
               nullptr;
    }
    bool skeleton(const std::string& body) {
        std::string error;
        bool ok = eng::SkeletonData::readJson(body + R"({"bones": [{"name": "root"}]})", nullptr, 1, "hostile.json",
                                              &error) != nullptr;
        // readJson reports through the error string. Logging it here lets the shared test search
        // the log in the same way for each loader.
        if (!ok) ENG_LOGE("test", "hostile.json: %s", error.c_str());
        return ok;
    }
    bool armature(const std::string& body) {
        // This loader takes a file name, so each text gets a file of its own, hostile1.json, then
        // hostile2.json. A result kept under an earlier name cannot answer for a later text.
        const std::string name = "hostile" + std::to_string(++files) + ".json";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the loader opens it. Binary mode keeps the bytes exactly as given.
        std::ofstream(dir / name, std::ios::binary) << body << R"({"armatures": [{"name": "a"}]})";
        return eng::ArmatureDataManager::getInstance()->addArmatureFileInfo(name);
    }
    fs::path dir;
    int files = 0;
};

TEST_F(JsonLoaders, HostileTextsAreRefusedWithALineAndAMarkIsSkipped) {
    using Loader = std::function<bool(const std::string&)>;
    const std::pair<const char*, Loader> loaders[] = {
        {"layout", [&](const std::string& t) { return layout(t); }},
        {"skeleton", [&](const std::string& t) { return skeleton(t); }},
        {"armature", [&](const std::string& t) { return armature(t); }},
    };
    // Each prefix goes before a good document; the good document stands after the prefix.
    struct Case {
        std::string prefix;
        bool ok;
        const char* logged;
    } cases[] = {
        {kBom, true, ""},
        {"\xEF\xBB", false, "byte-order mark"},
        {std::string(110 * 1024, '['), false, "nested deeper"},
        {std::string("[]\0", 3), false, "NUL"},
    };
    for (const auto& [what, load] : loaders) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(what) + " / " + c.prefix.substr(0, 8));
            ScopedLogCapture log;
            // A prefix of [[[... turns the rest into deeper nesting; "[]\0" puts a NUL before it.
            EXPECT_EQ(load(c.prefix), c.ok);
            if (c.ok) {
                EXPECT_EQ(log.errors(), 0u);
            } else {
                // The names used by the three helpers all contain "hostile", so one search checks
                // that the message names its source.
                EXPECT_TRUE(log.contains("hostile")) << what;
                EXPECT_TRUE(log.contains(c.logged)) << what;
            }
        }
        // Properly closed nesting, 100,000 deep, under the sanitizers' smaller frames too.
        ScopedLogCapture log;
        // The good document still follows the brackets, but the depth limit is reached first, so
        // the message is about nesting and not about trailing text.
        EXPECT_FALSE(load(nested(100000)));
        EXPECT_TRUE(log.contains("nested deeper")) << what;
    }
}

}  // namespace
