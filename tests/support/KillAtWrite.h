#pragma once
// A kill in the middle of a save, at a chosen write. Header-only, like the rest of the support
// set-up.
//
// killAtWrite(path, key, work) runs `work` in a child process with the store opened on the
// save file at `path` (the caller must not hold it open). A trigger put into the file makes the
// store's write of `key` fail; the child's log sink sees that failure and the child kills
// itself on the spot (SIGKILL), so `work` stops between two of its writes exactly as a kill at
// that moment would stop it. The trigger is taken out again afterwards. True when the child
// died that way.

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"

namespace engtest {

inline bool execOnSave(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

inline bool killAtWrite(const std::string& path, const std::string& key, const std::function<void()>& work) {
    if (!execOnSave(path, "CREATE TRIGGER kill_point BEFORE INSERT ON store WHEN NEW.key = '" + key +
                              "' BEGIN SELECT RAISE(ABORT, 'kill point'); END;"))
        return false;
    pid_t child = ::fork();
    if (child == 0) {
        struct KillSink : eng::LogSink {
            std::string needle;
            void write(eng::LogLevel level, const std::string&, const std::string& text) override {
                if (level == eng::LogLevel::Error && text.find(needle) != std::string::npos) ::raise(SIGKILL);
            }
        } sink;
        sink.needle = "cannot write \"" + key + "\"";
        eng::setLogSink(&sink);
        if (eng::getLogLevel() > eng::LogLevel::Error) eng::setLogLevel(eng::LogLevel::Error);
        if (!eng::UserDefault::getInstance()->openFile(path)) _exit(2);
        work();
        _exit(0);  // the write never came
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const bool dropped = execOnSave(path, "DROP TRIGGER kill_point");
    return dropped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace engtest
