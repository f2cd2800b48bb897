#pragma once
// The host's tools for save files: a text dump of a whole save, for comparing two runs, and
// prepared saves (presets) in the same text form, written over a save before a run.
//
// The text form: one "key = value" line per key; a value is an int (digits, optional sign), a
// float (any other number), or a string in double quotes (\" \\ and \xNN escapes). Blank
// lines and lines starting with # are skipped. A dump is a valid preset.

#include <string>

namespace host {

// Writes every key of the save file at `savePath` to `outPath`, one "key = value" line each in
// key order (ints as digits, floats with 17 significant digits, strings in quotes as the trace
// writes them). False with a message when either file cannot be used.
bool dumpSave(const std::string& savePath, const std::string& outPath, std::string& error);

// Writes every key of the preset file through the engine's store (as the game's own writes
// go). False with "FILE:LINE: ..." in `error` on an unreadable file or a bad line; nothing is
// written then.
bool applyPreset(const std::string& presetPath, std::string& error);

}  // namespace host
