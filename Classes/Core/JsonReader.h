#pragma once
// The cache of parsed configuration documents, by path.
//
// open() reads a file through the engine's file utilities (search paths in order, then the
// asset root) and parses it once as strict JSON with eng::json::parse (a complete UTF-8
// byte-order mark is skipped; a broken mark, a NUL byte or too deep a nesting is a failure);
// later opens of the same path text return the same document without touching the file. Paths are compared as exact
// texts, never normalised. The reader owns every document; a reference stays valid until that path is purged (nothing
// in the game purges, so documents live for the run).
//
// A missing file, an empty one or one that is not valid JSON gives an empty document whose
// root is an array of no elements (so readers can walk it like any table). The failure is
// logged once, with the path and the parse error, and cached like a success.
// Game thread only; no lock.

#include <map>
#include <string>

#include <rapidjson/document.h>

#include "Core/Singleton.h"

class JsonReader : public jor::Singleton<JsonReader, jor::SingletonBase> {
public:
    ~JsonReader() override;

    const rapidjson::Document& open(const std::string& path);
    // True when the path was cached: its document is deleted and the entry removed.
    bool purge(const std::string& path);
    void purgeAll();

    bool isCached(const std::string& path) const { return _cache.count(path) > 0; }

private:
    friend class jor::Singleton<JsonReader, jor::SingletonBase>;
    JsonReader() = default;

    std::map<std::string, rapidjson::Document*> _cache;
};
