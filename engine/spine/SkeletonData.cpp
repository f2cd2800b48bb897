#include "engine/spine/SkeletonData.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/2d/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

using Anim = SkeletonAnimationData;

namespace {

const char* kTag = "Skeleton";
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

using JValue = rapidjson::Value;

float getFloat(const JValue& o, const char* key, float def) {
    auto it = o.FindMember(key);
    return it != o.MemberEnd() && it->value.IsNumber() ? it->value.GetFloat() : def;
}

int getInt(const JValue& o, const char* key, int def) {
    auto it = o.FindMember(key);
    if (it == o.MemberEnd() || !it->value.IsNumber()) return def;
    return it->value.IsInt() ? it->value.GetInt() : (int)it->value.GetDouble();
}

bool getBool(const JValue& o, const char* key, bool def) {
    auto it = o.FindMember(key);
    return it != o.MemberEnd() && it->value.IsBool() ? it->value.GetBool() : def;
}

std::string getString(const JValue& o, const char* key, const std::string& def) {
    auto it = o.FindMember(key);
    return it != o.MemberEnd() && it->value.IsString() ? std::string(it->value.GetString(), it->value.GetStringLength())
                                                       : def;
}

const JValue* member(const JValue& o, const char* key) {
    if (!o.IsObject()) return nullptr;
    auto it = o.FindMember(key);
    return it != o.MemberEnd() ? &it->value : nullptr;
}

int hexByte(const std::string& s, size_t i) {
    if (i + 2 > s.size()) return 255;
    char buf[3] = {s[i], s[i + 1], 0};
    char* end = nullptr;
    long v = std::strtol(buf, &end, 16);
    return end == buf + 2 ? (int)v : 255;
}

// "rrggbbaa" or "rrggbb"; opaque white for anything shorter.
Color4F parseColor(const std::string& hex, const Color4F& def = Color4F()) {
    if (hex.size() < 6) return def;
    Color4F c;
    c.r = hexByte(hex, 0) / 255.0f;
    c.g = hexByte(hex, 2) / 255.0f;
    c.b = hexByte(hex, 4) / 255.0f;
    c.a = hex.size() >= 8 ? hexByte(hex, 6) / 255.0f : 1.0f;
    return c;
}

bool isStepped(const JValue& key) {
    const JValue* curve = member(key, "curve");
    return curve && curve->IsString() && std::string(curve->GetString()) == "stepped";
}

// The greatest "time" of any key anywhere below `v` (timelines nest differently per version).
float maxKeyTime(const JValue& v) {
    float best = 0;
    if (v.IsArray()) {
        for (const auto& e : v.GetArray()) {
            if (e.IsObject()) best = std::max(best, getFloat(e, "time", 0));
            if (e.IsObject() || e.IsArray()) best = std::max(best, maxKeyTime(e));
        }
    } else if (v.IsObject()) {
        for (const auto& m : v.GetObject()) {
            if (m.value.IsObject() || m.value.IsArray()) best = std::max(best, maxKeyTime(m.value));
        }
    }
    return best;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Attachment

void Attachment::updateOffset() {
    if (type != AttachmentType::Region) return;
    // Without a region the quad is the attachment's own box.
    float regionW = width, regionH = height, origW = width, origH = height, offX = 0, offY = 0;
    if (hasRegion() && region.originalWidth > 0 && region.originalHeight > 0) {
        regionW = (float)region.width;
        regionH = (float)region.height;
        origW = (float)region.originalWidth;
        origH = (float)region.originalHeight;
        offX = (float)region.offsetX;
        offY = (float)region.offsetY;
    }
    float rsx = origW != 0 ? width / origW * scaleX : scaleX;
    float rsy = origH != 0 ? height / origH * scaleY : scaleY;
    float lx = -width / 2 * scaleX + offX * rsx;
    float ly = -height / 2 * scaleY + offY * rsy;
    float lx2 = lx + regionW * rsx;
    float ly2 = ly + regionH * rsy;
    float cs = std::cos(rotation * kDegToRad), sn = std::sin(rotation * kDegToRad);
    const float corners[8] = {lx, ly, lx, ly2, lx2, ly2, lx2, ly};
    for (int i = 0; i < 4; ++i) {
        float cx = corners[2 * i], cy = corners[2 * i + 1];
        offset[2 * i] = cx * cs - cy * sn + x;
        offset[2 * i + 1] = cx * sn + cy * cs + y;
    }
}

void Attachment::updateUVs() {
    const float u = region.u, v = region.v, u2 = region.u2, v2 = region.v2;
    if (type == AttachmentType::Region) {
        // Corners bottom-left, top-left, top-right, bottom-right of the image; texture v grows down.
        if (region.degrees == 90) {
            const float t[8] = {u, v, u2, v, u2, v2, u, v2};
            std::copy(t, t + 8, uvs);
        } else if (region.degrees == 270) {
            const float t[8] = {u2, v2, u, v2, u, v, u2, v};
            std::copy(t, t + 8, uvs);
        } else {
            const float t[8] = {u, v2, u, v, u2, v, u2, v2};
            std::copy(t, t + 8, uvs);
        }
        return;
    }
    if (type != AttachmentType::Mesh && type != AttachmentType::LinkedMesh) return;
    meshUVs.resize(regionUVs.size());
    // Region UVs span the original image; the packed part may be trimmed (offsets from the
    // original's bottom-left) and rotated on the page.
    float w = (float)region.width, h = (float)region.height;
    float ow = region.originalWidth > 0 ? (float)region.originalWidth : w;
    float oh = region.originalHeight > 0 ? (float)region.originalHeight : h;
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        float s = regionUVs[i], t = regionUVs[i + 1];
        if (w > 0 && h > 0) {
            s = (s * ow - region.offsetX) / w;
            t = (t * oh - (oh - region.offsetY - h)) / h;
        }
        float pu, pv;
        if (region.degrees == 90) {
            pu = 1 - t;
            pv = s;
        } else if (region.degrees == 270) {
            pu = t;
            pv = 1 - s;
        } else {
            pu = s;
            pv = t;
        }
        meshUVs[i] = u + pu * (u2 - u);
        meshUVs[i + 1] = v + pv * (v2 - v);
    }
}

bool Attachment::setImageOverride(const std::string& imagePath, Texture2D* texture) {
    if (type != AttachmentType::Region && type != AttachmentType::Mesh) return false;
    auto page = std::make_shared<AtlasPage>();
    page->name = imagePath;
    page->texturePath = imagePath;
    page->setTexture(texture);
    if (texture) {
        page->width = texture->getPixelsWide();
        page->height = texture->getPixelsHigh();
    }
    region.page = page;
    region.u = 0;
    region.v = 0;
    region.u2 = 1;
    region.v2 = 1;
    region.degrees = 0;
    if (type == AttachmentType::Mesh) {
        // The whole image stands for the whole original: no trim, no rotation.
        region.x = region.y = 0;
        region.offsetX = region.offsetY = 0;
        region.width = region.originalWidth = std::max(1, page->width);
        region.height = region.originalHeight = std::max(1, page->height);
    }
    // A region keeps its packed geometry, so its quad keeps covering the same area.
    updateOffset();
    updateUVs();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Skin

void Skin::addAttachment(int slotIndex, const std::string& key, std::unique_ptr<Attachment> attachment) {
    _attachments[{slotIndex, key}] = std::move(attachment);
}

Attachment* Skin::getAttachment(int slotIndex, const std::string& key) const {
    auto it = _attachments.find({slotIndex, key});
    return it == _attachments.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------------------------------------
// SkeletonData lookups

int SkeletonData::findBoneIndex(const std::string& name) const {
    for (size_t i = 0; i < _bones.size(); ++i) {
        if (_bones[i].name == name) return (int)i;
    }
    return -1;
}

int SkeletonData::findSlotIndex(const std::string& name) const {
    for (size_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].name == name) return (int)i;
    }
    return -1;
}

const BoneData* SkeletonData::findBone(const std::string& name) const {
    int i = findBoneIndex(name);
    return i < 0 ? nullptr : &_bones[i];
}

const SlotData* SkeletonData::findSlot(const std::string& name) const {
    int i = findSlotIndex(name);
    return i < 0 ? nullptr : &_slots[i];
}

Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const auto& s : _skins) {
        if (s->getName() == name) return s.get();
    }
    return nullptr;
}

