#pragma once
// The host's tools for save files: a text dump of a whole save, for comparing two runs.

#include <string>

namespace host {

// Writes every key of the save file at `savePath` to `outPath`, one "key = value" line each in
// key order (ints as digits, floats with 17 significant digits, strings in quotes as the trace
// writes them). False with a message when either file cannot be used.
bool dumpSave(const std::string& savePath, const std::string& outPath, std::string& error);

}  // namespace host
