/*
 * Serves parsed JSON by path, so a path is read and parsed again only after a purge. Success and
 * failure both end in a heap document entered in the map. Since the map holds pointers, adding a
 * path never moves a document already handed out.
 */
#include "Core/JsonReader.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"

namespace {
const char* const kLogTag = "JsonReader";
}

JsonReader::~JsonReader() { purgeAll(); }

const rapidjson::Document& JsonReader::open(const std::string& path) {
    auto found = _cache.find(path);
    if (found != _cache.end()) return *found->second;

    auto* files = eng::FileUtils::getInstance();
    auto* doc = new rapidjson::Document();
    if (!files->isFileExist(path)) {
        ENG_LOGE(kLogTag, "%s: not found, read as an empty table", path.c_str());
        doc->SetArray();
    } else {
        eng::json::ParseFailure failure;
        if (!eng::json::parse(files->getStringFromFile(path), *doc, &failure)) {
            ENG_LOGE(kLogTag, "%s: not valid JSON (%s at offset %zu), read as an empty table", path.c_str(),
                     failure.reason.c_str(), failure.offset);
            // Whatever root the failed parse left behind is replaced, so callers can still iterate
            // it.
            doc->SetArray();
        }
    }
    _cache.emplace(path, doc);
    return *doc;
}

bool JsonReader::purge(const std::string& path) {
    auto found = _cache.find(path);
    if (found == _cache.end()) return false;
    // The document goes first, because erase() invalidates the iterator that leads to it.
    delete found->second;
    _cache.erase(found);
    return true;
}

void JsonReader::purgeAll() {
    for (auto& entry : _cache) delete entry.second;
    _cache.clear();
}