const SkeletonEventData* SkeletonData::findEvent(const std::string& name) const {
    auto it = _events.find(name);
    return it == _events.end() ? nullptr : &it->second;
}

const SkeletonAnimationData* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : _animations) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Reader

class SkeletonJsonReader {
public:
    SkeletonJsonReader(SkeletonData& data, const Atlas* atlas, float scale, const std::string& file)
        : _data(data), _atlas(atlas), _scale(scale), _file(file) {}

    bool read(const JValue& root, std::string* error);

private:
    void readBones(const JValue& bones);
    void readSlots(const JValue& slots);
    void readSkin(const std::string& name, const JValue& slotMap);
    std::unique_ptr<Attachment> readAttachment(const std::string& key, const JValue& map, const std::string& skin,
                                               const std::string& slot);
    void resolveRegion(Attachment& a);
    void resolveLinkedMeshes();
    void readEvents(const JValue& events);
    void readAnimation(const std::string& name, const JValue& map);
    void readBoneTimelines(SkeletonAnimationData& anim, const JValue& bones);
    void readSlotTimelines(SkeletonAnimationData& anim, const JValue& slots);
    void readEventTimeline(SkeletonAnimationData& anim, const JValue& events);

    struct LinkedMesh {
        Attachment* mesh;
        std::string skin;
        int slotIndex;
    };

