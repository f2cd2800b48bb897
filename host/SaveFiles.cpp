/*
 * Turns a save's key-value table into text and such text back into store writes. The dump reads
 * the SQLite file directly, read-only, while a preset goes through the engine's UserDefault, so
 * the two directions share only the text form. The parsing helpers sort each value into int, float
 * or string, and a preset is parsed whole before its first write.
 */
#include "SaveFiles.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/base/Trace.h"
#include "engine/base/UserDefault.h"

namespace host {

bool dumpSave(const std::string& savePath, const std::string& outPath, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(savePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = "cannot open the save '" + savePath + "' to dump it";
        // SQLite can hand back a handle even when the open fails, so it is closed here too;
        // closing null does nothing.
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM store ORDER BY key", -1, &rows, nullptr) != SQLITE_OK) {
        error = "the save '" + savePath + "' has no store table";
        sqlite3_close(db);
        return false;
    }
    // Opened only once the query is known to work, so a bad save does not empty an existing dump.
    FILE* out = std::fopen(outPath.c_str(), "wb");
    if (!out) {
        error = "cannot write the save dump '" + outPath + "'";
        sqlite3_finalize(rows);
        sqlite3_close(db);
        return false;
    }
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        std::fprintf(out, "%s = ", key ? key : "");
        switch (sqlite3_column_type(rows, 1)) {
            case SQLITE_INTEGER: std::fprintf(out, "%lld\n", sqlite3_column_int64(rows, 1)); break;
            case SQLITE_FLOAT: std::fprintf(out, "%.17g\n", sqlite3_column_double(rows, 1)); break;
            case SQLITE_NULL: std::fputs("null\n", out); break;
            default: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
                // Asked after the text call, so the count is that of the text form. Passing it on
                // keeps zero bytes inside the string.
                const int n = sqlite3_column_bytes(rows, 1);
                std::fprintf(out, "%s\n", eng::Trace::quoted(std::string(text ? text : "", n)).c_str());
            }
        }
    }
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(rows);
    sqlite3_close(db);
    // Output is buffered, so a full disk may show only when the close flushes it.
    const bool ok = std::fclose(out) == 0;
    if (!ok) error = "cannot write the save dump '" + outPath + "'";
    return ok;
}

namespace {

struct PresetValue {
    enum class Kind { Int, Float, String } kind = Kind::Int;
    std::string key;
    long long i = 0;
    double f = 0;
    std::string s;
};

// Undoes the quoting of a string value. Fails on a bare quote inside, an unknown escape or a
// missing end quote; `out` may then hold a part of the text.
bool unquote(const std::string& text, std::string& out) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return false;
    out.clear();
    for (size_t k = 1; k + 1 < text.size(); ++k) {
        char c = text[k];
        if (c == '"') return false;
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps onto the escaped character, which must lie before the closing quote. In a text of
        // quote, backslash, quote (size 3) k becomes 2, and 3 > 2 refuses it.
        if (++k + 1 > text.size() - 1) return false;
        c = text[k];
        if (c == '"' || c == '\\') {
            out += c;
        } else if (c == 'x' && k + 3 <= text.size() - 1) {
            // Both hex digits must fit before the closing quote: \x41 gives the byte 65, and k
            // then skips the two digits.
            char* end = nullptr;
            const std::string hex = text.substr(k + 1, 2);
            const long v = std::strtol(hex.c_str(), &end, 16);
            if (!end || *end != '\0') return false;
            out += static_cast<char>(v);
            k += 2;
        } else {
            return false;
        }
    }
    return true;
}

// Tries the kinds in order: quoted string, whole number, then any other number. The whole text
// must be used up, so "12abc" fails as both int and float.
bool parseValue(const std::string& text, PresetValue& v) {
    if (!text.empty() && text.front() == '"') {
        v.kind = PresetValue::Kind::String;
        return unquote(text, v.s);
    }
    char* end = nullptr;
    errno = 0;
    v.i = std::strtoll(text.c_str(), &end, 10);
    if (!text.empty() && end && *end == '\0') {
        v.kind = PresetValue::Kind::Int;
        // A whole number too big for an int is an error and does not become a float: 3000000000 is
        // refused, while 2.5 stops strtoll at the dot and goes on to strtod.
        return errno == 0 && v.i >= INT_MIN && v.i <= INT_MAX;
    }
    v.kind = PresetValue::Kind::Float;
    v.f = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

}  // namespace

bool applyPreset(const std::string& presetPath, std::string& error) {
    FILE* f = std::fopen(presetPath.c_str(), "rb");
    if (!f) {
        error = "cannot read the preset '" + presetPath + "'";
        return false;
    }
    std::string text;
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, got);
    std::fclose(f);

    // Collected first so that a bad last line cannot leave the earlier ones applied.
    std::vector<PresetValue> values;
    std::stringstream lines(text);
    std::string line;
    // Skipped lines count too, so n in the message is the line's place in the file.
    for (int n = 1; std::getline(lines, line); ++n) {
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        const size_t last = line.find_last_not_of(" \t\r");
        line = line.substr(first, last - first + 1);
        // The first " = " splits, so a quoted value may hold another one.
        const size_t eq = line.find(" = ");
        PresetValue v;
        if (eq == std::string::npos || eq == 0 || !parseValue(line.substr(eq + 3), v)) {
            error = presetPath + ":" + std::to_string(n) + ": expected 'key = value'";
            return false;
        }
        v.key = line.substr(0, eq);
        values.push_back(v);
    }
    eng::UserDefault* store = eng::UserDefault::getInstance();
    for (const PresetValue& v : values) {
        switch (v.kind) {
            case PresetValue::Kind::Int: store->setIntegerForKey(v.key, static_cast<int>(v.i)); break;
            case PresetValue::Kind::Float: store->setFloatForKey(v.key, static_cast<float>(v.f)); break;
            case PresetValue::Kind::String: store->setStringForKey(v.key, v.s); break;
        }
    }
    store->flush();
    return true;
}

}  // namespace host
