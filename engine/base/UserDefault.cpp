/*
 * Keeps typed values under string keys through one SQLite connection and three prepared statements
 * that all calls share. openFile() locks the file, checks that it belongs to this store and
 * switches it to WAL; a failure ends in an in-memory store, which is also what the first read or
 * write opens when nothing is open yet. Getters go through findValue(), check the stored type and
 * reset the statement; setters bind values and go through writeValue(). Nested batches share a
 * depth counter, and the outermost one owns the transaction.
 */
#include "engine/base/UserDefault.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace eng {

namespace {

constexpr const char* kLogTag = "UserDefault";

const char* typeName(int sqliteType) {
    switch (sqliteType) {
        case SQLITE_INTEGER: return "integer";
        case SQLITE_FLOAT: return "float";
        case SQLITE_TEXT: return "string";
        case SQLITE_BLOB: return "blob";
        default: return "null";
    }
}

// SQLite returns null for a NULL column, and a std::string cannot be built from a null pointer, so
// that case becomes "". Text is taken up to its first zero byte.
std::string columnText(sqlite3_stmt* st, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? text : "";
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    // Built on the first call. Its destructor runs at normal program exit and closes the store,
    // which also commits a batch still open then.
    static UserDefault instance;
    return &instance;
}

UserDefault::UserDefault() = default;

UserDefault::~UserDefault() { close(); }

// Can be called in any state, also twice in a row or after a half-finished open: finalizing a null
// statement does nothing, and each member is put back to its empty value. The batch depth stays,
// because Batch objects may still be alive and will count it down themselves.
void UserDefault::close() {
    if (_inTransaction) {
        // The batch ends with the store: what it set is kept.
        _inTransaction = false;
        exec("COMMIT", "commit the open batch");
    }
    // The statements go before the connection: sqlite3_close() refuses with SQLITE_BUSY while a
    // prepared statement exists.
    sqlite3_finalize(_select);
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_delete);
    _select = _upsert = _delete = nullptr;
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    // After the connection: closing another descriptor of the file earlier would drop
    // SQLite's own locks on it.
    if (_lockFd >= 0) ::close(_lockFd);
    _lockFd = -1;
    _path.clear();
}

bool UserDefault::exec(const char* sql, const char* what) {
    char* err = nullptr;
    const int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK)
        ENG_LOGE(kLogTag, "cannot %s in \"%s\": %s", what, _path.c_str(), err ? err : sqlite3_errstr(rc));
    sqlite3_free(err);
    return rc == SQLITE_OK;
}

// Fills _lockFd even when the lock is then refused; the caller's close() gives the descriptor
// back. An existing file keeps its content, since it is opened without O_TRUNC.
std::string UserDefault::lockFile(const std::string& path, bool* created) {
    struct stat st {};
    const bool existed = ::stat(path.c_str(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode)) return "is not a file";
    _lockFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (_lockFd < 0) return std::string(existed ? "cannot be written: " : "cannot be created: ") + std::strerror(errno);
    *created = !existed;
    // Two games on one file would each lose the other's writes ("database is locked").
    if (::flock(_lockFd, LOCK_EX | LOCK_NB) != 0) {
        // With LOCK_NB a lock held elsewhere is reported at once as EWOULDBLOCK instead of waiting
        // for the other game to quit.
        return errno == EWOULDBLOCK ? "is in use by another running game"
                                    : std::string("cannot be locked: ") + std::strerror(errno);
    }
    return "";
}