    SkeletonData& _data;
    const Atlas* _atlas;
    float _scale;
    const std::string& _file;
    std::vector<LinkedMesh> _linked;
};

bool SkeletonJsonReader::read(const JValue& root, std::string* error) {
    if (!root.IsObject()) {
        *error = "top level is not an object";
        return false;
    }
    if (const JValue* sk = member(root, "skeleton")) {
        _data._hash = getString(*sk, "hash", "");
        _data._version = getString(*sk, "spine", "");
        _data._width = getFloat(*sk, "width", 0) * _scale;
        _data._height = getFloat(*sk, "height", 0) * _scale;
    }
    const JValue* bones = member(root, "bones");
    if (!bones || !bones->IsArray() || bones->Empty()) {
        *error = "no bones";
        return false;
    }
    readBones(*bones);
    if (_data._bones.empty()) {
        *error = "no readable bone";
        return false;
    }
    if (const JValue* slots = member(root, "slots")) {
        if (slots->IsArray()) readSlots(*slots);
    }
    if (const JValue* skins = member(root, "skins")) {
        if (skins->IsArray()) {
            // 3.8 and later: [{name, attachments}]
            for (const auto& s : skins->GetArray()) {
                if (!s.IsObject()) continue;
                const JValue* atts = member(s, "attachments");
                static const JValue kNoAttachments(rapidjson::kObjectType);
                readSkin(getString(s, "name", "default"), atts && atts->IsObject() ? *atts : kNoAttachments);
            }
        } else if (skins->IsObject()) {
            // Before 3.8: {skinName: {slotName: {...}}}
            for (const auto& m : skins->GetObject()) {
                if (m.value.IsObject()) readSkin(m.name.GetString(), m.value);
            }
        }
    }
    _data._defaultSkin = _data.findSkin("default");
    resolveLinkedMeshes();
    if (const JValue* events = member(root, "events")) {
        if (events->IsObject()) readEvents(*events);
    }
    if (const JValue* anims = member(root, "animations")) {
        if (anims->IsObject()) {
            for (const auto& m : anims->GetObject()) {
                if (m.value.IsObject()) readAnimation(m.name.GetString(), m.value);
            }
        }
    }
    return true;
}

