/*
 * Checks the UserDefault store, which keeps typed values in SQLite, either in memory or in a file.
 * Each test works on the shared instance and a save.db path in a directory of its own, and moves
 * the store between file and memory to see what persists. Stored types are read through a second
 * connection, so they are checked without help from the store. The last test forks a writer and
 * kills it to see what state the file is left in.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class UserDefaultTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test processes that run side by side out of each
        // other's files. Clearing the directory first removes what an earlier run with the same id
        // may have left.
        dir = fs::temp_directory_path() /
              ("ud_test_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "save.db").string();
    }
    void TearDown() override {
        // Takes the shared store off save.db before its directory is deleted, so the next test
        // does not start on a file that is gone.
        ud->openInMemory();
        fs::remove_all(dir);
    }
    // The SQLite type of a stored value, read with a separate connection.
    std::string storedType(const std::string& key) {
        sqlite3* db = nullptr;
        std::string type = "?";
        // Gives "?" when the file cannot be opened and "absent" when the key has no row, so a
        // failed comparison tells the two apart.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT typeof(value) FROM store WHERE key = ?1", -1, &st,
                               nullptr);
            // The length -1 makes SQLite read the key up to its first zero byte, so this helper
            // suits keys without one.
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // The column text belongs to the statement, so it is copied into a string before the
            // statement is finalized.
            type = sqlite3_step(st) == SQLITE_ROW
                       ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0))
                       : "absent";
            sqlite3_finalize(st);
        }
        // Stands outside the if because SQLite can hand back a connection even when opening fails;
        // closing a null one does nothing.
        sqlite3_close(db);
        return type;
    }
    UserDefault* ud = UserDefault::getInstance();
    fs::path dir;
    std::string path;
};

TEST_F(UserDefaultTest, ValuesSurviveAReopenWithSqliteTypes) {
    ASSERT_TRUE(ud->openFile(path));
    EXPECT_EQ(ud->getFilePath(), path);
    ud->setBoolForKey("music", true);
    ud->setIntegerForKey("coins", -42);
    ud->setFloatForKey("volume", 0.25f);
    // The length is given because the text holds a zero byte: 4 + 1 + 4 = 9. Without it the string
    // would end after "Star".
    ud->setStringForKey("name", std::string("Star\0dust", 9));
    ud->setIntegerForKey("coins", 1234);  // overwrite
    ud->setStringForKey("gone", "x");
    ud->deleteValueForKey("gone");
    // Another connection sees every set at once, without flush.
    EXPECT_EQ(storedType("music"), "integer");
    EXPECT_EQ(storedType("coins"), "integer");
    EXPECT_EQ(storedType("volume"), "real");
    EXPECT_EQ(storedType("name"), "text");
    EXPECT_EQ(storedType("gone"), "absent");

    // Going through an empty memory store shows that the values read afterwards come from the file
    // and are not left over in the instance.
    ud->openInMemory();
    EXPECT_EQ(ud->getFilePath(), "");
    EXPECT_FALSE(ud->hasKey("coins"));
    ASSERT_TRUE(ud->openFile(path));
    EXPECT_TRUE(ud->getBoolForKey("music"));
    EXPECT_EQ(ud->getIntegerForKey("coins"), 1234);
    EXPECT_FLOAT_EQ(ud->getFloatForKey("volume"), 0.25f);
    EXPECT_EQ(ud->getStringForKey("name"), std::string("Star\0dust", 9));
    EXPECT_FALSE(ud->hasKey("gone"));
    EXPECT_EQ(ud->getIntegerForKey("gone", 7), 7);
    ud->flush();
}

TEST_F(UserDefaultTest, ReadingAnotherTypeGivesTheDefaultAndLogs) {
    ud->openInMemory();
    ud->setIntegerForKey("i", 5);
    ud->setFloatForKey("f", 2.5f);
    ud->setStringForKey("s", "7");
    ud->setBoolForKey("b", true);
    // Booleans and integers read as each other, since both are stored as integers. The other pairs
    // give the caller's default: "7" read as an integer gives -1, not 7. The mismatch flag says
    // whether the read must also log an error.
    struct Case {
        const char* what;
        bool mismatch;
        std::function<bool()> check;
    } cases[] = {
        {"int as bool", false, [&] { return ud->getBoolForKey("i") == true; }},
        {"bool as int", false, [&] { return ud->getIntegerForKey("b") == 1; }},
        {"int as float", true, [&] { return ud->getFloatForKey("i", -1.f) == -1.f; }},
        {"int as string", true, [&] { return ud->getStringForKey("i", "d") == "d"; }},
        {"float as int", true, [&] { return ud->getIntegerForKey("f", -1) == -1; }},
        {"float as bool", true, [&] { return ud->getBoolForKey("f", false) == false; }},
        {"string as int", true, [&] { return ud->getIntegerForKey("s", -1) == -1; }},
        {"string as float", true, [&] { return ud->getFloatForKey("s", -1.f) == -1.f; }},
        {"string as bool", true, [&] { return ud->getBoolForKey("s", true) == true; }},
    };
    for (const auto& c : cases) {
        ScopedLogCapture capture;
        EXPECT_TRUE(c.check()) << c.what;
        EXPECT_EQ(capture.errors() > 0, c.mismatch) << c.what;
    }
}

TEST_F(UserDefaultTest, KeysAreStoredLiterally) {
    ASSERT_TRUE(ud->openFile(path));
    const std::vector<std::string> keys = {
        "it's",
        "\"quoted\"",
        "x'); DROP TABLE store; --",
        "key = ?1",
        "%s%n",
        "",
        "émoji 🐴",
    };
    // Each key gets its own number, "it's" 100 and the empty key 105, so two keys that ended up in
    // one row would show.
    for (size_t i = 0; i < keys.size(); ++i) ud->setIntegerForKey(keys[i], static_cast<int>(i) + 100);
    ASSERT_TRUE(ud->openFile(path));
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(ud->getIntegerForKey(keys[i], -1), static_cast<int>(i) + 100) << keys[i];
        EXPECT_EQ(storedType(keys[i]), "integer") << keys[i];
    }
    // "it" is what would be stored if a key were cut at its quote.
    EXPECT_FALSE(ud->hasKey("it"));
}

TEST_F(UserDefaultTest, AFileThatCannotBeUsedFallsBackToMemoryAndIsLeftAlone) {
    {
        // The inner block closes the stream, so the text is on disk before its size is taken.
        std::ofstream junk(path, std::ios::binary);
        junk << "this is not a database, and it is someone's data";
    }
    const auto sizeBefore = fs::file_size(path);
    for (const std::string& bad : {path, (dir / "missing-dir" / "save.db").string()}) {
        ScopedLogCapture capture;
        EXPECT_FALSE(ud->openFile(bad));
        EXPECT_GT(capture.sink().count(LogLevel::Error), 0u);
        // An empty path is how the store reports that it is in memory.
        EXPECT_EQ(ud->getFilePath(), "");
        ud->setIntegerForKey("k", 3);  // still works, in memory
        EXPECT_EQ(ud->getIntegerForKey("k"), 3);
    }
    EXPECT_EQ(fs::file_size(path), sizeBefore);
}

TEST_F(UserDefaultTest, AKilledWriterLeavesAReadableStoreWithOldOrNewValues) {
    // The pipe is the only signal between the processes: the parent waits in read until the child
    // has finished 200 pairs of sets.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves this block by _exit or by being killed, so it never runs on into the
    // parent's checks or the test framework's cleanup.
    if (child == 0) {
        // Writes without end; tells the parent once 200 sets are done.
        UserDefault* store = UserDefault::getInstance();
        if (!store->openFile(path)) _exit(2);
        for (int i = 1;; ++i) {
            store->setIntegerForKey("counter", i);
            store->setStringForKey("mirror", std::to_string(i));
            if (i == 200 && ::write(ready[1], "x", 1) != 1) _exit(3);
        }
    }
    ::close(ready[1]);
    char c;
    // The parent has closed its own write end, so if the child exits early this read returns 0 and
    // the test fails instead of waiting forever.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    // Also rules out that the child had ended by itself with code 2 or 3.
    ASSERT_TRUE(WIFSIGNALED(status));

    ASSERT_TRUE(ud->openFile(path));
    // The kill can land between the two sets of a round: counter 201 with mirror 200 is a valid
    // result, while mirror 199 would mean a lost write.
    const int counter = ud->getIntegerForKey("counter", -1);
    const int mirror = std::stoi(ud->getStringForKey("mirror", "-1"));
    EXPECT_GE(counter, 200);
    // Each set is atomic: the mirror is this counter or the one before it.
    EXPECT_TRUE(mirror == counter || mirror == counter - 1) << counter << " " << mirror;
    ud->setIntegerForKey("after", 1);  // writable after recovery
    EXPECT_EQ(ud->getIntegerForKey("after"), 1);
}

}  // namespace
