#include "Core/JsonReader.h"

#include <rapidjson/error/en.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {
const char* const kTag = "JsonReader";
}

JsonReader::~JsonReader() { purgeAll(); }

const rapidjson::Document& JsonReader::open(const std::string& path) {
    auto found = _cache.find(path);
    if (found != _cache.end()) return *found->second;

    auto* files = eng::FileUtils::getInstance();
    auto* doc = new rapidjson::Document();
    if (!files->isFileExist(path)) {
        ENG_LOGE(kTag, "%s: not found, read as an empty table", path.c_str());
        doc->SetArray();
    } else {
        std::string text = files->getStringFromFile(path);
        // The tables are strict JSON: the length-taking parse would quietly skip a UTF-8
        // byte-order mark, so refuse one here.
        bool bom = text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0;
        if (!bom) doc->Parse(text.data(), text.size());
        if (bom || doc->HasParseError()) {
            ENG_LOGE(kTag, "%s: not valid JSON (%s at offset %zu), read as an empty table", path.c_str(),
                     bom ? "byte-order mark" : rapidjson::GetParseError_En(doc->GetParseError()),
                     bom ? static_cast<size_t>(0) : doc->GetErrorOffset());
            // A failed parse may leave partial state behind: start from a clean document.
            delete doc;
            doc = new rapidjson::Document();
            doc->SetArray();
        }
    }
    _cache.emplace(path, doc);
    return *doc;
}

bool JsonReader::purge(const std::string& path) {
    auto found = _cache.find(path);
    if (found == _cache.end()) return false;
    delete found->second;
    _cache.erase(found);
    return true;
}

void JsonReader::purgeAll() {
    for (auto& entry : _cache) delete entry.second;
    _cache.clear();
}