void SkeletonJsonReader::readBones(const JValue& bones) {
    for (const auto& b : bones.GetArray()) {
        std::string name = b.IsObject() ? getString(b, "name", "") : "";
        if (name.empty()) {
            ENG_LOGW(kTag, "%s: bone without a name skipped", _file.c_str());
            continue;
        }
        BoneData bd;
        bd.name = name;
        bd.index = (int)_data._bones.size();
        std::string parent = getString(b, "parent", "");
        if (!parent.empty()) {
            bd.parent = _data.findBoneIndex(parent);
            if (bd.parent < 0) ENG_LOGW(kTag, "%s: bone %s: unknown parent %s, made a root", _file.c_str(), name.c_str(), parent.c_str());
        }
        bd.length = getFloat(b, "length", 0) * _scale;
        bd.x = getFloat(b, "x", 0) * _scale;
        bd.y = getFloat(b, "y", 0) * _scale;
        bd.rotation = getFloat(b, "rotation", 0);
        bd.scaleX = getFloat(b, "scaleX", 1);
        bd.scaleY = getFloat(b, "scaleY", 1);
        bd.shearX = getFloat(b, "shearX", 0);
        bd.shearY = getFloat(b, "shearY", 0);
        std::string mode = getString(b, "transform", "normal");
        if (mode == "onlyTranslation") bd.transformMode = BoneTransformMode::OnlyTranslation;
        else if (mode == "noRotationOrReflection") bd.transformMode = BoneTransformMode::NoRotationOrReflection;
        else if (mode == "noScale") bd.transformMode = BoneTransformMode::NoScale;
        else if (mode == "noScaleOrReflection") bd.transformMode = BoneTransformMode::NoScaleOrReflection;
        // Older 3.x files say it with two flags.
        if (!getBool(b, "inheritRotation", true)) bd.transformMode = BoneTransformMode::NoRotationOrReflection;
        if (!getBool(b, "inheritScale", true)) bd.transformMode = BoneTransformMode::NoScale;
        _data._bones.push_back(bd);
    }
}

void SkeletonJsonReader::readSlots(const JValue& slots) {
    for (const auto& s : slots.GetArray()) {
        std::string name = s.IsObject() ? getString(s, "name", "") : "";
        if (name.empty()) {
            ENG_LOGW(kTag, "%s: slot without a name skipped", _file.c_str());
            continue;
        }
        std::string bone = getString(s, "bone", "");
        int boneIndex = _data.findBoneIndex(bone);
        if (boneIndex < 0) {
            ENG_LOGW(kTag, "%s: slot %s: unknown bone \"%s\", slot skipped", _file.c_str(), name.c_str(), bone.c_str());
            continue;
        }
        SlotData sd;
        sd.name = name;
        sd.index = (int)_data._slots.size();
        sd.bone = boneIndex;
        sd.color = parseColor(getString(s, "color", "ffffffff"));
        sd.attachmentName = getString(s, "attachment", "");
        sd.blend = getString(s, "blend", "normal");
        _data._slots.push_back(sd);
    }
}

void SkeletonJsonReader::readSkin(const std::string& name, const JValue& slotMap) {
    auto skin = std::make_unique<Skin>(name);
    for (const auto& slotEntry : slotMap.GetObject()) {
        std::string slotName = slotEntry.name.GetString();
        int slotIndex = _data.findSlotIndex(slotName);
        if (slotIndex < 0) {
            ENG_LOGW(kTag, "%s: skin %s: unknown slot %s skipped", _file.c_str(), name.c_str(), slotName.c_str());
            continue;
        }
        if (!slotEntry.value.IsObject()) continue;
        for (const auto& attEntry : slotEntry.value.GetObject()) {
            if (!attEntry.value.IsObject()) continue;
            std::string key = attEntry.name.GetString();
            auto att = readAttachment(key, attEntry.value, name, slotName);
            if (!att) continue;
            if (att->type == AttachmentType::LinkedMesh) _linked.push_back({att.get(), att->parentSkin, slotIndex});
            skin->addAttachment(slotIndex, key, std::move(att));
        }
    }
    // A skin name given twice: the later one replaces the earlier.
    for (auto& s : _data._skins) {
        if (s->getName() == name) {
            s = std::move(skin);
            return;
        }
    }
    _data._skins.push_back(std::move(skin));
}

