#pragma once
// The key-value store: bool, int, float and string values in one key space.
//
// Backed by SQLite, one table store(key TEXT PRIMARY KEY, value) holding SQLite's own types:
// INTEGER for ints and bools, REAL for floats, TEXT for strings. Every set is written at once
// in its own transaction, so values are durable when the call returns and flush() has nothing
// left to do; a Batch groups several sets into one transaction. A read of a key stored with
// another type returns the default and logs (ints and bools share INTEGER, so they read as
// each other). In memory until openFile(); a file that cannot be opened is logged and the
// store falls back to a fresh in-memory one.
// Game thread only.

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class UserDefault {
public:
    static UserDefault* getInstance();

    // Opens (or creates) the SQLite file at `path` as the store, and keeps it locked against
    // other processes until the store is closed or replaced. The file is refused, left as it
    // is, when it is not ours (it must be empty or hold our store table with its shape: a text
    // key that is the primary key and a value column without a type), fails SQLite's quick
    // integrity check, cannot be written, or is open in another running game. Refused or not
    // openable: false, the reason in getOpenError(), one error line, and an in-memory store.
    bool openFile(const std::string& path);
    // Why the last openFile() failed; "" after a success.
    const std::string& getOpenError() const { return _openError; }
    // Replaces the store with a fresh empty in-memory one.
    void openInMemory();
    // The open file, "" when in memory.
    const std::string& getFilePath() const;

    bool getBoolForKey(const std::string& key, bool def = false);
    int getIntegerForKey(const std::string& key, int def = 0);
    float getFloatForKey(const std::string& key, float def = 0.f);
    std::string getStringForKey(const std::string& key, const std::string& def = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);
    // Values are already durable; kept for callers that flush after a batch of sets.
    void flush();

    // One logical save: the sets and deletes made while a Batch lives are one transaction,
    // durable together when the outermost Batch ends, and none of them is kept if the process
    // dies first. Reads in between see them. Batches nest; an inner one commits nothing of its
    // own. Reopening the store ends an open batch first (its sets are committed).
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    ~UserDefault();

private:
    UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // Opens `path` ("" for memory) as the store; "" on success, else why not (the caller closes).
    std::string openStore(const std::string& path);
    // Opens and locks the file into _lockFd; "" or why not. `created`: the file is new.
    std::string lockFile(const std::string& path, bool* created);
    // "" when the open connection's file is ours and sound, else why not.
    std::string checkOurs();
    // Runs SQL on the store; false (logged with `what`) on failure.
    bool exec(const char* sql, const char* what);
    void close();
    void ensureOpen();
    void beginBatch();
    void endBatch();
    // Steps a prepared statement that selects one value for `key`; nullptr when absent.
    sqlite3_stmt* findValue(const std::string& key);
    void writeValue(const std::string& key, sqlite3_stmt* stmt, const char* what);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::string _path;
    std::string _openError;
    int _lockFd = -1;  // the open file, locked while it is the store
    int _batchDepth = 0;
    bool _inTransaction = false;  // the outermost batch began a transaction
};

}  // namespace eng
