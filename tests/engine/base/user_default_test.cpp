/*
 * Checks the key-value store behind UserDefault against real SQLite files: what is written, what
 * is refused at open, and what survives a killed process. The tests drive the singleton through
 * openFile and look at the result from outside, with a second SQLite connection, the raw bytes of
 * the file or a forked child. A failed open leaves the store in memory with an empty file path,
 * and several tests lean on that. Calling openInMemory lets go of the current file, so it comes
 * before steps that delete, damage or hand over the file.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own with the path of a save file that does not exist yet; the
// tests create it through the store, raw SQL or plain file output.
class UserDefaultTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name together keep test processes running at the same time out
        // of each other's folders.
        dir = fs::temp_directory_path() / ("ud_test_" + std::to_string(::getpid()) + "_" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can be reused, so a folder left by an earlier run that was cut short is
        // cleared first.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "save.db").string();
    }
    void TearDown() override {
        // The singleton outlives the fixture, so it must let go of the file before the folder is
        // removed.
        ud->openInMemory();
        fs::remove_all(dir);
    }
    // The SQLite type of a stored value, read with a separate connection.
    std::string storedType(const std::string& key) {
        sqlite3* db = nullptr;
        // Three kinds of result: "?" when the file cannot be opened, "absent" when the key has no
        // row, otherwise SQLite's own type name.
        std::string type = "?";
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT typeof(value) FROM store WHERE key = ?1", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // The text returned by SQLite is valid only until the statement is finalized, so it is
            // copied into the string first.
            type =
                sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "absent";
            sqlite3_finalize(st);
        }
        // Runs after a failed open as well, since SQLite can hand back a handle even then; closing
        // a null one does nothing.
        sqlite3_close(db);
        return type;
    }
    // Runs SQL on the file with a connection of its own.
    void exec(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "") << sql;
        // SQLite allocates the message, so its own free function releases it; null is accepted
        // when there was no error.
        sqlite3_free(err);
        sqlite3_close(db);
    }
    std::string bytes() const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The file is refused with a reason containing `why`, and nothing in or beside it changes.
    void expectRefused(const char* why) {
        const std::string before = bytes();
        // Captures just this open, so the path and reason checked below must have been logged by
        // it.
        ScopedLogCapture capture;
        EXPECT_FALSE(ud->openFile(path));
        EXPECT_NE(ud->getOpenError().find(why), std::string::npos) << ud->getOpenError();
        EXPECT_TRUE(capture.contains(path));
        EXPECT_TRUE(capture.contains(why));
        EXPECT_EQ(ud->getFilePath(), "");
        EXPECT_EQ(bytes(), before);
        // These are the side files of SQLite's write-ahead log; finding one would mean the refused
        // file had been opened in that mode.
        EXPECT_FALSE(fs::exists(path + "-wal"));
        EXPECT_FALSE(fs::exists(path + "-shm"));
    }
    // Runs `body` in a child process and kills it (SIGKILL) soon after it calls ready(), which
    // returns at once; a body that returns waits there to be killed.
    static void killWhenReady(const std::function<void(const std::function<void()>& ready)>& body) {
        // The pipe carries one byte from child to parent as the ready signal, so the kill waits
        // for real progress instead of a guessed delay.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            body([&] {
                if (::write(fds[1], "x", 1) != 1) _exit(3);
            });
            for (;;) ::pause();
        }
        ::close(fds[1]);
        char c;
        // The parent has closed its own write end, so a child that exits early, for example
        // through _exit(2), makes this read return 0 rather than block.
        ASSERT_EQ(::read(fds[0], &c, 1), 1);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(fds[0]);
        // Confirms the child died from the signal and had not already exited by itself.
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    // Runs `body` in a child process and returns its exit code (-1 when it did not exit).
    static int inChild(const std::function<int()>& body) {
        pid_t child = ::fork();
        // _exit skips the exit handlers and static destructors copied from the parent, so the
        // child does not run the test program's shutdown.
        if (child == 0) _exit(body());
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    // The explicit length of 9 (4 + 1 + 4) keeps the embedded zero byte; built from the bare
    // literal, the string would end at "Star".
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

    // Switching to memory first shows that the values read after the reopen come from the file and
    // not from leftover state.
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

// Bools and ints share SQLite's integer type, so those two read as each other; the other pairings
// return the caller's default and log an error, with no conversion. The string "7" read as an int
// gives -1, not 7.
TEST_F(UserDefaultTest, ReadingAnotherTypeGivesTheDefaultAndLogs) {
    ud->openInMemory();
    ud->setIntegerForKey("i", 5);
    ud->setFloatForKey("f", 2.5f);
    ud->setStringForKey("s", "7");
    ud->setBoolForKey("b", true);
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
        // A fresh capture per case keeps errors logged by one case from counting for the next.
        ScopedLogCapture capture;
        EXPECT_TRUE(c.check()) << c.what;
        EXPECT_EQ(capture.errors() > 0, c.mismatch) << c.what;
    }
}

TEST_F(UserDefaultTest, KeysAreStoredLiterally) {
    ASSERT_TRUE(ud->openFile(path));
    const std::vector<std::string> keys = {
        "it's", "\"quoted\"", "x'); DROP TABLE store; --", "key = ?1", "%s%n", "", "émoji 🐴",
    };
    // Numbering from 100 gives each key its own value, none equal to the -1 default used when
    // reading back, so mixed-up or lost keys show.
    for (size_t i = 0; i < keys.size(); ++i) ud->setIntegerForKey(keys[i], static_cast<int>(i) + 100);
    ASSERT_TRUE(ud->openFile(path));
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(ud->getIntegerForKey(keys[i], -1), static_cast<int>(i) + 100) << keys[i];
        EXPECT_EQ(storedType(keys[i]), "integer") << keys[i];
    }
    // A key cut off at its quote would have been stored as "it".
    EXPECT_FALSE(ud->hasKey("it"));
}

TEST_F(UserDefaultTest, AFileThatCannotBeUsedFallsBackToMemoryAndIsLeftAlone) {  // not a database, no folder
    {
        std::ofstream junk(path, std::ios::binary);
        junk << "this is not a database, and it is someone's data";
    }
    const auto sizeBefore = fs::file_size(path);
    // The junk file tests the content check, the other path a folder that does not exist; both
    // must end in a working memory store.
    for (const std::string& bad : {path, (dir / "missing-dir" / "save.db").string()}) {
        ScopedLogCapture capture;
        EXPECT_FALSE(ud->openFile(bad));
        EXPECT_GT(capture.sink().count(LogLevel::Error), 0u);
        EXPECT_EQ(ud->getFilePath(), "");
        ud->setIntegerForKey("k", 3);  // still works, in memory
        EXPECT_EQ(ud->getIntegerForKey("k"), 3);
    }
    EXPECT_EQ(fs::file_size(path), sizeBefore);
}

TEST_F(UserDefaultTest, AKilledWriterLeavesAReadableStoreWithOldOrNewValues) {
    killWhenReady([&](const std::function<void()>& ready) {
        // Writes without end; ready once 200 sets are done.
        UserDefault* store = UserDefault::getInstance();
        if (!store->openFile(path)) _exit(2);
        for (int i = 1;; ++i) {
            store->setIntegerForKey("counter", i);
            store->setStringForKey("mirror", std::to_string(i));
            // The loop goes on after signalling, so the kill can land at any point, including the
            // middle of a write.
            if (i == 200) ready();
        }
    });
    ASSERT_TRUE(ud->openFile(path));
    // The counter is written before the mirror, so a kill between the two sets leaves, say,
    // counter 251 and mirror 250.
    const int counter = ud->getIntegerForKey("counter", -1);
    const int mirror = std::stoi(ud->getStringForKey("mirror", "-1"));
    // The signal is sent after the 200th pair, and finished sets must survive the death of the
    // process.
    EXPECT_GE(counter, 200);
    // Each set is atomic: the mirror is this counter or the one before it.
    EXPECT_TRUE(mirror == counter || mirror == counter - 1) << counter << " " << mirror;
    ud->setIntegerForKey("after", 1);  // writable after recovery
    EXPECT_EQ(ud->getIntegerForKey("after"), 1);
}

TEST_F(UserDefaultTest, AnotherProgramsDatabaseIsRefusedAndLeftAsItIs) {
    exec("CREATE TABLE notes(id INTEGER PRIMARY KEY, text); INSERT INTO notes(text) VALUES ('milk');");
    expectRefused("another program's data (tables notes");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // Write-ahead logging is recorded in the database file itself, so still reading "delete",
    // SQLite's default mode, shows that the refused open did not convert it.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "delete");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Without a unique key every set would add a row and reads would return the oldest; with an
// extra NOT NULL column every set would fail; a typed value column would change what is stored.
TEST_F(UserDefaultTest, AStoreTableOfAnotherShapeIsRefused) {
    for (const char* table :
         {"store(key TEXT, value)", "store(key TEXT PRIMARY KEY, value, owner TEXT NOT NULL)",
          "store(key TEXT PRIMARY KEY, value INTEGER)", "store(key TEXT PRIMARY KEY, value NOT NULL)",
          "store(key INTEGER PRIMARY KEY, value)", "store(key TEXT PRIMARY KEY)"}) {
        SCOPED_TRACE(table);
        // Starts from no file, because CREATE TABLE would fail on the store table left by the
        // previous shape.
        fs::remove(path);
        exec(std::string("CREATE TABLE ") + table);
        expectRefused("store table of another shape");
    }
    // Our own shape, written by hand, is ours; a table beside it is allowed.
    fs::remove(path);
    exec(
        "CREATE TABLE store(key TEXT PRIMARY KEY, value); INSERT INTO store VALUES ('coins', 5);"
        "CREATE TABLE notes(text);");
    ASSERT_TRUE(ud->openFile(path));
    EXPECT_EQ(ud->getIntegerForKey("coins"), 5);
}

TEST_F(UserDefaultTest, ADamagedFileIsRefusedAtOpen) {
    ASSERT_TRUE(ud->openFile(path));
    // 300 values of 100 characters are 30,000 bytes before keys and index, enough to spread the
    // table over many pages.
    for (int i = 0; i < 300; ++i) ud->setStringForKey("key " + std::to_string(i), std::string(100, 'a' + i % 26));
    ud->openInMemory();  // checkpoints the log into the file
    ASSERT_GT(fs::file_size(path), 8u * 4096);
    {
        // Opening for both reading and writing keeps the existing content; output mode alone would
        // truncate the file.
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        // The junk covers bytes 16400 to 18447, so the file header at the start stays intact and
        // the damage lies deeper in the file.
        f.seekp(4 * 4096 + 16);
        const std::string junk(2048, '\x5a');
        f.write(junk.data(), junk.size());
    }
    expectRefused("damaged");
}

// As root every file is writable, so the check runs as nobody.
TEST_F(UserDefaultTest, AFileThatCannotBeWrittenIsRefused) {
    ASSERT_TRUE(ud->openFile(path));
    ud->setIntegerForKey("coins", 5);
    ud->openInMemory();
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string before = bytes();
    // Giving up root cannot be undone within a process, so a child does it and the parent keeps
    // its rights. Exit code 0 is the expected refusal, 1 an open that succeeded, 2 a refusal for
    // another reason and 10 a failed change of user.
    const int code = inChild([&] {
        // The group goes first, because after setuid the process no longer has the right to change
        // it.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 10;
        if (ud->openFile(path)) return 1;
        return ud->getOpenError().find("cannot be written") != std::string::npos ? 0 : 2;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(bytes(), before);
}

// The second game has to be another process, since openFile in this one would just replace the
// singleton's own store. Its exit code is 0 when it opened the file and read 6, 1 when the file
// was in use, 2 for another refusal and 3 for a wrong value.
TEST_F(UserDefaultTest, ASecondGameOnTheSameFileIsRefusedUntilTheFirstCloses) {
    ASSERT_TRUE(ud->openFile(path));
    ud->setIntegerForKey("coins", 5);
    const auto secondGame = [&] {
        if (ud->openFile(path)) return ud->getIntegerForKey("coins") == 6 ? 0 : 3;
        return ud->getOpenError().find("in use by another running game") != std::string::npos ? 1 : 2;
    };
    EXPECT_EQ(inChild(secondGame), 1);
    ud->setIntegerForKey("coins", 6);  // the first keeps writing
    EXPECT_EQ(ud->getIntegerForKey("coins"), 6);
    // Releases the file, so the same child steps that returned 1 above now open it and find the 6
    // written after the refusal.
    ud->openInMemory();
    EXPECT_EQ(inChild(secondGame), 0);
}

TEST_F(UserDefaultTest, ABatchIsOneTransaction) {
    ASSERT_TRUE(ud->openFile(path));
    ud->setIntegerForKey("before", 1);
    {
        // The batch lasts as long as this object: its sets and deletes are committed together when
        // the outermost one goes out of scope.
        UserDefault::Batch batch;
        ud->setIntegerForKey("coins", 30);
        {
            // Nested batches join the outer one, so the end of this scope must leave "name"
            // invisible to other connections.
            UserDefault::Batch inner;
            ud->setStringForKey("name", "Star");
        }
        ud->deleteValueForKey("before");
        EXPECT_EQ(ud->getIntegerForKey("coins"), 30) << "the store reads its own batch";
        EXPECT_EQ(storedType("coins"), "absent") << "nobody else sees it before the end";
        EXPECT_EQ(storedType("name"), "absent") << "an inner batch commits nothing";
        // The delete is held back as well: the other connection still finds the old row.
        EXPECT_EQ(storedType("before"), "integer");
    }
    EXPECT_EQ(storedType("coins"), "integer");
    EXPECT_EQ(storedType("name"), "text");
    EXPECT_EQ(storedType("before"), "absent");
}

TEST_F(UserDefaultTest, AKillInsideABatchKeepsNoneOfIt) {
    killWhenReady([&](const std::function<void()>& ready) {
        UserDefault* store = UserDefault::getInstance();
        if (!store->openFile(path)) _exit(2);
        // Set before the batch opens, so it is committed by itself and must survive the kill.
        store->setIntegerForKey("before", 1);
        UserDefault::Batch batch;
        store->setIntegerForKey("coins", 30);
        store->setIntegerForKey("level", 2);
        ready();
        // Waiting here keeps the batch object alive; its destructor never runs, so nothing commits
        // the two sets.
        for (;;) ::pause();  // killed inside the batch
    });
    ASSERT_TRUE(ud->openFile(path));
    EXPECT_EQ(ud->getIntegerForKey("before"), 1);
    // The reopened store drops the unfinished transaction as a whole: neither "coins" nor "level"
    // is there.
    EXPECT_FALSE(ud->hasKey("coins"));
    EXPECT_FALSE(ud->hasKey("level"));
}

}  // namespace