std::unique_ptr<Attachment> SkeletonJsonReader::readAttachment(const std::string& key, const JValue& map,
                                                               const std::string& skin, const std::string& slot) {
    std::string type = getString(map, "type", "region");
    auto a = std::make_unique<Attachment>();
    a->name = getString(map, "name", key);
    a->path = getString(map, "path", a->name);
    a->color = parseColor(getString(map, "color", "ffffffff"));
    if (type == "region") {
        a->type = AttachmentType::Region;
        a->x = getFloat(map, "x", 0) * _scale;
        a->y = getFloat(map, "y", 0) * _scale;
        a->scaleX = getFloat(map, "scaleX", 1);
        a->scaleY = getFloat(map, "scaleY", 1);
        a->rotation = getFloat(map, "rotation", 0);
        a->width = getFloat(map, "width", 32) * _scale;
        a->height = getFloat(map, "height", 32) * _scale;
        resolveRegion(*a);
        a->updateOffset();
        a->updateUVs();
        return a;
    }
    if (type == "mesh" || type == "skinnedmesh" || type == "weightedmesh") {
        a->type = AttachmentType::Mesh;
        a->width = getFloat(map, "width", 0) * _scale;
        a->height = getFloat(map, "height", 0) * _scale;
        a->hullLength = getInt(map, "hull", 0);
        if (const JValue* uvs = member(map, "uvs")) {
            if (uvs->IsArray()) {
                for (const auto& v : uvs->GetArray()) a->regionUVs.push_back(v.IsNumber() ? v.GetFloat() : 0);
            }
        }
        if (const JValue* tris = member(map, "triangles")) {
            if (tris->IsArray()) {
                for (const auto& v : tris->GetArray()) {
                    int i = v.IsInt() ? v.GetInt() : 0;
                    if (i < 0 || i >= a->vertexCount()) {
                        ENG_LOGW(kTag, "%s: skin %s slot %s mesh %s: triangle index %d out of range, dropped",
                                 _file.c_str(), skin.c_str(), slot.c_str(), key.c_str(), i);
                        a->triangles.clear();
                        break;
                    }
                    a->triangles.push_back((unsigned short)i);
                }
                a->triangles.resize(a->triangles.size() / 3 * 3);
            }
        }
        std::vector<float> raw;
        if (const JValue* verts = member(map, "vertices")) {
            if (verts->IsArray()) {
                for (const auto& v : verts->GetArray()) raw.push_back(v.IsNumber() ? v.GetFloat() : 0);
            }
        }
        a->weighted = raw.size() > a->regionUVs.size();
        if (!a->weighted) {
            for (float& f : raw) f *= _scale;
        } else {
            // [boneCount, (bone, x, y, weight) * boneCount] per vertex.
            size_t i = 0;
            bool ok = true;
            for (int vtx = 0; vtx < a->vertexCount() && ok; ++vtx) {
                if (i >= raw.size()) { ok = false; break; }
                int n = (int)raw[i++];
                if (n < 0 || i + (size_t)n * 4 > raw.size()) { ok = false; break; }
                for (int k = 0; k < n; ++k, i += 4) {
                    raw[i + 1] *= _scale;
                    raw[i + 2] *= _scale;
                }
            }
            if (!ok) {
                ENG_LOGW(kTag, "%s: skin %s slot %s mesh %s: weighted vertices malformed, dropped", _file.c_str(),
                         skin.c_str(), slot.c_str(), key.c_str());
                raw.clear();
            }
        }
        a->vertices = std::move(raw);
        resolveRegion(*a);
        a->updateUVs();
        return a;
    }
    if (type == "linkedmesh") {
        a->type = AttachmentType::LinkedMesh;
        a->width = getFloat(map, "width", 0) * _scale;
        a->height = getFloat(map, "height", 0) * _scale;
        a->parentMesh = getString(map, "parent", "");
        a->parentSkin = getString(map, "skin", "default");
        // "deform" before 4.0, "timelines" from 4.0.
        a->deform = getBool(map, "deform", getBool(map, "timelines", true));
        resolveRegion(*a);
        return a;
    }
    if (type == "boundingbox") a->type = AttachmentType::BoundingBox;
    else if (type == "path") a->type = AttachmentType::Path;
    else if (type == "point") a->type = AttachmentType::Point;
    else if (type == "clipping") a->type = AttachmentType::Clipping;
    else {
        ENG_LOGW(kTag, "%s: skin %s slot %s attachment %s: unknown type %s skipped", _file.c_str(), skin.c_str(),
                 slot.c_str(), key.c_str(), type.c_str());
        return nullptr;
    }
    return a;
}

