#include "Core/ConfigRecord.h"

#include <cstring>

#include "Core/JorUtils.h"
#include "engine/base/Log.h"

namespace {

const char* const kTag = "Config";

const char* kindName(const rapidjson::Value& v) {
    switch (v.GetType()) {
        case rapidjson::kNullType: return "null";
        case rapidjson::kFalseType:
        case rapidjson::kTrueType: return "a boolean";
        case rapidjson::kObjectType: return "an object";
        case rapidjson::kArrayType: return "an array";
        case rapidjson::kStringType: return "a text";
        case rapidjson::kNumberType:
            if (v.IsInt()) return "an integer";
            return v.IsInt64() || v.IsUint64() ? "an integer outside 32 bits" : "a fraction";
    }
    return "something else";
}

}  // namespace

namespace configrecord_detail {

void warnRoot(const char* file) {
    ENG_LOGW(kTag, "%s: the root is not an array, no records read", file ? file : "");
}

void warnElement(const char* file, int index) {
    ENG_LOGW(kTag, "%s record %d: not an object, skipped", file ? file : "", index);
}

}  // namespace configrecord_detail

void ConfigRecord::warn(const char* key, const char* problem) const {
    ENG_LOGW(kTag, "%s record %d key \"%s\": %s", _file, _index, key, problem);
}

const rapidjson::Value* ConfigRecord::find(const char* key) const {
    if (!_object.IsObject()) return nullptr;
    // Scan in member order so a repeated key resolves to its first occurrence.
    size_t len = std::strlen(key);
    for (auto it = _object.MemberBegin(); it != _object.MemberEnd(); ++it) {
        const rapidjson::Value& name = it->name;
        if (name.GetStringLength() == len && std::memcmp(name.GetString(), key, len) == 0) return &it->value;
    }
    return nullptr;
}

int ConfigRecord::getInt(const char* key) const {
    const rapidjson::Value* v = find(key);
    if (!v) {
        if (!_object.IsObject()) warn(key, "the record is not an object, read as 0");
        return 0;
    }
    if (v->IsInt()) return v->GetInt();
    std::string problem = std::string("holds ") + kindName(*v) + ", integer expected, read as 0";
    warn(key, problem.c_str());
    return 0;
}

std::string ConfigRecord::getText(const char* key) const {
    const rapidjson::Value* v = find(key);
    if (!v) {
        warn(key, "missing, text expected, read as empty");
        return std::string();
    }
    if (v->IsString()) return std::string(v->GetString(), v->GetStringLength());
    std::string problem = std::string("holds ") + kindName(*v) + ", text expected, read as empty";
    warn(key, problem.c_str());
    return std::string();
}

std::string ConfigRecord::getNullableText(const char* key) const {
    std::string text = getText(key);
    if (text == "null") text.clear();
    return text;
}

float ConfigRecord::getHundredths(const char* key) const {
    return static_cast<float>(getInt(key)) / 100.0f;
}

std::vector<int> ConfigRecord::getIntList(const char* key) const {
    return jor::JorUtils::SplitStringToInt(getText(key), ",");
}

std::vector<std::string> ConfigRecord::getTextList(const char* key) const {
    return jor::JorUtils::SplitString(getText(key), ",");
}