std::string UserDefault::checkOurs() {
    // Reads only: nothing in another program's file may change, not even by a checkpoint.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(_db, "main") == 1) return "cannot be written (read-only)";
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    // In LIKE a bare underscore matches any character, so it is escaped: "sqlite_sequence" is
    // skipped as SQLite's own, while a table called "sqlitedata" still counts. A new or empty file
    // gives no tables and goes on to the integrity check.
    int rc = sqlite3_prepare_v2(
        _db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'", -1, &st,
        nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) tables.emplace_back(columnText(st, 0));
    }
    sqlite3_finalize(st);
    // A complete read ends in SQLITE_DONE. Anything else comes from a failed prepare or a failed
    // step, and both are reported here.
    if (rc != SQLITE_DONE) {
        rc = sqlite3_errcode(_db);
        if (rc == SQLITE_NOTADB) return "is not an SQLite database";
        if (rc == SQLITE_CORRUPT) return std::string("is damaged: ") + sqlite3_errmsg(_db);
        return std::string("cannot be read: ") + sqlite3_errmsg(_db);
    }
    // Further tables are accepted as long as one is called store.
    if (!tables.empty() && std::find(tables.begin(), tables.end(), "store") == tables.end()) {
        std::string names;
        for (const std::string& t : tables) names += (names.empty() ? "" : ", ") + t;
        return "holds another program's data (tables " + names + ", no store table)";
    }
    if (!tables.empty()) {
        // Exactly (key TEXT PRIMARY KEY, value): without the unique key every set would add a
        // row and reads would find the oldest; another column, a NOT NULL or a type on value
        // would make sets fail or change what they store.
        std::string shape;
        // Describes the columns as one string to compare. A table store(key TEXT, value INTEGER)
        // gives "key text, value integer" and is refused. If the prepare fails, st is null, no row
        // is read and the empty shape is refused too.
        sqlite3_prepare_v2(_db, "SELECT name, lower(type), \"notnull\", pk FROM pragma_table_info('store')", -1, &st,
                           nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string type = columnText(st, 1);
            shape += (shape.empty() ? "" : ", ") + columnText(st, 0) + (type.empty() ? "" : " " + type) +
                     (sqlite3_column_int(st, 2) ? " not null" : "") + (sqlite3_column_int(st, 3) ? " primary key" : "");
        }
        sqlite3_finalize(st);
        if (shape != "key text primary key, value") return "has a store table of another shape (" + shape + ")";
    }
    std::string verdict;
    // A sound file gives the single row "ok". Otherwise the rows describe problems, at most three
    // of them, and are joined for the message. No row at all leaves the verdict empty and counts
    // as damage.
    if (sqlite3_prepare_v2(_db, "PRAGMA quick_check(3)", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) verdict += (verdict.empty() ? "" : " ") + columnText(st, 0);
    }
    sqlite3_finalize(st);
    if (verdict != "ok") {
        return "is damaged (integrity check: " + (verdict.empty() ? sqlite3_errmsg(_db) : verdict) + ")";
    }
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return "";
}

