// Prepared saves and save dumps share one text form: a dump read back as a preset gives the
// same save.
#include <gtest/gtest.h>

#include <string>

#include "SaveFiles.h"
#include "engine/base/UserDefault.h"
#include "host_test_files.h"

namespace {

// Checks that a save dumped to text and applied again as a preset gives the same text, and that
// one bad line keeps the whole preset out. A preset goes in through the UserDefault singleton, so
// it lands in whichever file the store has open; a dump is taken from a save file by its path.
// SetUp opens the store on a file in the fixture's own directory, and the tests write their
// presets and dumps beside it.
class SaveFiles : public testing::Test {
protected:
    void SetUp() override {
        dir = temp.path;
        ASSERT_TRUE(eng::UserDefault::getInstance()->openFile(dir + "/save.db"));
    }
    // The store is a singleton that outlives the fixture, so it leaves the file before the
    // directory's owner, temp, is destroyed.
    void TearDown() override { eng::UserDefault::getInstance()->openInMemory(); }

    std::string dump() {
        std::string error;
        EXPECT_TRUE(host::dumpSave(dir + "/save.db", dir + "/dump.txt", error)) << error;
        return hosttest::readFile(dir + "/dump.txt");
    }
    bool apply(const std::string& text, std::string& error) {
        hosttest::writeFile(dir + "/preset.save", text);
        return host::applyPreset(dir + "/preset.save", error);
    }
    hosttest::TempDir temp;
    std::string dir;
};

}  // namespace

TEST_F(SaveFiles, ADumpReadBackAsAPresetGivesTheSameSave) {
    std::string error;
    // After C++ unescaping the Name line holds \x0a and a double backslash, which must be read as
    // a newline and one backslash.
    ASSERT_TRUE(
        apply("# comment\n\n  Coins = 120  \nDebt = -7\nSpeed = 0.25\nBig = 1e3\n"
              "Name = \"say \\\"hi\\\"\\x0a\\\\ now\"\nEmpty = \"\"\n",
              error))
        << error;
    eng::UserDefault* store = eng::UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("Coins"), 120);
    EXPECT_EQ(store->getIntegerForKey("Debt"), -7);
    EXPECT_FLOAT_EQ(store->getFloatForKey("Speed"), 0.25f);
    EXPECT_FLOAT_EQ(store->getFloatForKey("Big"), 1000.f);
    EXPECT_EQ(store->getStringForKey("Name"), "say \"hi\"\n\\ now");
    EXPECT_TRUE(store->hasKey("Empty"));

    const std::string first = dump();
    // The dump has one fixed form: keys sorted, spaces and comments gone, 1e3 written as 1000, the
    // newline as \x0a again.
    EXPECT_EQ(first,
              "Big = 1000\nCoins = 120\nDebt = -7\nEmpty = \"\"\nName = \"say \\\"hi\\\"\\x0a\\\\ now\"\n"
              "Speed = 0.25\n");
    // The second round needs a new file. In the first one the values would already be there, and
    // the comparison would prove nothing about the preset.
    store->openInMemory();
    ASSERT_TRUE(store->openFile(dir + "/again.db"));
    ASSERT_TRUE(host::applyPreset(dir + "/dump.txt", error)) << error;
    ASSERT_TRUE(host::dumpSave(dir + "/again.db", dir + "/again.txt", error)) << error;
    EXPECT_EQ(hosttest::readFile(dir + "/again.txt"), first);
}

TEST_F(SaveFiles, ABadPresetLineIsNamedAndNothingIsWritten) {
    const char* bad[] = {
        "Coins 12\n",        "= 12\n",           "Coins = \n",        "Coins = 12x\n",        "Name = \"open\n",
        "Name = \"a\"b\"\n", "Name = \"\\q\"\n", "Name = \"\\x4\"\n", "Coins = 99999999999\n"};
    for (const char* line : bad) {
        std::string error;
        EXPECT_FALSE(apply(std::string("First = 1\n") + line, error)) << line;
        EXPECT_NE(error.find("preset.save:2:"), std::string::npos) << line << ": " << error;
        EXPECT_FALSE(eng::UserDefault::getInstance()->hasKey("First")) << line;
    }
    std::string error;
    EXPECT_FALSE(host::applyPreset(dir + "/none.save", error));
    EXPECT_NE(error.find("none.save"), std::string::npos);
}
