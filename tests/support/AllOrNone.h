#pragma once
// A grant or payment is one save: killed at any of its writes it keeps none of itself, and run
// to its end it keeps all. Header-only, over KillAtWrite.h.
//
// expectAllOrNone(path, keys, grant) runs `grant` in a child process with the store opened on
// the save file at `path` (the caller must not hold it open): once per key of `keys`, killed at
// that key's write, after which every row of the file must be as before; then once uncut, after
// which the keys whose rows changed must be exactly `keys`. The file is left holding the whole
// grant.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/UserDefault.h"
#include "support/KillAtWrite.h"

namespace engtest {

// Every row of the store in the save file at `path`: key -> the value as SQLite quotes it.
inline std::map<std::string, std::string> saveRows(const std::string& path) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT key, quote(value) FROM store", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// Runs `work` to its end in a child process with the store on `path`; true when it got there.
inline bool runUncut(const std::string& path, const std::function<void()>& work) {
    pid_t child = ::fork();
    if (child == 0) {
        if (!eng::UserDefault::getInstance()->openFile(path)) _exit(2);
        work();
        _exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline void expectAllOrNone(const std::string& path, const std::vector<std::string>& keys,
                            const std::function<void()>& grant) {
    const std::map<std::string, std::string> before = saveRows(path);
    ASSERT_FALSE(before.empty()) << path << " holds no save";
    for (const std::string& key : keys) {
        SCOPED_TRACE("killed at " + key);
        EXPECT_TRUE(killAtWrite(path, key, grant)) << "the write never came";
        EXPECT_EQ(saveRows(path), before) << "a part of the grant was kept";
    }
    ASSERT_TRUE(runUncut(path, grant));
    const std::map<std::string, std::string> after = saveRows(path);
    std::set<std::string> changed;
    for (const auto& [key, value] : after) {
        auto old = before.find(key);
        if (old == before.end() || old->second != value) changed.insert(key);
    }
    for (const auto& [key, value] : before) {
        if (!after.count(key)) changed.insert(key);
    }
    EXPECT_EQ(changed, std::set<std::string>(keys.begin(), keys.end())) << "the keys the whole grant changes";
}

}  // namespace engtest
