/*
 * Turns armature JSON files into shared ArmatureData records, found by armature name, and keeps a
 * second map from each file to the names it registered. A load walks the armatures in order and
 * reads the bones of each before its animations, because movement keys are matched against the
 * bones already read. A missing file, a parse error or an absent "armatures" array ends the load
 * before either map is touched. Smaller mistakes are logged, and the value falls back to a default
 * or the entry is skipped. Removal goes by the file map, then checks the file stored in each
 * record to see who owns the name now.
 */
#include "engine/armature/ArmatureDataManager.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"

namespace eng {

namespace {

constexpr const char* kLogTag = "Armature";
using JValue = rapidjson::Value;

// [x, y] or {"x":..,"y":..} / {"width":..,"height":..}; x and y keep their values otherwise.
void readPair(const json::Object& o, const char* key, const char* a, const char* b, float* x, float* y) {
    const JValue* v = o.find(key);
    if (!v) return;
    float fx = 0, fy = 0;
    // Both elements have to convert before either output is written, so a pair with one bad
    // element leaves x and y at the caller's defaults instead of half changed.
    if (v->IsArray() && v->Size() == 2 && json::readFloat((*v)[0], &fx) && json::readFloat((*v)[1], &fy)) {
        *x = fx;
        *y = fy;
        return;
    }
    if (v->IsObject()) {
        // Each coordinate falls back on its own here: {"width": 100} sets x to 100 and y keeps the
        // value it came in with.
        const json::Object pair = o.child(key);
        *x = pair.getFloat(a, *x);
        *y = pair.getFloat(b, *y);
        return;
    }
    // Arrays of the wrong length or with an element that is no number end up here too.
    o.warn(key, std::string("holds ") + json::kindName(*v) + ", [x, y] or an object expected; default used");
}

// The "bones" object of a movement: per bone name an array of keys. Keys of unknown bones and
// keys that are not objects are logged and skipped.
void readBoneKeys(const json::Object& m, const ArmatureData& data, MovementData& md) {
    const JValue* bones = m.getObject("bones");
    if (!bones) return;
    for (const auto& member : bones->GetObject()) {
        const std::string bone = member.name.GetString();
        const bool known = std::any_of(data.bones.begin(), data.bones.end(),
                                       [&](const ArmatureBoneData& b) { return b.name == bone; });
        // The bone list has to be complete by now. Only this bone's keys are dropped; the loop
        // goes on with the next bone.
        if (!known || !member.value.IsArray()) {
            m.warn("bones",
                   "keys of bone \"" + bone + "\" skipped (" + (known ? "not an array" : "no such bone") + ")");
            continue;
        }
        std::vector<ArmatureBoneKey> keys;
        int ki = -1;
        for (const auto& kv : member.value.GetArray()) {
            // The counter rises before the object check, so a skipped entry still counts and
            // messages give the key's position in the file's array.
            const json::Object k(kv, kLogTag, data.file, m.place() + " bone " + bone + " key " + std::to_string(++ki));
            if (!k.isObject()) continue;
            ArmatureBoneKey key;
            // A negative frame is moved to 0, so a key at -5 sorts together with the keys of frame
            // 0.
            key.frame = std::max(0, k.getInt("frame", 0));
            key.x = k.getFloat("x", 0);
            key.y = k.getFloat("y", 0);
            key.rotation = k.getFloat("rotation", 0);
            key.scaleX = k.getFloat("scaleX", 1);
            key.scaleY = k.getFloat("scaleY", 1);
            key.alpha = std::clamp(k.getFloat("alpha", 1), 0.f, 1.f);
            // Keeps two cases apart: a key without "display" leaves the earlier image showing,
            // while a key with "display": "" hides it.
            key.hasDisplay = k.has("display");
            if (key.hasDisplay) key.display = k.getString("display", "");
            keys.push_back(key);
        }
        // The file may list keys in any order. The sort is stable, so keys on the same frame stay
        // in file order: frames 10, 0, 10 become 0, then the first 10, then the second.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const ArmatureBoneKey& a, const ArmatureBoneKey& b) { return a.frame < b.frame; });
        // A bone whose list gave no usable key gets no entry, so a list found in boneKeys has at
        // least one key.
        if (!keys.empty()) md.boneKeys[bone] = std::move(keys);
    }
}

}  // namespace

const MovementData* ArmatureData::findMovement(const std::string& movementName) const {
    int i = indexOfMovement(movementName);
    // The pointer leads into the movements vector, so it is valid only while this ArmatureData
    // lives and the vector is unchanged.
    return i < 0 ? nullptr : &movements[i];
}

int ArmatureData::indexOfMovement(const std::string& movementName) const {
    // With duplicate names the first in file order is found; later ones can be reached only by
    // index.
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
    // A file that changed on disk is read again only after removeArmatureFileInfo() or clear().
    if (isFileAdded(configFile)) return true;
    FileUtils* fu = FileUtils::getInstance();
    if (configFile.empty() || !fu->isFileExist(configFile)) {
        ENG_LOGE(kLogTag, "armature file not found: %s", configFile.c_str());
        return false;
    }
    rapidjson::Document doc;
    json::ParseFailure failure;
    if (!json::parse(fu->getStringFromFile(configFile), doc, &failure)) {
        ENG_LOGE(kLogTag, "armature file %s: JSON parse error at offset %zu: %s", configFile.c_str(), failure.offset,
                 failure.reason.c_str());
        return false;
    }
    const json::Object top(doc, kLogTag, configFile, "top level");
    // The type is checked first, so a document whose top level is an array or a plain value gives
    // a null list and fails below.
    const JValue* list = doc.IsObject() ? top.getArray("armatures") : nullptr;
    if (!list) {
        ENG_LOGE(kLogTag, "armature file %s: no \"armatures\" array", configFile.c_str());
        return false;
    }
    // Default for armatures without a rate of their own: with 30 here, an armature that names 24
    // runs at 24 and the others at 30.
    float fileRate = top.getFloat("frameRate", 60);
    std::vector<std::string> names;
    int index = -1;
    for (const auto& entry : list->GetArray()) {
        ++index;
        const json::Object a(entry, kLogTag, configFile, "armature " + std::to_string(index));
        std::string name = a.getString("name", "");
        if (name.empty()) {
            ENG_LOGW(kLogTag, "armature file %s: armature %d has no name, skipped", configFile.c_str(), index);
            continue;
        }
        auto data = std::make_shared<ArmatureData>();
        data->name = name;
        data->file = configFile;
        data->frameRate = a.getFloat("frameRate", fileRate);
        // Written as a negated comparison so that NaN is caught along with zero and negative
        // rates. Movement durations are divided by this value further down.
        if (!(data->frameRate > 0)) {
            ENG_LOGW(kLogTag, "armature file %s: armature %s: frameRate %g invalid, 60 used", configFile.c_str(),
                     name.c_str(), data->frameRate);
            data->frameRate = 60;
        }
        float w = 0, h = 0;
        readPair(a, "size", "width", "height", &w, &h);
        // fmax returns the other operand when one is NaN, so a NaN size becomes 0 just as a
        // negative one does.
        data->contentSize = Size(std::fmax(0.f, w), std::fmax(0.f, h));
        float ax = 0.5f, ay = 0.5f;
        readPair(a, "anchor", "x", "y", &ax, &ay);
        data->anchorPoint = Vec2(ax, ay);
        if (const JValue* bones = a.getArray("bones")) {
            int bi = -1;
            for (const auto& bv : bones->GetArray()) {
                const json::Object b(bv, kLogTag, configFile, "armature " + name + " bone " + std::to_string(++bi));
                ArmatureBoneData bd;
                bd.name = b.getString("name", "");
                if (bd.name.empty()) {
                    ENG_LOGW(kLogTag, "armature file %s: armature %s: bone without a name skipped", configFile.c_str(),
                             name.c_str());
                    continue;
                }
                bd.parent = b.getString("parent", "");
                bd.x = b.getFloat("x", 0);
                bd.y = b.getFloat("y", 0);
                bd.rotation = b.getFloat("rotation", 0);
                bd.scaleX = b.getFloat("scaleX", 1);
                bd.scaleY = b.getFloat("scaleY", 1);
                bd.z = b.getInt("z", 0);
                bd.display = b.getString("display", "");
                // Searches only the bones stored so far, so a bone that names itself or a later
                // bone as parent gets the warning. The bone is stored all the same, with its
                // parent name unchanged.
                const bool parentBefore = std::any_of(data->bones.begin(), data->bones.end(),
                                                      [&](const ArmatureBoneData& p) { return p.name == bd.parent; });
                if (!bd.parent.empty() && !parentBefore) {
                    ENG_LOGW(
                        kLogTag,
                        "armature file %s: armature %s: bone %s: parent \"%s\" is not an earlier bone; drawn as a root",
                        configFile.c_str(), name.c_str(), bd.name.c_str(), bd.parent.c_str());
                }
                data->bones.push_back(bd);
            }
        }
        if (const JValue* anims = a.getArray("animations")) {
            int mi = -1;
            for (const auto& mv : anims->GetArray()) {
                ++mi;
                const json::Object m(mv, kLogTag, configFile, "armature " + name + " animation " + std::to_string(mi));
                if (!m.isObject()) continue;
                MovementData md;
                md.name = m.getString("name", "");
                // Whole frames; a length that is no int (1e30 frames, NaN) is none at all.
                const double frames =
                    m.has("frames") ? m.getNumber("frames", 0) : m.getNumber("duration", 0) * data->frameRate;
                // "frames" wins when both lengths are given; otherwise seconds are converted, so a
                // duration of 0.5 at 30 frames per second gives 15.
                if (!roundToInt(frames, &md.frames)) {
                    m.warn(m.has("frames") ? "frames" : "duration", "gives no whole number of frames; made 0");
                    md.frames = 0;
                }
                if (md.frames < 0) {
                    ENG_LOGW(kLogTag, "armature file %s: armature %s: animation %d (%s) has a negative length, made 0",
                             configFile.c_str(), name.c_str(), mi, md.name.c_str());
                    md.frames = 0;
                }
                // Worked out again from the whole frames, so that both lengths agree: 0.51 s at 30
                // is 15.3 frames, kept as 15, and the duration becomes 0.5 s.
                md.duration = md.frames / data->frameRate;
                md.loop = m.getBool("loop", false);
                md.durationTo = m.getInt("durationTo", 0);
                readBoneKeys(m, *data, md);
                // An unnamed animation keeps its place so that indices stay those of the file.
                data->movements.push_back(md);
            }
        }
        // Stored only once the record is complete. An older record of the same name is replaced in
        // the map, while nodes that share it keep it alive.
        _armatures[name] = data;
        names.push_back(name);
    }
    // Also done when no armature in the list was usable, so adding such a file again returns true
    // without reading it.
    _files[configFile] = names;
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFile) {
    auto it = _files.find(configFile);
    if (it == _files.end()) return;
    for (const std::string& name : it->second) {
        // A file that defines a name twice lists it twice; the second lookup then finds nothing,
        // which the end check allows for.
        auto a = _armatures.find(name);
        // Another file may have replaced it since; that one stays.
        if (a != _armatures.end() && a->second->file == configFile) _armatures.erase(a);
    }
    // Comes last because the loop above reads the names stored in this entry.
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