// The order matters: lock, open, check, and only then the first writes. On failure it returns with
// whatever was opened still in the members, and the caller must close().
std::string UserDefault::openStore(const std::string& path) {
    const bool memory = path.empty();
    bool created = false;
    if (!memory) {
        std::string why = lockFile(path, &created);
        if (!why.empty()) return why;
    }
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (memory) flags |= SQLITE_OPEN_MEMORY;
    int rc = sqlite3_open_v2(memory ? ":memory:" : path.c_str(), &_db, flags, nullptr);
    // SQLite usually hands back a connection even when opening fails. It holds the error text and
    // still has to be closed.
    if (rc != SQLITE_OK) return std::string("cannot be opened: ") + (_db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
    // Stays "" for memory, which is how getFilePath() tells the two apart.
    _path = path;
    if (!memory) {
        std::string why = checkOurs();
        if (!why.empty()) return why;
        // WAL: a set appends one frame to the log and commits atomically, with no fsync in
        // NORMAL mode, so every set is cheap. A killed process loses nothing (the log is in
        // the OS by then) and a power cut can at worst roll back the latest sets, never leave
        // a half-written value. The rollback journal would need several fsyncs per set.
        sqlite3_stmt* st = nullptr;
        std::string mode;
        if (sqlite3_prepare_v2(_db, "PRAGMA journal_mode=WAL", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            mode = columnText(st, 0);
        sqlite3_finalize(st);
        // The log lives beside the file, and taking the write lock proves a set can be made.
        if (mode != "wal" || sqlite3_exec(_db, "PRAGMA synchronous=NORMAL; BEGIN IMMEDIATE; COMMIT", nullptr, nullptr,
                                          nullptr) != SQLITE_OK) {
            // Ends the transaction if BEGIN worked but COMMIT did not. With none open it fails
            // harmlessly and the result is ignored.
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
            // Only a file that this call created is removed; one that was there before stays.
            if (created) ::unlink(path.c_str());
            return std::string("cannot be written: ") +
                   (mode == "wal" ? sqlite3_errmsg(_db) : "its folder takes no log file");
        }
    }
    // No declared type on value: each value keeps the SQLite type it was bound with.
    if (!exec("CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY, value)", "create the table") ||
        sqlite3_prepare_v2(_db, "SELECT value FROM store WHERE key = ?1", -1, &_select, nullptr) ||
        sqlite3_prepare_v2(_db, "INSERT OR REPLACE INTO store(key, value) VALUES(?1, ?2)", -1, &_upsert, nullptr) ||
        sqlite3_prepare_v2(_db, "DELETE FROM store WHERE key = ?1", -1, &_delete, nullptr)) {
        // The prepares return zero on success, so the chain stops at the first failure. Statements
        // made before it are finalized by the caller's close().
        return std::string("cannot be used: ") + sqlite3_errmsg(_db);
    }
    return "";
}

bool UserDefault::openFile(const std::string& path) {
    // Comes first so that reopening the current path does not run into this object's own lock,
    // since flock() treats a second open of the file as a rival.
    close();
    // Reading a file in WAL mode creates its log and index beside it; a refused file keeps
    // none that it did not have.
    struct stat st {};
    const bool hadLog = ::stat((path + "-wal").c_str(), &st) == 0, hadIndex = ::stat((path + "-shm").c_str(), &st) == 0;
    // An empty path is refused here, because openStore() would take it as a request for a memory
    // store.
    _openError = path.empty() ? "is not given" : openStore(path);
    if (_openError.empty()) return true;
    // Has to come before the log files are removed, as the connection may still be using them. It
    // leaves _openError alone, and so does openInMemory(), so the reason can still be read after
    // the fallback.
    close();
    if (!path.empty() && !hadLog) ::unlink((path + "-wal").c_str());
    if (!path.empty() && !hadIndex) ::unlink((path + "-shm").c_str());
    ENG_LOGE(kLogTag, "the save file \"%s\" %s; it is left as it is", path.c_str(), _openError.c_str());
    ENG_LOGW(kLogTag, "values will not be saved: using an in-memory store");
    openInMemory();
    return false;
}

void UserDefault::openInMemory() {
    close();
    // If even this fails, the connection and statements are null: reads return their defaults,
    // writes do nothing, and the next call tries again through ensureOpen().
    if (!openStore("").empty()) {
        ENG_LOGE(kLogTag, "cannot open an in-memory store: %s", _db ? sqlite3_errmsg(_db) : "?");
        close();
    }
}

const std::string& UserDefault::getFilePath() const { return _path; }

void UserDefault::ensureOpen() {
    if (!_db) openInMemory();
}

UserDefault::Batch::Batch() { getInstance()->beginBatch(); }

UserDefault::Batch::~Batch() { getInstance()->endBatch(); }

void UserDefault::beginBatch() {
    ensureOpen();
    // Only the step from depth 0 to 1 begins a transaction; a batch inside another just raises the
    // count. If BEGIN fails, _inTransaction stays false and each set commits on its own.
    if (_batchDepth++ == 0 && _db) _inTransaction = exec("BEGIN", "begin a batch");
}

void UserDefault::endBatch() {
    // The count goes down even when there is nothing to commit. That is the case after a reopen
    // inside a batch, where close() has already committed and cleared the flag.
    if (--_batchDepth > 0 || !_inTransaction) return;
    _inTransaction = false;
    // An I/O error inside may have rolled the transaction back already: then its sets are lost.
    if (sqlite3_get_autocommit(_db)) {
        ENG_LOGE(kLogTag, "a batch in \"%s\" was rolled back by an error; its sets are lost", _path.c_str());
        return;
    }
    // A failed COMMIT can leave the transaction open. Without the rollback, later sets would
    // silently join it and not be durable.
    if (!exec("COMMIT", "commit a batch")) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

// On a hit the shared statement is returned standing on its row. The caller reads column 0 and
// must then reset it, because an unreset select keeps a read transaction open. On a miss or an
// error it is reset here and null is returned.
sqlite3_stmt* UserDefault::findValue(const std::string& key) {
    ensureOpen();
    if (!_select) return nullptr;
    sqlite3_reset(_select);
    // SQLITE_TRANSIENT makes SQLite copy the key, so the binding does not depend on how long the
    // caller's string lives.
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW) return _select;
    if (rc != SQLITE_DONE) ENG_LOGE(kLogTag, "cannot read \"%s\": %s", key.c_str(), sqlite3_errmsg(_db));
    sqlite3_reset(_select);
    return nullptr;
}

// Expects the statement with its parameters bound. A failure is logged but not reported to the
// caller of the setter.
void UserDefault::writeValue(const std::string& key, sqlite3_stmt* stmt, const char* what) {
    // Outside a batch the statement is its own transaction, durable when step returns.
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) ENG_LOGE(kLogTag, "cannot %s \"%s\": %s", what, key.c_str(), sqlite3_errmsg(_db));
    sqlite3_reset(stmt);
    // Frees SQLite's copies of the key and value, which would otherwise stay in memory until the
    // next write.
    sqlite3_clear_bindings(stmt);
}

bool UserDefault::getBoolForKey(const std::string& key, bool def) {
    sqlite3_stmt* row = findValue(key);
    if (!row) return def;
    bool result = def;
    int type = sqlite3_column_type(row, 0);
    // Any nonzero integer reads as true, so a key set to 5 as an integer gives true here.
    if (type == SQLITE_INTEGER) result = sqlite3_column_int64(row, 0) != 0;
    else ENG_LOGW(kLogTag, "key \"%s\" holds a %s, not a bool; using the default", key.c_str(), typeName(type));
    sqlite3_reset(row);
    return result;
}

int UserDefault::getIntegerForKey(const std::string& key, int def) {
    sqlite3_stmt* row = findValue(key);
    if (!row) return def;
    int result = def;
    int type = sqlite3_column_type(row, 0);
    if (type == SQLITE_INTEGER) {
        // Read in 64 bits and checked before narrowing: with a 32-bit int, a stored 3000000000
        // gives the default and not a wrapped negative number.
        sqlite3_int64 v = sqlite3_column_int64(row, 0);
        if (v < INT_MIN || v > INT_MAX)
            ENG_LOGW(kLogTag, "key \"%s\" holds %lld, out of int range; using the default", key.c_str(),
                     static_cast<long long>(v));
        else result = static_cast<int>(v);
    } else {
        ENG_LOGW(kLogTag, "key \"%s\" holds a %s, not an integer; using the default", key.c_str(), typeName(type));
    }
    sqlite3_reset(row);
    return result;
}

float UserDefault::getFloatForKey(const std::string& key, float def) {
    sqlite3_stmt* row = findValue(key);
    if (!row) return def;
    float result = def;
    int type = sqlite3_column_type(row, 0);
    // Integers are not converted: a key holding INTEGER 3 gives the default. The double was
    // widened from a float by the setter, so casting back loses nothing.
    if (type == SQLITE_FLOAT) result = static_cast<float>(sqlite3_column_double(row, 0));
    else ENG_LOGW(kLogTag, "key \"%s\" holds a %s, not a float; using the default", key.c_str(), typeName(type));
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
        // The length comes from SQLite and not from a terminator, so zero bytes inside the value
        // survive. The text must be fetched first, as that call may convert the value and change
        // its byte count.
        result.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    } else {
        ENG_LOGW(kLogTag, "key \"%s\" holds a %s, not a string; using the default", key.c_str(), typeName(type));
    }
    sqlite3_reset(row);
    return result;
}

// Stored and traced as 1 or 0, so nothing in the file tells a bool from an integer.
void UserDefault::setBoolForKey(const std::string& key, bool value) { setIntegerForKey(key, value ? 1 : 0); }

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    ENG_TRACE("save", "%s = %d", key.c_str(), value);
    ensureOpen();
    if (!_upsert) return;
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(_upsert, 2, value);
    writeValue(key, _upsert, "write");
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    // Nine significant digits tell any two floats apart; 0.1f is traced as 0.100000001.
    ENG_TRACE("save", "%s = %.9g", key.c_str(), static_cast<double>(value));
    ensureOpen();
    if (!_upsert) return;
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // SQLite stores a NaN as NULL, so reading it back logs a type mismatch and returns the
    // default.
    sqlite3_bind_double(_upsert, 2, static_cast<double>(value));
    writeValue(key, _upsert, "write");
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    // Quoting keeps a value with a newline on one trace line, as \x0a. The macro evaluates it only
    // while a sink is installed.
    ENG_TRACE("save", "%s = %s", key.c_str(), Trace::quoted(value).c_str());
    ensureOpen();
    if (!_upsert) return;
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    writeValue(key, _upsert, "write");
}

// True for a stored value of any type, even one that the typed getters would turn down.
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
    // Deleting a key that does not exist also ends in SQLITE_DONE, so it logs no error.
    writeValue(key, _delete, "delete");
}

// Inside a Batch this commits nothing; the sets still wait for the outermost one to end.
void UserDefault::flush() {}

}  // namespace eng
