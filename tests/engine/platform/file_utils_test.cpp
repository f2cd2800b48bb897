#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

using namespace eng;

namespace {

const std::string kFixtures = std::string(STABLEMATE_FIXTURES_DIR) + "/services";
const std::string kRoot = kFixtures + "/assets";

class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        fu->reset();
        fu->setAssetRoot(kRoot + "/./");
    }
    void TearDown() override { fu->reset(); }
    FileUtils* fu = FileUtils::getInstance();
};

TEST_F(FileUtilsTest, SearchPathsInOrderThenTheRoot) {
    EXPECT_EQ(fu->getAssetRoot(), kRoot);
    EXPECT_EQ(fu->getStringFromFile("a.txt"), "root\n");
    fu->setSearchPaths({"sd/"});
    EXPECT_EQ(fu->getStringFromFile("a.txt"), "sd\n");
    fu->addSearchPath("hd", true);
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{"hd", "sd"}));
    EXPECT_EQ(fu->fullPathForFilename("a.txt"), kRoot + "/hd/a.txt");
    EXPECT_EQ(fu->getStringFromFile("b.txt"), "sd only\n");  // falls through hd
    fu->addSearchPath("sd", true);                           // moves to the front
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{"sd", "hd"}));
    EXPECT_EQ(fu->getStringFromFile("a.txt"), "sd\n");
    EXPECT_EQ(fu->fullPathForFilename("hd/a.txt"), kRoot + "/hd/a.txt");
    EXPECT_EQ(fu->fullPathForFilename("hd"), "");  // directories are not files
    EXPECT_EQ(fu->getStringFromFile("nowhere.txt"), "");
    EXPECT_FALSE(fu->isFileExist("nowhere.txt"));
    EXPECT_EQ(fu->getDataFromFile("bytes.bin"), (std::vector<uint8_t>{0x00, 0x01, 0x02, 0xff}));
    EXPECT_TRUE(fu->getDataFromFile("nowhere.bin").empty());
}

TEST_F(FileUtilsTest, NothingOutsideTheRootIsReachable) {
    fu->setSearchPaths({"sd"});
    struct Case {
        std::string name;
        std::string expected;  // "" = refused or not found
        bool logged;
    } cases[] = {
        {"../outside.txt", "", true},
        {"sd/../../outside.txt", "", true},
        {"hd/../../services/assets/a.txt", "", true},  // climbs out, even if it would come back
        {kFixtures + "/outside.txt", "", true},
        {kRoot + "/../outside.txt", "", true},
        {kRoot + "2/a.txt", "", true},  // a sibling sharing the root's prefix
        {"/etc/passwd", "", true},
        {"hd/../a.txt", "sd\n", false},  // stays inside: resolved through the search path
        {kRoot + "/hd/a.txt", "hd\n", false},
    };
    for (const auto& c : cases) {
        ScopedLogCapture capture;
        EXPECT_EQ(fu->getStringFromFile(c.name), c.expected) << c.name;
        EXPECT_EQ(capture.errors() > 0, c.logged) << c.name;
        if (c.logged) {
            EXPECT_TRUE(capture.contains(c.name)) << c.name;
        }
    }
    ScopedLogCapture capture;
    fu->addSearchPath("../", true);
    fu->addSearchPath("/tmp");
    EXPECT_EQ(fu->getSearchPaths(), (std::vector<std::string>{"sd"}));
    EXPECT_EQ(capture.errors(), 2u);
}

TEST_F(FileUtilsTest, WritablePathEndsWithASlash) {
    fu->setWritablePath("/tmp/save");
    EXPECT_EQ(fu->getWritablePath(), "/tmp/save/");
    fu->setWritablePath("/tmp/save/");
    EXPECT_EQ(fu->getWritablePath(), "/tmp/save/");
}

// Resolved names are cached: the answer must still follow the root and the search paths, a
// name that was missing is found as soon as it appears, and a removed file is looked up again.
TEST_F(FileUtilsTest, CachedAnswersFollowTheSearchPaths) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("file_utils_cache_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "x");
    fs::create_directories(dir / "y");
    auto write = [&](const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; };
    write("f.txt", "root");
    write("y/f.txt", "y");
    const std::string root = dir.string();

    fu->setAssetRoot(root);
    fu->setSearchPaths({"x", "y"});
    EXPECT_EQ(fu->getStringFromFile("f.txt"), "y");
    EXPECT_EQ(fu->fullPathForFilename("f.txt"), root + "/y/f.txt");

    // A file appearing earlier in the order is seen after a purge or a change of the paths.
    write("x/f.txt", "x");
    fu->purgeCachedEntries();
    EXPECT_EQ(fu->getStringFromFile("f.txt"), "x");
    fu->setSearchPaths({"y"});
    EXPECT_EQ(fu->getStringFromFile("f.txt"), "y");
    fu->addSearchPath("x", true);
    EXPECT_EQ(fu->getStringFromFile("f.txt"), "x");
    fu->setSearchPaths({});
    EXPECT_EQ(fu->getStringFromFile("f.txt"), "root");
    fu->setAssetRoot(root + "/y");
    EXPECT_EQ(fu->fullPathForFilename("f.txt"), root + "/y/f.txt");
    fu->setAssetRoot(root);
    fu->setSearchPaths({"x", "y"});
    EXPECT_EQ(fu->getStringFromFile("f.txt"), "x");

    // A miss is not remembered.
    EXPECT_FALSE(fu->isFileExist("late.txt"));
    write("y/late.txt", "late");
    EXPECT_EQ(fu->getStringFromFile("late.txt"), "late");

    // A cached file removed since: reading looks again and finds the next one, quietly.
    fs::remove(dir / "x/f.txt");
    {
        ScopedLogCapture capture;
        EXPECT_EQ(fu->getStringFromFile("f.txt"), "y");
        EXPECT_EQ(capture.errors(), 0u);
    }
    EXPECT_EQ(fu->fullPathForFilename("f.txt"), root + "/y/f.txt");

    fu->reset();
    fs::remove_all(dir);
}

}  // namespace
