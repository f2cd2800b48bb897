/*
 * Checks how property-list XML becomes a tree of PlistValue nodes and how that tree answers
 * lookups. Text enters through PropertyList::parse, or from fixture files through
 * PropertyList::readFile. Dictionaries keep their entries as ordered children that carry their
 * keys. A missing key or an unsuitable value gives the caller's default, and a lookup of the wrong
 * shape gives a None value, so lookups can be chained. Structural oddities are warned about during
 * the parse, while PlistFields wraps a finished tree and warns when a doubtful value is read.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "support/EngineTestSupport.h"

using eng::PlistValue;
using eng::PropertyList;
using eng::ScopedLogCapture;
using Type = eng::PlistValue::Type;

namespace {

// Points the asset search at the platform fixtures, which readFile needs, and resets the shared
// FileUtils afterwards so that later tests do not inherit those paths.
class PropertyListTest : public ::testing::Test {
protected:
    void SetUp() override { engtest::useAssets(STABLEMATE_FIXTURES_DIR, {"platform"}); }
    void TearDown() override { eng::FileUtils::getInstance()->reset(); }

    // Wraps body in a <plist> element and expects it to parse. The check is an EXPECT because
    // gtest's ASSERT macros work only in functions returning void, so after a failure the caller
    // still gets root and carries on.
    static PlistValue parse(const std::string& body) {
        PlistValue root;
        EXPECT_TRUE(
            PropertyList::parse("<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>", "inline", &root))
            << body;
        return root;
    }
};

TEST_F(PropertyListTest, NestedDictsAndArraysKeepTheirOrderAndTypes) {
    ScopedLogCapture log;
    PlistValue root;
    ASSERT_TRUE(PropertyList::readFile("sample.plist", &root));
    ASSERT_TRUE(root.isDict());
    EXPECT_EQ(log.errors(), 0u);

    std::vector<std::string> keys;
    for (const PlistValue& v : root.children()) keys.push_back(v.key());
    // This is document order, not alphabetical order: "name" comes before "count".
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "count", "scale", "enabled", "hidden", "frames", "blob"}));

    EXPECT_EQ(root.getString("name"), "sample");
    EXPECT_EQ(root.get("count").type(), Type::Integer);
    EXPECT_EQ(root.getInt("count"), 3);
    EXPECT_EQ(root.get("scale").type(), Type::Real);
    EXPECT_FLOAT_EQ(root.getFloat("scale"), 0.5f);
    EXPECT_TRUE(root.getBool("enabled"));
    // The default is the opposite of the stored value, so a lookup that missed the key would
    // return true and fail here.
    EXPECT_FALSE(root.getBool("hidden", true));
    EXPECT_EQ(root.getString("enabled"), "true");
    EXPECT_EQ(root.get("blob").type(), Type::String);  // <data> reads as its text
    EXPECT_EQ(root.getString("blob"), "AAEC");

    const PlistValue& frames = root.get("frames");
    ASSERT_TRUE(frames.isDict());
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames.children()[0].key(), "a.png");
    EXPECT_TRUE(frames.get("empty.png").isDict());
    EXPECT_EQ(frames.get("empty.png").size(), 0u);

    const PlistValue& a = frames.get("a.png");
    EXPECT_EQ(a.getString("frame"), "{{0,0},{4,3}}");
    const PlistValue& aliases = a.get("aliases");
    ASSERT_TRUE(aliases.isArray());
    ASSERT_EQ(aliases.size(), 3u);
    EXPECT_EQ(aliases.at(0).asString(), "b.png");
    EXPECT_EQ(aliases.at(1).asInt(), 7);
    EXPECT_TRUE(aliases.at(2).isArray());
    EXPECT_DOUBLE_EQ(aliases.at(2).at(0).asNumber(), 1.5);
    EXPECT_TRUE(aliases.at(3).isNone());  // past the end
}

TEST_F(PropertyListTest, MissingKeysAndOtherKindsGiveTheDefault) {
    PlistValue root = parse(
        "<dict><key>s</key><string>abc</string><key>n</key><string>12px</string>"
        "<key>huge</key><real>1e300</real><key>inf</key><real>1e400</real>"
        "<key>big</key><integer>99999999999</integer><key>yes</key><string>YES</string>"
        "<key>d</key><dict/><key>arr</key><array><integer>1</integer></array></dict>");
    // Each row reads one key as four types, with the defaults -1, -1, true and "def". 1e300 fits a
    // double but not a float, so getFloat gives the default while getInt clamps to INT_MAX. 1e400
    // overflows even a double and gives the default for both. 99999999999 fits a float and is
    // clamped only as an int.
    struct Case {
        const char* key;
        float asFloat;
        int asInt;
        bool asBool;
        const char* asString;
    } cases[] = {
        {"missing", -1, -1, true, "def"},
        {"s", -1, -1, true, "abc"},            // no number: the default; not "true"/"NO": the default
        {"n", -1, -1, true, "12px"},           // a number is decimal and nothing else
        {"huge", -1, INT_MAX, true, "1e300"},  // too big for a float; clamped as an int
        {"inf", -1, -1, true, "1e400"},        // not finite
        {"big", 99999999999.f, INT_MAX, true, "99999999999"},
        {"yes", -1, -1, true, "YES"},
        {"d", -1, -1, true, "def"},
        {"arr", -1, -1, true, "def"},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(root.getFloat(c.key, -1), c.asFloat) << c.key;
        EXPECT_EQ(root.getInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(root.getBool(c.key, true), c.asBool) << c.key;
        EXPECT_EQ(root.getString(c.key, "def"), c.asString) << c.key;
    }
    // With the default turned to false, "abc" now reads as false, which shows that the true in the
    // table was the default and not a conversion.
    EXPECT_FALSE(root.getBool("s", false));
    // These two values do convert: 2 reads as true, and "NO" reads as false although the default
    // is true.
    EXPECT_TRUE(parse("<dict><key>b</key><integer>2</integer></dict>").getBool("b"));
    EXPECT_FALSE(parse("<dict><key>b</key><string>NO</string></dict>").getBool("b", true));

    // Lookups of the wrong shape give None, not a crash.
    EXPECT_TRUE(root.at(0).isNone());
    EXPECT_TRUE(root.get("arr").get("x").isNone());
    // The None from a missing key can itself be queried, so three failed steps in a row still end
    // in None.
    EXPECT_TRUE(root.get("missing").get("deeper").at(3).isNone());
    EXPECT_FALSE(root.has("missing"));
    // has() asks only whether the key is present, so an empty dictionary counts, although
    // getString on the same key gave the default.
    EXPECT_TRUE(root.has("d"));
}

TEST_F(PropertyListTest, KeysWithoutValuesAreDroppedAndTheFirstOfARepeatWins) {
    // "lonely" is followed by another key instead of a value and is dropped. The two "a" pairs are
    // kept, 9 arrives with no key waiting and is skipped, and "tail" meets the end of the
    // dictionary.
    PlistValue root = parse(
        "<dict><key>lonely</key><key>a</key><integer>1</integer><key>a</key><integer>2</integer>"
        "<integer>9</integer><key>tail</key></dict>");
    ASSERT_EQ(root.size(), 2u);  // both "a" entries; the stray value and the two bare keys are gone
    EXPECT_FALSE(root.has("lonely"));
    EXPECT_FALSE(root.has("tail"));
    EXPECT_EQ(root.getInt("a"), 1);
    // The repeat is hidden from lookups by key but still sits at index 1, so code that walks
    // children() meets both entries.
    EXPECT_EQ(root.children()[1].asInt(), 2);

    // A bare <dict> or <array> document is a property list too.
    PlistValue bare;
    ASSERT_TRUE(PropertyList::parse("<dict><key>k</key><string>v</string></dict>", "bare", &bare));
    EXPECT_EQ(bare.getString("k"), "v");
    // The result object is used again on purpose of the check below: the array must replace the
    // dictionary from the previous parse.
    ASSERT_TRUE(PropertyList::parse("<array><true/></array>", "bare", &bare));
    EXPECT_TRUE(bare.at(0).asBool());
}

// Content a property list reads past or doubts: each is one warning naming the file and the
// key (or the closing tag), and what can be read still is.
TEST_F(PropertyListTest, DoubtfulContentIsWarnedOnceWithTheFileAndKey) {
    struct Case {
        const char* body;   // inside <plist>...</plist> unless it starts with "</plist>"
        const char* field;  // read through the loaders' checked reads; "" for none
        const char* inLog;
        // Read with a default of 7, so 1 means the entry was understood and 7 means its text was
        // not a number.
        int a;  // what "a" reads as
    } cases[] = {
        {"<dict><key>a</key><integer>1</integer></dict></plist>garbage", "", "after the closing </plist>", 1},
        {"<dict><key>a</key><integer>1</integer></dict></plist><plist><dict/></plist>", "", "after the closing", 1},
        {"<dict><key>a</key><integer>1</integer></dict><dict/></plist>", "", "more than one value", 1},
        {"<dict><key>lonely</key><key>a</key><integer>1</integer></dict></plist>", "", "\"lonely\" has no value", 1},
        {"<dict><key>a</key><integer>1</integer><key>tail</key></dict></plist>", "", "\"tail\" has no value", 1},
        {"<dict><key>a</key><integer>1</integer><key>a</key><integer>2</integer></dict></plist>", "", "\"a\" repeats",
         1},
        {"<dict><key>a</key><integer>1</integer><key>f</key><dict><key>x</key><true/><key>x</key><false/></dict>"
         "</dict></plist>",
         "", "\"x\" repeats; the first one is read (in f)", 1},
        {"<dict><key>a</key><integer>1</integer><integer>9</integer></dict></plist>", "", "<integer> without a key", 1},
        {"<dict><key>a</key><integer>0x10</integer></dict></plist>", "a", "\"a\" (\"0x10\") is not a number", 7},
        {"<dict><key>a</key><real>inf</real></dict></plist>", "a", "\"a\" (\"inf\") is not a number", 7},
        {"<dict><key>a</key><real>nan</real></dict></plist>", "a", "\"a\" (\"nan\") is not a number", 7},
        {"<dict><key>a</key><string>-Infinity</string></dict></plist>", "a", "is not a number", 7},
        {"<dict><key>a</key><string>12px</string></dict></plist>", "a", "\"a\" (\"12px\") is not a number", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ScopedLogCapture log;
        PlistValue root;
        const std::string file = "odd.plist";
        // Only the opening tag is added, because each body brings its own closing tag. That is
        // what lets a row place text after </plist>.
        ASSERT_TRUE(PropertyList::parse(std::string("<plist>") + c.body, file, &root));
        const eng::PlistFields fields(root, "test", file);
        EXPECT_EQ(fields.getInt("a", 7), c.a);
        if (*c.field) {
            EXPECT_FLOAT_EQ(fields.getFloat(c.field, 7), 7.0f);
        }
        // The checked reads warn on every read; the structure is warned about once, at parse.
        EXPECT_EQ(log.sink().count(eng::LogLevel::Warn), *c.field ? 2u : 1u);
        EXPECT_TRUE(log.contains("odd.plist"));
        EXPECT_TRUE(log.contains(c.inLog)) << c.inLog;
    }
    // Decimal numbers in every spelling a tool writes still read.
    ScopedLogCapture log;
    PlistValue root;
    // Surrounding blanks, a leading sign, an exponent and a missing digit on either side of the
    // point are accepted, also inside a <string>. " -1.5e2 " reads as -150.
    ASSERT_TRUE(
        PropertyList::parse("<plist><array><real> -1.5e2 </real><integer>+3</integer><real>.5</real>"
                            "<string>7.</string></array></plist>",
                            "numbers.plist", &root));
    EXPECT_FLOAT_EQ(root.at(0).asFloat(), -150.0f);
    EXPECT_EQ(root.at(1).asInt(), 3);
    EXPECT_FLOAT_EQ(root.at(2).asFloat(), 0.5f);
    EXPECT_FLOAT_EQ(root.at(3).asFloat(), 7.0f);
    EXPECT_EQ(log.sink().count(eng::LogLevel::Warn), 0u);
}

TEST_F(PropertyListTest, BadFilesAreLoggedWithTheFileAndGiveAnEmptyResult) {
    struct Case {
        const char* file;
        const char* inLog;
    } cases[] = {
        {"nowhere.plist", "not found"},
        {"empty.plist", "empty"},
        {"broken.plist", "offset"},  // where the XML went wrong
        {"", "not found"},
    };
    for (const Case& c : cases) {
        ScopedLogCapture log;
        // root starts with a dictionary in it, so the None expected below shows that a failed read
        // clears the old result.
        PlistValue root = parse("<dict><key>stale</key><true/></dict>");
        EXPECT_FALSE(PropertyList::readFile(c.file, &root)) << c.file;
        EXPECT_TRUE(root.isNone()) << c.file;
        EXPECT_EQ(root.size(), 0u) << c.file;
        // The log puts the name in single quotes, so even the empty name leaves '' to search for.
        EXPECT_TRUE(log.contains(std::string("'") + c.file + "'")) << c.file;
        EXPECT_TRUE(log.contains(c.inLog)) << c.file;
    }
    // Broken XML is reported with an offset, while XML that parses but offers no value gets a
    // message of its own. The last text starts with two of the mark's three bytes and is refused
    // for that.
    struct Text {
        const char* text;
        const char* inLog;
    } texts[] = {
        {"<plist><dict><key>a</key>", "offset"},
        {"not xml at all <", "offset"},
        {"<html><body/></html>", "no <plist> value"},
        {"<plist version=\"1.0\"></plist>", "no <plist> value"},
        {"\xEF\xBB<plist><dict/></plist>", "byte-order mark"},
    };
    for (const Text& t : texts) {
        ScopedLogCapture log;
        PlistValue root;
        EXPECT_FALSE(PropertyList::parse(t.text, "text.plist", &root)) << t.text;
        EXPECT_TRUE(root.isNone()) << t.text;
        EXPECT_TRUE(log.contains("text.plist")) << t.text;
        EXPECT_TRUE(log.contains(t.inLog)) << t.text;
    }
}

TEST_F(PropertyListTest, ACompleteByteOrderMarkIsSkipped) {
    ScopedLogCapture log;
    PlistValue root;
    // All three bytes of the mark are present here, so the XML starts at the fourth byte.
    ASSERT_TRUE(PropertyList::parse("\xEF\xBB\xBF<plist><dict><key>a</key><integer>3</integer></dict></plist>",
                                    "marked.plist", &root));
    EXPECT_EQ(root.getInt("a"), 3);
    EXPECT_EQ(log.errors(), 0u);
}

TEST_F(PropertyListTest, DeepNestingIsCutOffNotFollowed) {
    // Deep enough that recursing into every level could exhaust the stack, both while building the
    // tree and while destroying it.
    const int depth = 100000;
    std::string text = "<plist>";
    for (int i = 0; i < depth; ++i) text += "<array>";
    for (int i = 0; i < depth; ++i) text += "</array>";
    text += "</plist>";
    ScopedLogCapture log;
    PlistValue root;
    // Too much depth is not a failure: the parse succeeds with a shortened tree and a log line.
    ASSERT_TRUE(PropertyList::parse(text, "deep.plist", &root));
    int levels = 0;
    // Follows the first child down until at(0) of the innermost, empty array gives None. v keeps
    // the address of what at() returns, so that must be a reference that outlives the call, for
    // None as well.
    for (const PlistValue* v = &root; v->isArray(); v = &v->at(0)) ++levels;
    // Counting the outermost array as depth 0, levels 0 to kMaxDepth are kept, which makes
    // kMaxDepth + 1 arrays.
    EXPECT_EQ(levels, PropertyList::kMaxDepth + 1);
    EXPECT_TRUE(log.contains("deep.plist"));
    EXPECT_TRUE(log.contains("nested deeper"));
}

}  // namespace