void SkeletonJsonReader::resolveRegion(Attachment& a) {
    if (!_atlas) return;
    const AtlasRegion* r = _atlas->findRegion(a.path);
    if (!r) {
        ENG_LOGW(kTag, "%s: atlas %s has no region \"%s\"; attachment %s draws nothing", _file.c_str(),
                 _atlas->getFile().c_str(), a.path.c_str(), a.name.c_str());
        return;
    }
    a.region = *r;
}

void SkeletonJsonReader::resolveLinkedMeshes() {
    for (auto& l : _linked) {
        Skin* skin = _data.findSkin(l.skin);
        Attachment* parent = skin ? skin->getAttachment(l.slotIndex, l.mesh->parentMesh) : nullptr;
        if (!parent || parent->type != AttachmentType::Mesh) {
            ENG_LOGW(kTag, "%s: linked mesh %s: parent mesh %s not found in skin %s", _file.c_str(), l.mesh->name.c_str(),
                     l.mesh->parentMesh.c_str(), l.skin.c_str());
            continue;
        }
        l.mesh->regionUVs = parent->regionUVs;
        l.mesh->triangles = parent->triangles;
        l.mesh->vertices = parent->vertices;
        l.mesh->weighted = parent->weighted;
        l.mesh->hullLength = parent->hullLength;
        l.mesh->updateUVs();
    }
    _linked.clear();
}

void SkeletonJsonReader::readEvents(const JValue& events) {
    for (const auto& m : events.GetObject()) {
        SkeletonEventData e;
        e.name = m.name.GetString();
        if (m.value.IsObject()) {
            e.intValue = getInt(m.value, "int", 0);
            e.floatValue = getFloat(m.value, "float", 0);
            e.stringValue = getString(m.value, "string", "");
            e.audioPath = getString(m.value, "audio", "");
            e.volume = getFloat(m.value, "volume", 1);
            e.balance = getFloat(m.value, "balance", 0);
        }
        _data._events[e.name] = e;
    }
}

void SkeletonJsonReader::readAnimation(const std::string& name, const JValue& map) {
    SkeletonAnimationData anim;
    anim.name = name;
    anim.duration = maxKeyTime(map);
    if (const JValue* bones = member(map, "bones")) {
        if (bones->IsObject()) readBoneTimelines(anim, *bones);
    }
    if (const JValue* slots = member(map, "slots")) {
        if (slots->IsObject()) readSlotTimelines(anim, *slots);
    }
    if (const JValue* events = member(map, "events")) {
        if (events->IsArray()) readEventTimeline(anim, *events);
    }
    for (auto& a : _data._animations) {
        if (a.name == name) {
            a = std::move(anim);
            return;
        }
    }
    _data._animations.push_back(std::move(anim));
}

