/*
 * Reads typed values out of one JSON record and turns malformed content into a default plus a log
 * line instead of a failure. Lookups go through find; getInt and getText do the type checks, and
 * the flag, fraction, list and nullable readers build on those two, so they inherit the same
 * defaults and warnings.
 */
#include "Core/ConfigRecord.h"

#include "Core/JorUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Json.h"

namespace {

const char* const kLogTag = "Config";

}  // namespace

namespace configrecord_detail {

void warnRoot(const char* file) {
    ENG_LOGW(kLogTag, "%s: the root is not an array, no records read", file ? file : "");
}

void warnElement(const char* file, int index) {
    ENG_LOGW(kLogTag, "%s record %d: not an object, skipped", file ? file : "", index);
}

}  // namespace configrecord_detail

void ConfigRecord::warn(const char* key, const char* problem) const {
    ENG_LOGW(kLogTag, "%s record %d key \"%s\": %s", _file, _index, key, problem);
}

const rapidjson::Value* ConfigRecord::find(const char* key) const { return eng::json::find(_object, key); }

int ConfigRecord::getInt(const char* key) const {
    const rapidjson::Value* v = find(key);
    if (!v) {
        // A missing key in a real object stays silent because absent integers are a normal way to
        // say 0.
        if (!_object.IsObject()) warn(key, "the record is not an object, read as 0");
        return 0;
    }
    // IsInt is strict: 3.0 is stored as a double and 3000000000 exceeds 32 bits, so both are
    // reported and read as 0.
    if (v->IsInt()) return v->GetInt();
    std::string problem = std::string("holds ") + eng::json::kindName(*v) + ", integer expected, read as 0";
    warn(key, problem.c_str());
    return 0;
}

std::string ConfigRecord::getText(const char* key) const {
    const rapidjson::Value* v = find(key);
    if (!v) {
        warn(key, "missing, text expected, read as empty");
        return std::string();
    }
    // Passing the length keeps text after an embedded NUL.
    if (v->IsString()) return std::string(v->GetString(), v->GetStringLength());
    std::string problem = std::string("holds ") + eng::json::kindName(*v) + ", text expected, read as empty";
    warn(key, problem.c_str());
    return std::string();
}

std::string ConfigRecord::getNullableText(const char* key) const {
    std::string text = getText(key);
    // Exact match: "Null" or " null" stays as text.
    if (text == "null") text.clear();
    return text;
}

float ConfigRecord::getHundredths(const char* key) const { return static_cast<float>(getInt(key)) / 100.0f; }

std::vector<int> ConfigRecord::getIntList(const char* key) const {
    return jor::JorUtils::SplitStringToInt(getText(key), ",");
}

std::vector<std::string> ConfigRecord::getTextList(const char* key) const {
    return jor::JorUtils::SplitString(getText(key), ",");
}
