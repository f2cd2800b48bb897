#include "engine/armature/ArmatureDataManager.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

const char* kTag = "Armature";
using JValue = rapidjson::Value;

float getFloat(const JValue& o, const char* key, float def) {
    auto it = o.FindMember(key);
    return it != o.MemberEnd() && it->value.IsNumber() ? it->value.GetFloat() : def;
}

std::string getString(const JValue& o, const char* key) {
    auto it = o.FindMember(key);
    return it != o.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

// [x, y] or {"x":..,"y":..} / {"width":..,"height":..}
bool readPair(const JValue& o, const char* key, const char* a, const char* b, float* x, float* y) {
    auto it = o.FindMember(key);
    if (it == o.MemberEnd()) return false;
    const JValue& v = it->value;
    if (v.IsArray() && v.Size() >= 2 && v[0].IsNumber() && v[1].IsNumber()) {
        *x = v[0].GetFloat();
        *y = v[1].GetFloat();
        return true;
    }
    if (v.IsObject()) {
        *x = getFloat(v, a, *x);
        *y = getFloat(v, b, *y);
        return true;
    }
    return false;
}

// The "bones" object of a movement: per bone name an array of keys. Keys of unknown bones and
// keys that are not objects are logged and skipped.
void readBoneKeys(const JValue& m, const ArmatureData& data, MovementData& md, const std::string& file) {
    auto bones = m.FindMember("bones");
    if (bones == m.MemberEnd()) return;
    if (!bones->value.IsObject()) {
        ENG_LOGW(kTag, "armature file %s: armature %s: animation %s: \"bones\" is not an object, ignored", file.c_str(),
                 data.name.c_str(), md.name.c_str());
        return;
    }
    for (const auto& member : bones->value.GetObject()) {
        const std::string bone = member.name.GetString();
        const bool known = std::any_of(data.bones.begin(), data.bones.end(),
                                       [&](const ArmatureBoneData& b) { return b.name == bone; });
        if (!known || !member.value.IsArray()) {
            ENG_LOGW(kTag, "armature file %s: armature %s: animation %s: keys of bone \"%s\" skipped (%s)",
                     file.c_str(), data.name.c_str(), md.name.c_str(), bone.c_str(),
                     known ? "not an array" : "no such bone");
            continue;
        }
        std::vector<ArmatureBoneKey> keys;
        for (const auto& k : member.value.GetArray()) {
            if (!k.IsObject()) continue;
            ArmatureBoneKey key;
            key.frame = std::max(0, (int)std::lround(getFloat(k, "frame", 0)));
            key.x = getFloat(k, "x", 0);
            key.y = getFloat(k, "y", 0);
            key.rotation = getFloat(k, "rotation", 0);
            key.scaleX = getFloat(k, "scaleX", 1);
            key.scaleY = getFloat(k, "scaleY", 1);
            key.alpha = std::clamp(getFloat(k, "alpha", 1), 0.f, 1.f);
            auto display = k.FindMember("display");
            key.hasDisplay = display != k.MemberEnd() && display->value.IsString();
            if (key.hasDisplay) key.display = display->value.GetString();
            keys.push_back(key);
        }
        std::stable_sort(keys.begin(), keys.end(),
                         [](const ArmatureBoneKey& a, const ArmatureBoneKey& b) { return a.frame < b.frame; });
        if (!keys.empty()) md.boneKeys[bone] = std::move(keys);
    }
}

}  // namespace

const MovementData* ArmatureData::findMovement(const std::string& movementName) const {
    int i = indexOfMovement(movementName);
    return i < 0 ? nullptr : &movements[i];
}

int ArmatureData::indexOfMovement(const std::string& movementName) const {
    for (size_t i = 0; i < movements.size(); ++i) {
        if (movements[i].name == movementName) return (int)i;
    }
    return -1;
}

ArmatureDataManager* ArmatureDataManager::getInstance() {
    static ArmatureDataManager instance;
    return &instance;
}

bool ArmatureDataManager::isFileAdded(const std::string& configFile) const { return _files.count(configFile) > 0; }

