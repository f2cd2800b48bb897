#include "SaveFiles.h"

#include <sqlite3.h>

#include <cstdio>

#include "engine/base/Trace.h"

namespace host {

bool dumpSave(const std::string& savePath, const std::string& outPath, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(savePath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        error = "cannot open the save '" + savePath + "' to dump it";
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM store ORDER BY key", -1, &rows, nullptr) != SQLITE_OK) {
        error = "the save '" + savePath + "' has no store table";
        sqlite3_close(db);
        return false;
    }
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
                const int n = sqlite3_column_bytes(rows, 1);
                std::fprintf(out, "%s\n", eng::Trace::quoted(std::string(text ? text : "", n)).c_str());
            }
        }
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
    const bool ok = std::fclose(out) == 0;
    if (!ok) error = "cannot write the save dump '" + outPath + "'";
    return ok;
}

}  // namespace host
