// Saved values by SAVE_ID, and the singleton template they rest on.

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "Core/SaveManage.h"
#include "Core/Singleton.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"

namespace {

// Checks that SaveManage turns a SAVE_ID into a string key through SaveMapping and reads or writes
// that key in the shared UserDefault store, then checks the singleton template on its own. The
// store outlives each test, so the fixture switches it to memory before and after. A test that
// needs a real file asks fileStore() for a path and opens it itself.
class SaveManageTest : public ::testing::Test {
protected:
    void SetUp() override { eng::UserDefault::getInstance()->openInMemory(); }
    void TearDown() override {
        // The store must leave the file before the file is deleted.
        eng::UserDefault::getInstance()->openInMemory();
        if (!_file.empty()) std::remove(_file.c_str());
    }
    std::string fileStore() {
        // The process id keeps test processes running side by side off each other's file. The
        // remove below clears a leftover from an earlier run with the same id.
        _file = (std::filesystem::temp_directory_path() / ("save_manage_test_" + std::to_string(::getpid()) + ".db"))
                    .string();
        std::remove(_file.c_str());
        return _file;
    }
    std::string _file;
};

TEST_F(SaveManageTest, KeyTable) {
    const std::pair<SAVE_ID, const char*> table[] = {
        {SAVE_ID_BOOL_IS_SOUND_ON, "IS_SOUND_ON"},
        {SAVE_ID_BOOL_IS_FIRST_INSTALL, "SAVE_ID_BOOL_IS_FIRST_INSTALL"},
        {SAVE_ID_INT_COIN, "SAVE_ID_INT_COIN"},
        {SAVE_ID_INT_GAME_DAYS, "SAVE_ID_INT_GAME_DAYS"},
        {SAVE_ID_BOOL_IS_RATE_OK, "SAVE_ID_BOOL_IS_RATE_OK"},
        {SAVE_ID_DAILY_TASK, "SAVE_ID_DAILY_TASK"},
        {SAVE_ID_RATE_COUNT, "SAVE_ID_RATE_COUNT"},
        {SAVE_ID_RATE_YES_COUNT, "SAVE_ID_RATE_YES_COUNT"},
    };
    for (const auto& row : table) {
        // The row's position plus one must equal the id, so the eight ids stay 1 to 8 in this
        // order: SAVE_ID_INT_COIN is at index 2 and must be 3.
        EXPECT_EQ(static_cast<int>(row.first), static_cast<int>(&row - table) + 1);
        EXPECT_EQ(SaveMapping::getSaveKey(row.first), row.second);
    }
}

TEST_F(SaveManageTest, DefaultsWhenAbsentAndValuesSurviveARestart) {
    std::string path = fileStore();
    auto* store = eng::UserDefault::getInstance();
    ASSERT_TRUE(store->openFile(path));
    SaveManage* save = SaveManage::getInstance();
    EXPECT_EQ(save->getIntSave(SAVE_ID_INT_COIN, 0), 0);
    EXPECT_TRUE(save->getBoolSave(SAVE_ID_BOOL_IS_SOUND_ON, true));
    EXPECT_FLOAT_EQ(save->getFloatSave(SAVE_ID_RATE_COUNT, 2.5f), 2.5f);

    save->setIntSave(SAVE_ID_INT_COIN, 25);
    save->setBoolSave(SAVE_ID_BOOL_IS_SOUND_ON, false);
    // Reads past SaveManage to show that the value sits under the exact key text; changing a key
    // would orphan values already saved.
    EXPECT_EQ(store->getIntegerForKey("SAVE_ID_INT_COIN", -1), 25);

    // Moving to memory and reopening the path stands in for a restart. The defaults passed below
    // differ from the saved values, so falling back to them would fail the test.
    store->openInMemory();
    ASSERT_TRUE(store->openFile(path));
    EXPECT_EQ(save->getIntSave(SAVE_ID_INT_COIN, 0), 25);
    EXPECT_FALSE(save->getBoolSave(SAVE_ID_BOOL_IS_SOUND_ON, true));
}

TEST_F(SaveManageTest, AnIdOutsideTheTableNeitherReadsNorWritesAnotherKey) {
    SaveManage* save = SaveManage::getInstance();
    // 0 and 9 lie just outside the table's range of 1 to 8.
    for (int raw : {0, 9, -1, 1000}) {
        SCOPED_TRACE(raw);
        SAVE_ID id = static_cast<SAVE_ID>(raw);
        EXPECT_EQ(SaveMapping::getSaveKey(id), "");
        eng::ScopedLogCapture log;
        save->setIntSave(id, 7);
        EXPECT_EQ(save->getIntSave(id, 3), 3);
        EXPECT_FALSE(eng::UserDefault::getInstance()->hasKey(""));
        // One error from the write and one from the read; the capture is new for each id.
        EXPECT_EQ(log.errors(), 2u);
    }
}

TEST_F(SaveManageTest, CoinGrantsSaturateAtBothEnds) {
    SaveManage* save = SaveManage::getInstance();
    // The balance stays between 0 and 2147483647. 2147483600 + 2147483647 is 4294967247, too large
    // for an int, and 5 - 10 stops at 0.
    const struct {
        int start, amount, expected;
    } cases[] = {
        {10, 5, 15}, {2147483647, 1, 2147483647}, {2147483600, 2147483647, 2147483647}, {5, -3, 2},
        {5, -10, 0}, {0, -2147483647 - 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.amount));
        save->setIntSave(SAVE_ID_INT_COIN, c.start);
        EXPECT_EQ(save->addCoins(c.amount), c.expected);
        // The saved balance must match the returned one.
        EXPECT_EQ(save->getIntSave(SAVE_ID_INT_COIN, -1), c.expected);
    }
}

// The counters are static, so they can be read after the instance is gone. The private constructor
// leaves building to the befriended template.
struct Counted : jor::Singleton<Counted> {
    static inline int built = 0;
    static inline int destroyed = 0;
    ~Counted() override { ++destroyed; }

private:
    friend class jor::Singleton<Counted>;
    Counted() { ++built; }
};

TEST(SingletonTest, OneInstanceUntilDestroyedForTests) {
    // Removes any instance left from before, so that the next getInstance() has to build one.
    // Counts are compared with a starting value because they are never reset.
    Counted::destroyInstance();
    int built = Counted::built;
    Counted* a = Counted::getInstance();
    EXPECT_EQ(a, Counted::getInstance());
    EXPECT_TRUE(Counted::hasInstance());
    EXPECT_EQ(Counted::built, built + 1);

    int destroyed = Counted::destroyed;
    Counted::destroyInstance();
    EXPECT_FALSE(Counted::hasInstance());
    EXPECT_EQ(Counted::destroyed, destroyed + 1);
    Counted::getInstance();
    EXPECT_EQ(Counted::built, built + 2);
    Counted::destroyInstance();
}

TEST(SingletonTest, ReferenceCountedServicesAreReleased) {
    SaveManage* save = SaveManage::getInstance();
    // The singleton holds the only reference, so destroyInstance() lets the object go. The save
    // pointer must not be used after that.
    EXPECT_EQ(save->getReferenceCount(), 1u);
    SaveManage::destroyInstance();
    EXPECT_FALSE(SaveManage::hasInstance());
    EXPECT_NE(SaveManage::getInstance(), nullptr);
}

}  // namespace