bool ArmatureDataManager::addArmatureFileInfo(const std::string& configFile) {
    if (isFileAdded(configFile)) return true;
    FileUtils* fu = FileUtils::getInstance();
    if (configFile.empty() || !fu->isFileExist(configFile)) {
        ENG_LOGE(kTag, "armature file not found: %s", configFile.c_str());
        return false;
    }
    std::string text = fu->getStringFromFile(configFile);
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError()) {
        ENG_LOGE(kTag, "armature file %s: JSON parse error at offset %zu: %s", configFile.c_str(), doc.GetErrorOffset(),
                 rapidjson::GetParseError_En(doc.GetParseError()));
        return false;
    }
    auto list = doc.IsObject() ? doc.FindMember("armatures") : doc.MemberEnd();
    if (!doc.IsObject() || list == doc.MemberEnd() || !list->value.IsArray()) {
        ENG_LOGE(kTag, "armature file %s: no \"armatures\" array", configFile.c_str());
        return false;
    }
    float fileRate = getFloat(doc, "frameRate", 60);
    std::vector<std::string> names;
    int index = -1;
    for (const auto& a : list->value.GetArray()) {
        ++index;
        std::string name = a.IsObject() ? getString(a, "name") : "";
        if (name.empty()) {
            ENG_LOGW(kTag, "armature file %s: armature %d has no name, skipped", configFile.c_str(), index);
            continue;
        }
        auto data = std::make_shared<ArmatureData>();
        data->name = name;
        data->file = configFile;
        data->frameRate = getFloat(a, "frameRate", fileRate);
        if (data->frameRate <= 0) {
            ENG_LOGW(kTag, "armature file %s: armature %s: frameRate %g invalid, 60 used", configFile.c_str(),
                     name.c_str(), data->frameRate);
            data->frameRate = 60;
        }
        float w = 0, h = 0;
        readPair(a, "size", "width", "height", &w, &h);
        data->contentSize = Size(std::fmax(0.f, w), std::fmax(0.f, h));
        float ax = 0.5f, ay = 0.5f;
        readPair(a, "anchor", "x", "y", &ax, &ay);
        data->anchorPoint = Vec2(ax, ay);
        auto bones = a.FindMember("bones");
        if (bones != a.MemberEnd() && bones->value.IsArray()) {
            for (const auto& b : bones->value.GetArray()) {
                if (!b.IsObject() || getString(b, "name").empty()) {
                    ENG_LOGW(kTag, "armature file %s: armature %s: bone without a name skipped", configFile.c_str(),
                             name.c_str());
                    continue;
                }
                ArmatureBoneData bd;
                bd.name = getString(b, "name");
                bd.parent = getString(b, "parent");
                bd.x = getFloat(b, "x", 0);
                bd.y = getFloat(b, "y", 0);
                bd.rotation = getFloat(b, "rotation", 0);
                bd.scaleX = getFloat(b, "scaleX", 1);
                bd.scaleY = getFloat(b, "scaleY", 1);
                bd.z = (int)getFloat(b, "z", 0);
                bd.display = getString(b, "display");
                const bool parentBefore = std::any_of(data->bones.begin(), data->bones.end(),
                                                      [&](const ArmatureBoneData& p) { return p.name == bd.parent; });
                if (!bd.parent.empty() && !parentBefore) {
                    ENG_LOGW(kTag, "armature file %s: armature %s: bone %s: parent \"%s\" is not an earlier bone; drawn as a root",
                             configFile.c_str(), name.c_str(), bd.name.c_str(), bd.parent.c_str());
                }
                data->bones.push_back(bd);
            }
        }
        auto anims = a.FindMember("animations");
        if (anims != a.MemberEnd() && anims->value.IsArray()) {
            int mi = -1;
            for (const auto& m : anims->value.GetArray()) {
                ++mi;
                if (!m.IsObject()) continue;
                MovementData md;
                md.name = getString(m, "name");
                auto frames = m.FindMember("frames");
                if (frames != m.MemberEnd() && frames->value.IsNumber()) {
                    md.frames = (int)std::lround(frames->value.GetDouble());
                } else {
                    md.frames = (int)std::lround(getFloat(m, "duration", 0) * data->frameRate);
                }
                if (md.frames < 0) {
                    ENG_LOGW(kTag, "armature file %s: armature %s: animation %d (%s) has a negative length, made 0",
                             configFile.c_str(), name.c_str(), mi, md.name.c_str());
                    md.frames = 0;
                }
                md.duration = md.frames / data->frameRate;
                auto loop = m.FindMember("loop");
                md.loop = loop != m.MemberEnd() && loop->value.IsBool() && loop->value.GetBool();
                md.durationTo = (int)getFloat(m, "durationTo", 0);
                readBoneKeys(m, *data, md, configFile);
                // An unnamed animation keeps its place so that indices stay those of the file.
                data->movements.push_back(md);
            }
        }
        _armatures[name] = data;
        names.push_back(name);
    }
    _files[configFile] = names;
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFile) {
    auto it = _files.find(configFile);
    if (it == _files.end()) return;
    for (const std::string& name : it->second) {
        auto a = _armatures.find(name);
        // Another file may have replaced it since; that one stays.
        if (a != _armatures.end() && a->second->file == configFile) _armatures.erase(a);
    }
    _files.erase(it);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = _armatures.find(name);
    return it == _armatures.end() ? nullptr : it->second;
}

void ArmatureDataManager::clear() {
    _armatures.clear();
    _files.clear();
}

}  // namespace eng
