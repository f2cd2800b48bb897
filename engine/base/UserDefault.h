#pragma once
// The key-value store: bool, int, float and string values in one key space.
//
// Backed by SQLite, one table store(key TEXT PRIMARY KEY, value) holding SQLite's own types:
// INTEGER for ints and bools, REAL for floats, TEXT for strings. Every set is written at once
// in its own transaction, so values are durable when the call returns and flush() has nothing
// left to do. A read of a key stored with another type returns the default and logs (ints and
// bools share INTEGER, so they read as each other). In memory until openFile(); a file that
// cannot be opened is logged and the store falls back to a fresh in-memory one.
// Game thread only.

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class UserDefault {
public:
    static UserDefault* getInstance();

    // Opens (or creates) the SQLite file at `path`; false and an in-memory store on failure.
    bool openFile(const std::string& path);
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

    ~UserDefault();

private:
    UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    bool openDatabase(const std::string& path);
    void close();
    void ensureOpen();
    // Steps a prepared statement that selects one value for `key`; nullptr when absent.
    sqlite3_stmt* findValue(const std::string& key);
    void writeValue(const std::string& key, sqlite3_stmt* stmt, const char* what);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::string _path;
};

}  // namespace eng