void SkeletonJsonReader::readBoneTimelines(SkeletonAnimationData& anim, const JValue& bones) {
    for (const auto& boneEntry : bones.GetObject()) {
        int bone = _data.findBoneIndex(boneEntry.name.GetString());
        if (bone < 0) {
            ENG_LOGW(kTag, "%s: animation %s: unknown bone %s skipped", _file.c_str(), anim.name.c_str(),
                     boneEntry.name.GetString());
            continue;
        }
        if (!boneEntry.value.IsObject()) continue;
        for (const auto& tl : boneEntry.value.GetObject()) {
            if (!tl.value.IsArray()) continue;
            std::string kind = tl.name.GetString();
            // (property, key used for a one-value key, default, scaled)
            struct Part {
                Anim::BoneProperty prop;
                const char* field;
                float def;
                bool scaled;
            };
            Part parts[2];
            int count = 0;
            auto add = [&](Anim::BoneProperty prop, const char* field, float def, bool scaled) {
                parts[count++] = Part{prop, field, def, scaled};
            };
            if (kind == "rotate") add(Anim::BoneProperty::Rotate, nullptr, 0, false);
            else if (kind == "translate") { add(Anim::BoneProperty::TranslateX, "x", 0, true); add(Anim::BoneProperty::TranslateY, "y", 0, true); }
            else if (kind == "translatex") add(Anim::BoneProperty::TranslateX, "value", 0, true);
            else if (kind == "translatey") add(Anim::BoneProperty::TranslateY, "value", 0, true);
            else if (kind == "scale") { add(Anim::BoneProperty::ScaleX, "x", 1, false); add(Anim::BoneProperty::ScaleY, "y", 1, false); }
            else if (kind == "scalex") add(Anim::BoneProperty::ScaleX, "value", 1, false);
            else if (kind == "scaley") add(Anim::BoneProperty::ScaleY, "value", 1, false);
            else if (kind == "shear") { add(Anim::BoneProperty::ShearX, "x", 0, false); add(Anim::BoneProperty::ShearY, "y", 0, false); }
            else if (kind == "shearx") add(Anim::BoneProperty::ShearX, "value", 0, false);
            else if (kind == "sheary") add(Anim::BoneProperty::ShearY, "value", 0, false);
            else continue;  // inherit and others do not move slots here
            for (int pi = 0; pi < count; ++pi) {
                const Part& p = parts[pi];
                Anim::BoneTimeline timeline;
                timeline.bone = bone;
                timeline.property = p.prop;
                for (const auto& k : tl.value.GetArray()) {
                    if (!k.IsObject()) continue;
                    Anim::ValueKey key;
                    key.time = getFloat(k, "time", 0);
                    key.stepped = isStepped(k);
                    if (p.prop == Anim::BoneProperty::Rotate) {
                        // "angle" before 4.0, "value" from 4.0.
                        key.value = getFloat(k, "value", getFloat(k, "angle", 0));
                    } else {
                        key.value = getFloat(k, p.field, p.def) * (p.scaled ? _scale : 1.0f);
                    }
                    timeline.keys.push_back(key);
                }
                if (!timeline.keys.empty()) anim.boneTimelines.push_back(std::move(timeline));
            }
        }
    }
}

