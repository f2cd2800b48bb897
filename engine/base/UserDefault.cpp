#include "engine/base/UserDefault.h"

#include <sqlite3.h>

#include <climits>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace eng {

namespace {

const char* kTag = "UserDefault";

const char* typeName(int sqliteType) {
    switch (sqliteType) {
        case SQLITE_INTEGER: return "integer";
        case SQLITE_FLOAT: return "float";
        case SQLITE_TEXT: return "string";
        case SQLITE_BLOB: return "blob";
        default: return "null";
    }
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    static UserDefault instance;
    return &instance;
}

UserDefault::UserDefault() = default;

UserDefault::~UserDefault() { close(); }

void UserDefault::close() {
    sqlite3_finalize(_select);
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _select = _upsert = _delete = nullptr;
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    _path.clear();
}

bool UserDefault::openDatabase(const std::string& path) {
    const bool memory = path.empty();
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (memory) flags |= SQLITE_OPEN_MEMORY;
    int rc = sqlite3_open_v2(memory ? ":memory:" : path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        ENG_LOGE(kTag, "cannot open store \"%s\": %s", path.c_str(),
                 db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return false;
    }
    if (!memory) {
        // WAL: a set appends one frame to the log and commits atomically, with no fsync in
        // NORMAL mode, so every set is cheap. A killed process loses nothing (the log is in
        // the OS by then) and a power cut can at worst roll back the latest sets, never leave
        // a half-written value. The rollback journal would need several fsyncs per set.
        // The first statement also tells us whether the file is a database at all.
        char* err = nullptr;
        rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr,
                          nullptr, &err);
        if (rc != SQLITE_OK) {
            ENG_LOGE(kTag, "cannot use store \"%s\": %s", path.c_str(), err ? err : "?");
            sqlite3_free(err);
            sqlite3_close(db);
            return false;
        }
    }
    // No declared type on value: each value keeps the SQLite type it was bound with.
    char* err = nullptr;
    rc = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY, value)",
                      nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        ENG_LOGE(kTag, "cannot create the table in \"%s\": %s", path.c_str(), err ? err : "?");
        sqlite3_free(err);
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt *sel = nullptr, *ups = nullptr, *del = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM store WHERE key = ?1", -1, &sel, nullptr) ||
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO store(key, value) VALUES(?1, ?2)", -1,
                           &ups, nullptr) ||
        sqlite3_prepare_v2(db, "DELETE FROM store WHERE key = ?1", -1, &del, nullptr)) {
        ENG_LOGE(kTag, "cannot prepare statements on \"%s\": %s", path.c_str(),
                 sqlite3_errmsg(db));
        sqlite3_finalize(sel);
        sqlite3_finalize(ups);
        sqlite3_finalize(del);
        sqlite3_close(db);
        return false;
    }
    close();
    _db = db;
    _select = sel;
    _upsert = ups;
    _delete = del;
    _path = path;
    return true;
}

bool UserDefault::openFile(const std::string& path) {
    if (!path.empty() && openDatabase(path)) return true;
    if (path.empty()) ENG_LOGE(kTag, "no store file given");
    ENG_LOGW(kTag, "values will not be saved: using an in-memory store");
    close();
    openDatabase("");
    return false;
}

void UserDefault::openInMemory() {
    close();
    openDatabase("");
}

const std::string& UserDefault::getFilePath() const { return _path; }

void UserDefault::ensureOpen() {
    if (!_db) openDatabase("");
}

sqlite3_stmt* UserDefault::findValue(const std::string& key) {
    ensureOpen();
    if (!_select) return nullptr;
    sqlite3_reset(_select);
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW) return _select;
    if (rc != SQLITE_DONE)
        ENG_LOGE(kTag, "cannot read \"%s\": %s", key.c_str(), sqlite3_errmsg(_db));
    sqlite3_reset(_select);
    return nullptr;
}

void UserDefault::writeValue(const std::string& key, sqlite3_stmt* stmt, const char* what) {
    // Autocommit: the statement is its own transaction, durable when step returns.
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        ENG_LOGE(kTag, "cannot %s \"%s\": %s", what, key.c_str(), sqlite3_errmsg(_db));
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

bool UserDefault::getBoolForKey(const std::string& key, bool def) {
    sqlite3_stmt* row = findValue(key);
    if (!row) return def;
    bool result = def;
    int type = sqlite3_column_type(row, 0);
    if (type == SQLITE_INTEGER)
        result = sqlite3_column_int64(row, 0) != 0;
    else
        ENG_LOGW(kTag, "key \"%s\" holds a %s, not a bool; using the default", key.c_str(),
                 typeName(type));
    sqlite3_reset(row);
    return result;
}

int UserDefault::getIntegerForKey(const std::string& key, int def) {
    sqlite3_stmt* row = findValue(key);
    if (!row) return def;
    int result = def;
    int type = sqlite3_column_type(row, 0);
    if (type == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(row, 0);
        if (v < INT_MIN || v > INT_MAX)
            ENG_LOGW(kTag, "key \"%s\" holds %lld, out of int range; using the default",
                     key.c_str(), static_cast<long long>(v));
        else
            result = static_cast<int>(v);
    } else {
        ENG_LOGW(kTag, "key \"%s\" holds a %s, not an integer; using the default", key.c_str(),
                 typeName(type));
    }
    sqlite3_reset(row);
    return result;
}

float UserDefault::getFloatForKey(const std::string& key, float def) {
    sqlite3_stmt* row = findValue(key);
    if (!row) return def;
    float result = def;
    int type = sqlite3_column_type(row, 0);
    if (type == SQLITE_FLOAT)
        result = static_cast<float>(sqlite3_column_double(row, 0));
    else
        ENG_LOGW(kTag, "key \"%s\" holds a %s, not a float; using the default", key.c_str(),
                 typeName(type));
    sqlite3_reset(row);
    return result;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& def) {
    sqlite3_stmt* row = findValue(key);
    if (!row) return def;
    std::string result = def;
    int type = sqlite3_column_type(row, 0);
    if (type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        result.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    } else {
        ENG_LOGW(kTag, "key \"%s\" holds a %s, not a string; using the default", key.c_str(),
                 typeName(type));
    }
    sqlite3_reset(row);
    return result;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    setIntegerForKey(key, value ? 1 : 0);
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    ENG_TRACE("save", "%s = %d", key.c_str(), value);
    ensureOpen();
    if (!_upsert) return;
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(_upsert, 2, value);
    writeValue(key, _upsert, "write");
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    ENG_TRACE("save", "%s = %.9g", key.c_str(), static_cast<double>(value));
    ensureOpen();
    if (!_upsert) return;
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_double(_upsert, 2, static_cast<double>(value));
    writeValue(key, _upsert, "write");
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    ENG_TRACE("save", "%s = %s", key.c_str(), Trace::quoted(value).c_str());
    ensureOpen();
    if (!_upsert) return;
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    writeValue(key, _upsert, "write");
}

bool UserDefault::hasKey(const std::string& key) {
    sqlite3_stmt* row = findValue(key);
    if (!row) return false;
    sqlite3_reset(row);
    return true;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    ENG_TRACE("save", "%s deleted", key.c_str());
    ensureOpen();
    if (!_delete) return;
    sqlite3_bind_text(_delete, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    writeValue(key, _delete, "delete");
}

void UserDefault::flush() {}

}  // namespace eng