void SkeletonJsonReader::readSlotTimelines(SkeletonAnimationData& anim, const JValue& slots) {
    for (const auto& slotEntry : slots.GetObject()) {
        int slot = _data.findSlotIndex(slotEntry.name.GetString());
        if (slot < 0) {
            ENG_LOGW(kTag, "%s: animation %s: unknown slot %s skipped", _file.c_str(), anim.name.c_str(),
                     slotEntry.name.GetString());
            continue;
        }
        if (!slotEntry.value.IsObject()) continue;
        for (const auto& tl : slotEntry.value.GetObject()) {
            if (!tl.value.IsArray()) continue;
            std::string kind = tl.name.GetString();
            if (kind == "attachment") {
                Anim::SlotAttachmentTimeline timeline;
                timeline.slot = slot;
                for (const auto& k : tl.value.GetArray()) {
                    if (!k.IsObject()) continue;
                    timeline.keys.push_back({getFloat(k, "time", 0), getString(k, "name", "")});
                }
                if (!timeline.keys.empty()) anim.attachmentTimelines.push_back(std::move(timeline));
                continue;
            }
            Anim::SlotColorTimeline timeline;
            timeline.slot = slot;
            const char* field = "color";
            if (kind == "color" || kind == "rgba") {
            } else if (kind == "rgb") {
                timeline.rgbOnly = true;
            } else if (kind == "alpha") {
                timeline.alphaOnly = true;
            } else if (kind == "twoColor" || kind == "rgba2") {
                field = "light";
            } else if (kind == "rgb2") {
                field = "light";
                timeline.rgbOnly = true;
            } else {
                continue;
            }
            for (const auto& k : tl.value.GetArray()) {
                if (!k.IsObject()) continue;
                Anim::ColorKey key;
                key.time = getFloat(k, "time", 0);
                key.stepped = isStepped(k);
                if (timeline.alphaOnly) key.color.a = getFloat(k, "value", 1);
                else key.color = parseColor(getString(k, field, "ffffffff"));
                timeline.keys.push_back(key);
            }
            if (!timeline.keys.empty()) anim.colorTimelines.push_back(std::move(timeline));
        }
    }
}

void SkeletonJsonReader::readEventTimeline(SkeletonAnimationData& anim, const JValue& events) {
    for (const auto& k : events.GetArray()) {
        if (!k.IsObject()) continue;
        std::string name = getString(k, "name", "");
        const SkeletonEventData* data = _data.findEvent(name);
        if (!data) {
            ENG_LOGW(kTag, "%s: animation %s: unknown event \"%s\" skipped", _file.c_str(), anim.name.c_str(), name.c_str());
            continue;
        }
        Anim::EventKey key;
        key.time = getFloat(k, "time", 0);
        key.data = data;
        key.intValue = getInt(k, "int", data->intValue);
        key.floatValue = getFloat(k, "float", data->floatValue);
        key.stringValue = getString(k, "string", data->stringValue);
        key.volume = getFloat(k, "volume", data->volume);
        key.balance = getFloat(k, "balance", data->balance);
        anim.events.push_back(std::move(key));
    }
    std::stable_sort(anim.events.begin(), anim.events.end(),
                     [](const Anim::EventKey& a, const Anim::EventKey& b) { return a.time < b.time; });
}

std::unique_ptr<SkeletonData> SkeletonData::readJson(const std::string& text, const Atlas* atlas, float scale,
                                                     const std::string& fileForLog, std::string* errorOut) {
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    std::string error;
    if (doc.HasParseError()) {
        error = std::string("JSON parse error at offset ") + std::to_string(doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        if (errorOut) *errorOut = error;
        return nullptr;
    }
    auto data = std::unique_ptr<SkeletonData>(new SkeletonData());
    data->_scale = scale;
    SkeletonJsonReader reader(*data, atlas, scale, fileForLog);
    if (!reader.read(doc, &error)) {
        if (errorOut) *errorOut = error;
        return nullptr;
    }
    return data;
}

std::unique_ptr<SkeletonData> SkeletonData::readJsonFile(const std::string& jsonFile, const Atlas* atlas, float scale,
                                                         std::string* errorOut) {
    FileUtils* fu = FileUtils::getInstance();
    if (jsonFile.empty() || !fu->isFileExist(jsonFile)) {
        if (errorOut) *errorOut = "file not found";
        return nullptr;
    }
    return readJson(fu->getStringFromFile(jsonFile), atlas, scale, jsonFile, errorOut);
}

}  // namespace eng
