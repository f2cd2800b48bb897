/*
 * Parses a skeleton's JSON text into a SkeletonData of bones, slots, skins, events and animations,
 * and works out the quads and texture coordinates of its attachments. readJsonFile fetches the
 * text for readJson, which parses it and has a SkeletonJsonReader fill the new object section by
 * section. The order of the sections matters, because later ones turn names into indices or
 * pointers found in earlier ones. Bad details are logged and skipped or defaulted, while
 * unparsable text or a skeleton without a usable bone gives null. After loading, showSequenceFrame
 * and setImageOverride can still swap an attachment's region and recompute what depends on it.
 */
#include "engine/spine/SkeletonData.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/2d/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Json.h"

namespace eng {

using Anim = SkeletonAnimationData;

namespace {

constexpr const char* kLogTag = "Skeleton";
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

using JValue = rapidjson::Value;

// Reads the two hex digits at s[i] and s[i + 1]. Missing or non-hex digits give 255, a full
// channel. Both characters are checked first because strtol by itself would also accept a sign or
// leading blanks, as in "+5".
int hexByte(const std::string& s, size_t i) {
    if (i + 2 > s.size() || !std::isxdigit((unsigned char)s[i]) || !std::isxdigit((unsigned char)s[i + 1])) return 255;
    const char buf[3] = {s[i], s[i + 1], 0};
    return (int)std::strtol(buf, nullptr, 16);
}

// "rrggbbaa" or "rrggbb"; opaque white for anything shorter.
Color4F parseColor(const std::string& hex, const Color4F& def = Color4F()) {
    // The length picks the form: with 8 or more characters the alpha is read from the string, with
    // 6 or 7 it is 1. "ff000080" gives red with alpha 128 / 255, about 0.5, and "ff0000" gives
    // opaque red.
    if (hex.size() < 6) return def;
    Color4F c;
    c.r = hexByte(hex, 0) / 255.0f;
    c.g = hexByte(hex, 2) / 255.0f;
    c.b = hexByte(hex, 4) / 255.0f;
    c.a = hex.size() >= 8 ? hexByte(hex, 6) / 255.0f : 1.0f;
    return c;
}

// "curve" may also be an array of numbers: only "stepped" changes what is applied.
bool isStepped(const json::Object& key) {
    // A key without a curve, or with one of another kind, counts as not stepped. The string is
    // built with its stored length, so the comparison does not depend on a terminating zero.
    const JValue* curve = key.find("curve");
    return curve && curve->IsString() && std::string(curve->GetString(), curve->GetStringLength()) == "stepped";
}

// The greatest "time" of any key anywhere below `v` (timelines nest differently per version).
// Recursive: a parsed document nests at most json::kMaxDepth levels.
float maxKeyTime(const JValue& v) {
    // Starting at 0 means an animation without keys, or with negative times alone, gets 0. A
    // "time" counts only in an element of an array, which is how key lists are stored; objects are
    // just walked through to reach the arrays below them.
    float best = 0;
    if (v.IsArray()) {
        for (const auto& e : v.GetArray()) {
            float t = 0;
            const JValue* time = json::find(e, "time");
            if (time && json::readFloat(*time, &t)) best = std::max(best, t);
            if (e.IsObject() || e.IsArray()) best = std::max(best, maxKeyTime(e));
        }
    } else if (v.IsObject()) {
        for (const auto& m : v.GetObject()) {
            if (m.value.IsObject() || m.value.IsArray()) best = std::max(best, maxKeyTime(m.value));
        }
    }
    return best;
}

// Takes the length from the JSON value, so a name with an embedded zero character is kept whole.
std::string nameOf(const JValue& name) { return std::string(name.GetString(), name.GetStringLength()); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Attachment

void Attachment::updateOffset() {
    // Computes the four corners of a region attachment in its bone's space from its size, scale,
    // rotation, position and the trim of its atlas region. It has to run again whenever the region
    // or one of these values changes. Other kinds have no quad and are left alone.
    if (type != AttachmentType::Region) return;
    // Without a region the quad is the attachment's own box.
    float regionW = width, regionH = height, origW = width, origH = height, offX = 0, offY = 0;
    // With a usable region the quad covers just the packed pixels, which may be a trimmed part of
    // the original image. The size check also keeps the divisions below away from a region without
    // an original size.
    if (hasRegion() && region.originalWidth > 0 && region.originalHeight > 0) {
        regionW = (float)region.width;
        regionH = (float)region.height;
        origW = (float)region.originalWidth;
        origH = (float)region.originalHeight;
        offX = (float)region.offsetX;
        offY = (float)region.offsetY;
    }
    // Units per original pixel, including the attachment's own scale. The width already carries
    // the load scale, so the trim is scaled along with it. A 100 pixel wide original loaded at 0.5
    // has width 50 and rsx 0.5; with offsetX 10 and a packed width of 80, lx = -25 + 5 = -20 and
    // lx2 = -20 + 40 = 20. A zero original size falls back to the plain scale instead of dividing
    // by zero.
    float rsx = origW != 0 ? width / origW * scaleX : scaleX;
    float rsy = origH != 0 ? height / origH * scaleY : scaleY;
    float lx = -width / 2 * scaleX + offX * rsx;
    float ly = -height / 2 * scaleY + offY * rsy;
    float lx2 = lx + regionW * rsx;
    float ly2 = ly + regionH * rsy;
    float cs = std::cos(rotation * kDegToRad), sn = std::sin(rotation * kDegToRad);
    // Bottom-left, top-left, top-right, bottom-right before rotation. updateUVs writes its
    // coordinates in the same order, so the two must be changed together.
    const float corners[8] = {lx, ly, lx, ly2, lx2, ly2, lx2, ly};
    for (int i = 0; i < 4; ++i) {
        float cx = corners[2 * i], cy = corners[2 * i + 1];
        // Rotates the corner around the attachment's origin first and moves it by (x, y)
        // afterwards, so the position itself is not rotated.
        offset[2 * i] = cx * cs - cy * sn + x;
        offset[2 * i + 1] = cx * sn + cy * cs + y;
    }
}

// Derives page texture coordinates from the current region: uvs for a region's four corners,
// meshUVs for a mesh's vertices. It reads regionUVs, so a mesh must have those before the call,
// and it must run again after each change of region. Other kinds are left untouched.
void Attachment::updateUVs() {
    const float u = region.u, v = region.v, u2 = region.u2, v2 = region.v2;
    if (type == AttachmentType::Region) {
        // Corners bottom-left, top-left, top-right, bottom-right of the image; texture v grows down.
        if (region.degrees == 90) {
            // The image lies turned on the page, so its corners take the page corners in shifted
            // order. Its bottom-left is found at (u, v) and its top-left at (u2, v). The mesh
            // branch below agrees: bottom-left is s = 0, t = 1, which gives pu = 0 and pv = 0.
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
    // A region without an original size counts as untrimmed: the packed size stands in for the
    // original.
    float ow = region.originalWidth > 0 ? (float)region.originalWidth : w;
    float oh = region.originalHeight > 0 ? (float)region.originalHeight : h;
    for (size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        float s = regionUVs[i], t = regionUVs[i + 1];
        // Moves the coordinate from the original image to the packed part; an empty region skips
        // this, as it would divide by zero. With an original width of 100, a packed width of 80
        // and offsetX 10, s = 0.1 becomes (10 - 10) / 80 = 0 and s = 0.9 becomes 1. t grows down
        // while offsetY counts from the bottom, so the trim above the part is oh - offsetY - h:
        // for 50, 5 and 40 that is 5. Vertices over the trimmed border land outside 0..1.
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
        // Spreads the 0..1 position inside the packed part over the region's rectangle on the
        // page.
        meshUVs[i] = u + pu * (u2 - u);
        meshUVs[i + 1] = v + pv * (v2 - v);
    }
}

// Replaces the region by one that spans a whole image. It returns false and changes nothing for
// kinds other than region and mesh, linked meshes included. The new page belongs to this
// attachment's region through a shared pointer, so atlas pages used by other attachments are not
// altered.
bool Attachment::setImageOverride(const std::string& imagePath, Texture2D* texture) {
    if (type != AttachmentType::Region && type != AttachmentType::Mesh) return false;
    auto page = std::make_shared<AtlasPage>();
    page->name = imagePath;
    page->texturePath = imagePath;
    page->setTexture(texture);
    // A null texture still makes a page with the path; its pixel size is then simply not set here.
    if (texture) {
        page->width = texture->getPixelsWide();
        page->height = texture->getPixelsHigh();
    }
    // Dropping the sequence stops a later showSequenceFrame from putting an atlas frame back over
    // the image, and resetting the shown frame goes with it.
    sequence = AttachmentSequence();
    _shownFrame = -1;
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
        // At least 1 each, so that updateUVs takes its trim branch with a non-zero divisor. With
        // no offset and equal sizes that branch leaves s and t as they are.
        region.width = region.originalWidth = std::max(1, page->width);
        region.height = region.originalHeight = std::max(1, page->height);
    }
    // A region keeps its packed geometry, so its quad keeps covering the same area.
    updateOffset();
    updateUVs();
    return true;
}

std::string AttachmentSequence::frameName(const std::string& path, int k) const {
    char number[32];
    // Builds the atlas name of frame k: the path followed by start + k, padded with zeros to
    // `digits` places. Path "run_", start 1, digits 4 and k = 2 give "run_0003", while digits 0
    // gives "run_3". The sum is made in long long so that a large start cannot overflow an int,
    // and readSequence limits digits to 20, which fits the buffer.
    std::snprintf(number, sizeof number, "%0*lld", digits, (long long)start + k);
    return path + number;
}

void Attachment::showSequenceFrame(int frame) {
    if (!hasSequence()) return;
    // An index out of range shows the nearest end frame. The clamp needs at least one frame, which
    // the test above provides.
    frame = std::clamp(frame, 0, sequence.count() - 1);
    // Asking for the frame already shown costs nothing, so this can be called at every update.
    // Code that changes the region by another way has to reset _shownFrame, as setImageOverride
    // does, or this test would keep the wrong region.
    if (frame == _shownFrame) return;
    _shownFrame = frame;
    // The region has to be in place before the two updates, as both compute from it. Frames may be
    // trimmed differently, so the quad changes as well as the texture coordinates.
    region = sequence.frames[frame];
    updateOffset();
    updateUVs();
}

// Works out the frame the sequence shows at an animation time: finds the last key reached, counts
// the delays passed since it, then folds that count into the frame range by the key's mode. -1
// means that no key is reached yet or the attachment has no frames.
int SkeletonAnimationData::SequenceTimeline::frameAt(float time) const {
    const int count = attachment ? attachment->sequence.count() : 0;
    int k = -1;
    // Stops at the first key that is still ahead, so it relies on the keys being in ascending
    // time. The small tolerance lets a key that falls on this very step count as reached.
    for (size_t i = 0; i < keys.size() && keys[i].time <= time + 1e-6f; ++i) k = (int)i;
    if (count <= 0 || k < 0) return -1;
    const SequenceKey& key = keys[k];
    // In doubles: a tiny delay over a long time counts far past any int.
    double index = key.index;
    // A hold key, or one without a delay, stays on its own index. Otherwise one frame is added per
    // full delay: a key at 1 s with delay 0.1 has advanced by 6 at 1.65 s.
    if (key.mode != SequenceMode::Hold && key.delay > 0) {
        // A frame due on this very step is reached despite float rounding.
        index += std::floor(((double)time - key.time) / key.delay + 1e-4);
    }
    // An infinite or undefined count would survive the modes below and could not be turned into an
    // int.
    if (!std::isfinite(index)) index = 0;
    // A pingpong cycle plays the two end frames once each, so 4 frames make a cycle of 2 * 4 - 2 =
    // 6 steps. A single frame makes it 0, which the pingpong cases test for because fmod by 0 is
    // not a number.
    const double last = count - 1, pingpong = 2.0 * count - 2;
    switch (key.mode) {
        case SequenceMode::Hold:
        case SequenceMode::Once: index = std::min(index, last); break;
        // With 4 frames, a count of 6 gives frame 2.
        case SequenceMode::Loop: index = std::fmod(index, count); break;
        case SequenceMode::Pingpong:
            index = pingpong > 0 ? std::fmod(index, pingpong) : 0;
            // The second half of the cycle runs backwards: with 4 frames, steps 0 to 6 show 0, 1,
            // 2, 3, 2, 1, 0.
            if (index > last) index = pingpong - index;
            break;
        // Counts down from the last frame and stays on 0: with 4 frames it shows 3, 2, 1, 0, 0.
        case SequenceMode::OnceReverse: index = std::max(last - index, 0.0); break;
        case SequenceMode::LoopReverse: index = last - std::fmod(index, count); break;
        case SequenceMode::PingpongReverse:
            // The same cycle entered at its far end by adding `last`: with 4 frames, steps 0 to 6
            // show 3, 2, 1, 0, 1, 2, 3.
            index = pingpong > 0 ? std::fmod(index + last, pingpong) : 0;
            if (index > last) index = pingpong - index;
            break;
    }
    // The final clamp makes the result a valid index into the frames whatever the mode did.
    return (int)std::clamp(index, 0.0, last);
}

// ---------------------------------------------------------------------------------------------
// Skin

void Skin::addAttachment(int slotIndex, const std::string& key, std::unique_ptr<Attachment> attachment) {
    // The skin takes ownership. An attachment already stored for the same slot and key is replaced
    // and freed.
    _attachments[{slotIndex, key}] = std::move(attachment);
}

// Looks in this skin only; falling back to the default skin is up to the caller. The skin keeps
// ownership of the result.
Attachment* Skin::getAttachment(int slotIndex, const std::string& key) const {
    auto it = _attachments.find({slotIndex, key});
    return it == _attachments.end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------------------------------------
// SkeletonData lookups

int SkeletonData::findBoneIndex(const std::string& name) const {
    // The first of several bones with one name is the one found. The reader calls this while it is
    // still filling the list, so there it sees just the bones read so far.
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
    // Points into the vector, so the pointer lasts only until the vector grows. During reading,
    // bones refer to each other by index for that reason.
    return i < 0 ? nullptr : &_bones[i];
}

const SlotData* SkeletonData::findSlot(const std::string& name) const {
    int i = findSlotIndex(name);
    return i < 0 ? nullptr : &_slots[i];
}

Skin* SkeletonData::findSkin(const std::string& name) const {
    for (const auto& s : _skins) {
        // Skins are held through unique_ptr, so the pointer stays good when further skins are
        // added.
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
        // The address is that of the element inside the vector. SkeletonAnimation keys its mixes
        // by such addresses, so animations must not be added or moved once a node uses the data.
        if (a.name == name) return &a;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Reader

class SkeletonJsonReader {
public:
    // Keeps references to the data and the file name, so both have to outlive the reader. A null
    // atlas is accepted: attachments are then read without regions.
    SkeletonJsonReader(SkeletonData& data, const Atlas* atlas, float scale, const std::string& file)
        : _data(data), _atlas(atlas), _scale(scale), _file(file) {}

    bool read(const JValue& root, std::string* error);

private:
    // Wraps a JSON value together with a description of its place, which is what warnings about
    // its members print.
    json::Object view(const JValue& v, std::string place) const {
        return json::Object(v, kLogTag, _file, std::move(place));
    }
    // The objects of an object member (or of an array member's elements, placed by index) one by
    // one; entries of another kind are warned about and skipped.
    template <class Fn>
    void eachMember(const json::Object& parent, const JValue& map, const std::string& what, Fn&& fn);

    void readBones(const JValue& bones);
    void readSlots(const JValue& slots);
    void readSkin(const std::string& name, const JValue& slotMap);
    std::unique_ptr<Attachment> readAttachment(const std::string& key, const json::Object& map);
    void readMesh(Attachment& a, const json::Object& map);
    void readSequence(Attachment& a, const json::Object& map);
    void resolveRegion(Attachment& a);
    void resolveLinkedMeshes();
    void readEvents(const json::Object& top);
    void readAnimation(const std::string& name, const json::Object& map);
    void readBoneTimelines(SkeletonAnimationData& anim, const json::Object& bones);
    void readSlotTimelines(SkeletonAnimationData& anim, const json::Object& slots);
    void readEventTimeline(SkeletonAnimationData& anim, const JValue& events, const std::string& place);
    void readSequenceTimelines(SkeletonAnimationData& anim, const json::Object& attachments);
    // The numbers of an array member; a value that is not a float is warned about and read as 0.
    std::vector<float> floats(const json::Object& map, const char* key);

    // A linked mesh waiting for its parent's geometry. The parent may stand in a skin that comes
    // later in the document, so readSkin just notes the mesh and resolveLinkedMeshes completes it
    // after all skins are read.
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

template <class Fn>
void SkeletonJsonReader::eachMember(const json::Object& parent, const JValue& map, const std::string& what, Fn&& fn) {
    // A map that is not an object, such as a section the document does not have, simply has no
    // members to visit. In the callbacks passed here, a return ends the current member and the
    // walk goes on with the next.
    if (!map.IsObject()) return;
    for (const auto& m : map.GetObject()) {
        const std::string name = nameOf(m.name);
        if (!m.value.IsObject()) {
            parent.warn(name.c_str(),
                        std::string("holds ") + json::kindName(m.value) + ", " + what + " expected; skipped");
            continue;
        }
        fn(name, m.value);
    }
}

std::vector<float> SkeletonJsonReader::floats(const json::Object& map, const char* key) {
    std::vector<float> out;
    const JValue* list = map.getArray(key);
    if (!list) return out;
    // One warning per array is enough; a long array of bad values would otherwise flood the log.
    bool warned = false;
    for (const auto& v : list->GetArray()) {
        float f = 0;
        if (!json::readFloat(v, &f) && !warned) {
            map.warn(key, std::string("holds ") + json::kindName(v) + " among its numbers; read as 0");
            warned = true;
        }
        // A bad value still takes its place as 0. Leaving it out would shift the numbers behind
        // it, and both pairs and weighted vertices are found by position.
        out.push_back(f);
    }
    return out;
}

// Reads the whole document into the data object. It returns false and sets the error, which must
// not be null here, when the top level is not an object or no bone can be used; other problems are
// logged and reading goes on. Slots need the bones, skins need the slots, and animations need
// bones, slots, skins and events, so the steps cannot be reordered freely.
bool SkeletonJsonReader::read(const JValue& root, std::string* error) {
    if (!root.IsObject()) {
        *error = "top level is not an object";
        return false;
    }
    const json::Object top = view(root, "top level");
    const json::Object sk = top.child("skeleton");
    _data._hash = sk.getString("hash", "");
    _data._version = sk.getString("spine", "");
    _data._width = sk.getFloat("width", 0) * _scale;
    _data._height = sk.getFloat("height", 0) * _scale;
    const JValue* bones = top.getArray("bones");
    // Checked before and after reading, because a list that has entries can still yield no bone
    // when none of them has a name.
    if (!bones || bones->Empty()) {
        *error = "no bones";
        return false;
    }
    readBones(*bones);
    if (_data._bones.empty()) {
        *error = "no readable bone";
        return false;
    }
    if (const JValue* slots = top.getArray("slots")) readSlots(*slots);
    if (const JValue* skins = top.find("skins")) {
        if (skins->IsArray()) {
            // 3.8 and later: [{name, attachments}]
            int index = 0;
            for (const auto& s : skins->GetArray()) {
                const json::Object skin = view(s, "skin " + std::to_string(index++));
                if (!skin.isObject()) {
                    skin.warn("skins", "entry is not an object; skipped");
                    continue;
                }
                const json::Object atts = skin.child("attachments");
                readSkin(skin.getString("name", "default"), atts.value());
            }
        } else if (skins->IsObject()) {
            // Before 3.8: {skinName: {slotName: {...}}}
            eachMember(view(*skins, "skins"), *skins, "a skin object",
                       [&](const std::string& name, const JValue& slotMap) { readSkin(name, slotMap); });
        } else {
            top.warn("skins",
                     std::string("holds ") + json::kindName(*skins) + ", an array or object expected; no skins");
        }
    }
    // Has to wait for all skins, since a later skin called "default" replaces an earlier one. It
    // is null when there is none.
    _data._defaultSkin = _data.findSkin("default");
    resolveLinkedMeshes();
    // Comes before the animations, as their event keys store pointers to these definitions and
    // keys of unknown events are dropped.
    readEvents(top);
    if (const JValue* anims = top.getObject("animations")) {
        eachMember(
            view(*anims, "animations"), *anims, "an animation object",
            [&](const std::string& name, const JValue& map) { readAnimation(name, view(map, "animation " + name)); });
    }
    return true;
}

void SkeletonJsonReader::readBones(const JValue& bones) {
    int index = 0;
    for (const auto& v : bones.GetArray()) {
        const json::Object b = view(v, "bone " + std::to_string(index++));
        std::string name = b.getString("name", "");
        if (name.empty()) {
            ENG_LOGW(kLogTag, "%s: %s: bone without a name skipped", _file.c_str(), b.place().c_str());
            continue;
        }
        BoneData bd;
        bd.name = name;
        // The position in the stored list, not in the file: a skipped entry leaves no gap, so the
        // index always leads to the right element of _bones. The separate `index` counts file
        // entries for log messages.
        bd.index = (int)_data._bones.size();
        std::string parent = b.getString("parent", "");
        if (!parent.empty()) {
            // Only bones already stored can be found, so a parent has to come before its children
            // in the file. A bone that names itself or a later bone becomes a root. A stored
            // parent index is therefore always lower than the bone's own, and one pass in list
            // order meets parents first.
            bd.parent = _data.findBoneIndex(parent);
            if (bd.parent < 0)
                ENG_LOGW(kLogTag, "%s: bone %s: unknown parent %s, made a root", _file.c_str(), name.c_str(),
                         parent.c_str());
        }
        // The load scale applies to lengths and positions. Rotation, scale and shear are not
        // distances and stay as they are.
        bd.length = b.getFloat("length", 0) * _scale;
        bd.x = b.getFloat("x", 0) * _scale;
        bd.y = b.getFloat("y", 0) * _scale;
        bd.rotation = b.getFloat("rotation", 0);
        bd.scaleX = b.getFloat("scaleX", 1);
        bd.scaleY = b.getFloat("scaleY", 1);
        bd.shearX = b.getFloat("shearX", 0);
        bd.shearY = b.getFloat("shearY", 0);
        std::string mode = b.getString("transform", "normal");
        if (mode == "onlyTranslation") bd.transformMode = BoneTransformMode::OnlyTranslation;
        else if (mode == "noRotationOrReflection") bd.transformMode = BoneTransformMode::NoRotationOrReflection;
        else if (mode == "noScale") bd.transformMode = BoneTransformMode::NoScale;
        else if (mode == "noScaleOrReflection") bd.transformMode = BoneTransformMode::NoScaleOrReflection;
        // Older 3.x files say it with two flags.
        if (!b.getBool("inheritRotation", true)) bd.transformMode = BoneTransformMode::NoRotationOrReflection;
        if (!b.getBool("inheritScale", true)) bd.transformMode = BoneTransformMode::NoScale;
        _data._bones.push_back(bd);
    }
}

void SkeletonJsonReader::readSlots(const JValue& slots) {
    int index = 0;
    for (const auto& v : slots.GetArray()) {
        const json::Object s = view(v, "slot " + std::to_string(index++));
        std::string name = s.getString("name", "");
        if (name.empty()) {
            ENG_LOGW(kLogTag, "%s: %s: slot without a name skipped", _file.c_str(), s.place().c_str());
            continue;
        }
        std::string bone = s.getString("bone", "");
        int boneIndex = _data.findBoneIndex(bone);
        // Every stored slot thus has a valid bone index, which later code can use without
        // checking.
        if (boneIndex < 0) {
            ENG_LOGW(kLogTag, "%s: slot %s: unknown bone \"%s\", slot skipped", _file.c_str(), name.c_str(),
                     bone.c_str());
            continue;
        }
        SlotData sd;
        sd.name = name;
        // As with bones, the index counts the stored slots, so skipped entries leave no gaps.
        // Skins and timelines refer to slots by this number.
        sd.index = (int)_data._slots.size();
        sd.bone = boneIndex;
        sd.color = parseColor(s.getString("color", "ffffffff"));
        // null: no setup attachment.
        const JValue* attachment = s.find("attachment");
        if (!attachment || !attachment->IsNull()) sd.attachmentName = s.getString("attachment", "");
        sd.blend = s.getString("blend", "normal");
        _data._slots.push_back(sd);
    }
}

// Reads one skin, a map from slot name to attachment key to attachment, for both layouts of the
// skins section. Slots unknown to the skeleton are logged and skipped, as are attachments of
// unknown type.
void SkeletonJsonReader::readSkin(const std::string& name, const JValue& slotMap) {
    auto skin = std::make_unique<Skin>(name);
    const json::Object skinView = view(slotMap, "skin " + name);
    eachMember(skinView, slotMap, "a slot object", [&](const std::string& slotName, const JValue& attachments) {
        int slotIndex = _data.findSlotIndex(slotName);
        if (slotIndex < 0) {
            ENG_LOGW(kLogTag, "%s: skin %s: unknown slot %s skipped", _file.c_str(), name.c_str(), slotName.c_str());
            return;
        }
        const json::Object slotView = view(attachments, skinView.place() + " slot " + slotName);
        eachMember(slotView, attachments, "an attachment object", [&](const std::string& key, const JValue& map) {
            auto att = readAttachment(key, view(map, slotView.place() + " attachment " + key));
            if (!att) return;
            // The address has to be taken here, because the move into the skin on the next line
            // leaves `att` empty.
            if (att->type == AttachmentType::LinkedMesh) _linked.push_back({att.get(), att->parentSkin, slotIndex});
            skin->addAttachment(slotIndex, key, std::move(att));
        });
    });
    // A skin name given twice: the later one replaces the earlier.
    for (auto& s : _data._skins) {
        if (s->getName() == name) {
            s = std::move(skin);
            return;
        }
    }
    _data._skins.push_back(std::move(skin));
}

// Builds one attachment from its JSON object, or returns null for an unknown type. The steps
// within each kind depend on each other: the sequence decides which region is looked up, and the
// region decides the quad and the texture coordinates.
std::unique_ptr<Attachment> SkeletonJsonReader::readAttachment(const std::string& key, const json::Object& map) {
    std::string type = map.getString("type", "region");
    auto a = std::make_unique<Attachment>();
    // The defaults form a chain: the name falls back to the skin key and the atlas path to the
    // name. An attachment with key "head" and no other names is looked up as "head"; with the name
    // "hero/head" it is looked up as "hero/head".
    a->name = map.getString("name", key);
    a->path = map.getString("path", a->name);
    a->color = parseColor(map.getString("color", "ffffffff"));
    if (type == "region") {
        a->type = AttachmentType::Region;
        a->x = map.getFloat("x", 0) * _scale;
        a->y = map.getFloat("y", 0) * _scale;
        a->scaleX = map.getFloat("scaleX", 1);
        a->scaleY = map.getFloat("scaleY", 1);
        a->rotation = map.getFloat("rotation", 0);
        a->width = map.getFloat("width", 32) * _scale;
        a->height = map.getFloat("height", 32) * _scale;
        // Must precede resolveRegion: with a sequence, the region is that of the setup frame and
        // the plain path is not looked up. A region that cannot be found still gets a quad, made
        // from the attachment's own box.
        readSequence(*a, map);
        resolveRegion(*a);
        a->updateOffset();
        a->updateUVs();
        return a;
    }
    if (type == "mesh" || type == "skinnedmesh" || type == "weightedmesh") {
        a->type = AttachmentType::Mesh;
        // Comes first because updateUVs works from the regionUVs that readMesh stores.
        readMesh(*a, map);
        readSequence(*a, map);
        resolveRegion(*a);
        a->updateUVs();
        return a;
    }
    if (type == "linkedmesh") {
        a->type = AttachmentType::LinkedMesh;
        a->width = map.getFloat("width", 0) * _scale;
        a->height = map.getFloat("height", 0) * _scale;
        a->parentMesh = map.getString("parent", "");
        a->parentSkin = map.getString("skin", "default");
        // "deform" before 4.0, "timelines" from 4.0.
        a->deform = map.getBool("deform", map.getBool("timelines", true));
        // The region is its own, but there are no texture coordinates to compute yet: those need
        // the parent's regionUVs, which resolveLinkedMeshes copies in before it calls updateUVs.
        // No sequence is read for this kind.
        resolveRegion(*a);
        return a;
    }
    // These kinds are kept with name, path, colour and type only. Storing them lets their keys be
    // found in the skin although their shape is not read.
    if (type == "boundingbox") a->type = AttachmentType::BoundingBox;
    else if (type == "path") a->type = AttachmentType::Path;
    else if (type == "point") a->type = AttachmentType::Point;
    else if (type == "clipping") a->type = AttachmentType::Clipping;
    else {
        ENG_LOGW(kLogTag, "%s: %s: unknown type %s skipped", _file.c_str(), map.place().c_str(), type.c_str());
        return nullptr;
    }
    return a;
}

void SkeletonJsonReader::readMesh(Attachment& a, const json::Object& map) {
    a.width = map.getFloat("width", 0) * _scale;
    a.height = map.getFloat("height", 0) * _scale;
    a.hullLength = map.getInt("hull", 0);
    // Read before the triangles and vertices, which are checked against the number of vertices and
    // of UVs.
    a.regionUVs = floats(map, "uvs");
    if (const JValue* tris = map.getArray("triangles")) {
        for (const auto& v : tris->GetArray()) {
            int i = -1;
            // One bad index drops the whole list, so no triangle can refer to a vertex that does
            // not exist.
            if (!json::readInt(v, &i, 0, a.vertexCount() - 1)) {
                map.warn("triangles", "holds an index that is not a vertex; triangles dropped");
                a.triangles.clear();
                break;
            }
            a.triangles.push_back((unsigned short)i);
        }
        // Cuts off an incomplete last triangle: 7 indices become 7 / 3 * 3 = 6.
        a.triangles.resize(a.triangles.size() / 3 * 3);
    }
    std::vector<float> raw = floats(map, "vertices");
    // The format has no flag for weights, so the length tells. Plain vertices have two numbers
    // each, as many as the UVs; a weighted vertex bound to one bone has five. Four vertices have 8
    // UVs, so 8 numbers are plain positions and 20 are weighted ones.
    a.weighted = raw.size() > a.regionUVs.size();
    if (!a.weighted) {
        for (float& f : raw) f *= _scale;
        a.vertices = std::move(raw);
        return;
    }
    // [boneCount, (bone, x, y, weight) * boneCount] per vertex; counts and bones are whole
    // numbers in range, so drawing can take them as ints.
    const int boneCount = (int)_data._bones.size();
    size_t i = 0;
    bool ok = true;
    for (int vtx = 0; vtx < a.vertexCount() && ok; ++vtx) {
        int n = -1;
        // Checks a bone count before it is used: it must be whole, not negative, and small enough
        // for its groups of four to fit in what is left. With 10 numbers and i = 0, (10 - 0 - 1) /
        // 4 allows 2 bones, which take up numbers 1 to 8. The test of i comes first, so the
        // subtraction cannot wrap below zero.
        ok = i < raw.size() && truncateToInt(raw[i], &n) && n == raw[i] && n >= 0 &&
             (size_t)n <= (raw.size() - i - 1) / 4;
        ++i;
        for (int k = 0; ok && k < n; ++k, i += 4) {
            int bone = -1;
            // Scales the x and y of each group in place and leaves the bone index and the weight
            // alone. The count check above guarantees that all four numbers exist.
            ok = truncateToInt(raw[i], &bone) && bone == raw[i] && bone >= 0 && bone < boneCount;
            raw[i + 1] *= _scale;
            raw[i + 2] *= _scale;
        }
    }
    if (!ok) {
        map.warn("vertices", "holds malformed weighted vertices; dropped");
        // The array may be half scaled at this point, so it is dropped as a whole and not kept up
        // to the error.
        raw.clear();
    }
    a.vertices = std::move(raw);
}

// Reads the optional frame sequence and looks up a region for each of its frames. It needs the
// attachment's path, which is the common start of the frame names.
void SkeletonJsonReader::readSequence(Attachment& a, const json::Object& map) {
    const JValue* v = map.getObject("sequence");
    if (!v) return;
    const json::Object seq = view(*v, map.place() + " sequence");
    const int count = seq.getInt("count", 0);
    // Returns before the attachment is touched, so it stays an ordinary one and resolveRegion
    // looks up its plain path. The upper limit also bounds the memory that a count in the file can
    // ask for.
    if (count < 1 || count > AttachmentSequence::kMaxFrames) {
        seq.warn("count", "is not 1.." + std::to_string(AttachmentSequence::kMaxFrames) + "; no sequence");
        return;
    }
    AttachmentSequence& s = a.sequence;
    s.start = seq.getInt("start", 1);
    // Keeps the padded number within the buffer of frameName.
    s.digits = std::clamp(seq.getInt("digits", 0), 0, 20);
    s.setupIndex = seq.getInt("setup", 0);
    if (s.setupIndex < 0 || s.setupIndex >= count) {
        seq.warn("setup", "is not a frame of the sequence; frame 0 shown at rest");
        s.setupIndex = 0;
    }
    // There is an entry for every frame, found or not. A missing one keeps an empty region, so the
    // indices used by timelines still match.
    s.frames.resize(count);
    int missing = 0;
    for (int k = 0; k < count; ++k) {
        const std::string name = s.frameName(a.path, k);
        const AtlasRegion* r = _atlas ? _atlas->findRegion(name) : nullptr;
        if (r) {
            // Copied, so showing a frame later needs no lookup in the atlas. Only the first
            // missing frame is logged; the others are just counted.
            s.frames[k] = *r;
        } else if (_atlas && missing++ == 0) {
            ENG_LOGW(kLogTag, "%s: atlas %s has no region \"%s\"; that frame of attachment %s draws nothing",
                     _file.c_str(), _atlas->getFile().c_str(), name.c_str(), a.name.c_str());
        }
    }
}

void SkeletonJsonReader::resolveRegion(Attachment& a) {
    if (a.hasSequence()) {
        // Goes through showSequenceFrame so that the shown frame is recorded along with the
        // region. A later request for the same frame then returns at once.
        a.showSequenceFrame(a.sequence.setupIndex);
        return;
    }
    if (!_atlas) return;
    const AtlasRegion* r = _atlas->findRegion(a.path);
    if (!r) {
        ENG_LOGW(kLogTag, "%s: atlas %s has no region \"%s\"; attachment %s draws nothing", _file.c_str(),
                 _atlas->getFile().c_str(), a.path.c_str(), a.name.c_str());
        return;
    }
    // The attachment gets its own copy, which setImageOverride can change without altering the
    // atlas.
    a.region = *r;
}

void SkeletonJsonReader::resolveLinkedMeshes() {
    for (auto& l : _linked) {
        Skin* skin = _data.findSkin(l.skin);
        // The parent is sought in the same slot of the named skin. It must be a real mesh: a
        // linked mesh has no geometry of its own to hand on, so chains of links are refused.
        Attachment* parent = skin ? skin->getAttachment(l.slotIndex, l.mesh->parentMesh) : nullptr;
        if (!parent || parent->type != AttachmentType::Mesh) {
            ENG_LOGW(kLogTag, "%s: linked mesh %s: parent mesh %s not found in skin %s", _file.c_str(),
                     l.mesh->name.c_str(), l.mesh->parentMesh.c_str(), l.skin.c_str());
            continue;
        }
        // Copies the geometry, while the mesh keeps its own region, size and colour. Its texture
        // coordinates therefore have to be computed here and cannot be taken from the parent.
        l.mesh->regionUVs = parent->regionUVs;
        l.mesh->triangles = parent->triangles;
        l.mesh->vertices = parent->vertices;
        l.mesh->weighted = parent->weighted;
        l.mesh->hullLength = parent->hullLength;
        l.mesh->updateUVs();
    }
    _linked.clear();
}

void SkeletonJsonReader::readEvents(const json::Object& top) {
    const JValue* events = top.getObject("events");
    if (!events) return;
    for (const auto& m : events->GetObject()) {
        SkeletonEventData e;
        e.name = nameOf(m.name);
        const json::Object ev = view(m.value, "event " + e.name);
        // An entry of the wrong kind is still registered under its name with default values, so
        // animation keys that use the event are not lost.
        if (!m.value.IsObject()) {
            ev.warn("events", std::string("entry holds ") + json::kindName(m.value) + "; the event has its defaults");
        }
        e.intValue = ev.getInt("int", 0);
        e.floatValue = ev.getFloat("float", 0);
        e.stringValue = ev.getString("string", "");
        e.audioPath = ev.getString("audio", "");
        e.volume = ev.getFloat("volume", 1);
        e.balance = ev.getFloat("balance", 0);
        // A name given twice keeps the later definition.
        _data._events[e.name] = e;
    }
}

void SkeletonJsonReader::readAnimation(const std::string& name, const json::Object& map) {
    SkeletonAnimationData anim;
    anim.name = name;
    // Taken from all keys in the JSON, before any timeline is read. Keys that are skipped or not
    // applied still count: with the last bone key at 0.5 s and a draw-order key at 1.2 s the
    // duration is 1.2 s.
    anim.duration = maxKeyTime(map.value());
    readBoneTimelines(anim, map.child("bones"));
    readSlotTimelines(anim, map.child("slots"));
    if (const JValue* events = map.getArray("events")) readEventTimeline(anim, *events, map.place() + " events");
    readSequenceTimelines(anim, map.child("attachments"));
    for (auto& a : _data._animations) {
        // A repeated animation name replaces the earlier one in its place in the list.
        if (a.name == name) {
            a = std::move(anim);
            return;
        }
    }
    _data._animations.push_back(std::move(anim));
}

// Turns each bone's timelines into single-property ones, so that an x/y timeline and two one-axis
// timelines end up in the same form. Unknown bones are logged and skipped, and kinds other than
// rotate, translate, scale and shear are passed over.
void SkeletonJsonReader::readBoneTimelines(SkeletonAnimationData& anim, const json::Object& bones) {
    eachMember(bones, bones.value(), "an object of timelines", [&](const std::string& boneName, const JValue& tls) {
        int bone = _data.findBoneIndex(boneName);
        if (bone < 0) {
            ENG_LOGW(kLogTag, "%s: animation %s: unknown bone %s skipped", _file.c_str(), anim.name.c_str(),
                     boneName.c_str());
            return;
        }
        const std::string bonePlace = bones.place() + " " + boneName;
        for (const auto& tl : tls.GetObject()) {
            if (!tl.value.IsArray()) continue;
            std::string kind = nameOf(tl.name);
            // (property, key used for a one-value key, default, scaled)
            struct Part {
                Anim::BoneProperty prop;
                const char* field;
                float def;
                bool scaled;
            };
            // Two places are enough, since a kind stands for at most two properties. For example,
            // "translate" adds TranslateX read from "x" and TranslateY read from "y", while
            // "translatex" adds just the first, read from "value".
            Part parts[2];
            int count = 0;
            auto add = [&](Anim::BoneProperty prop, const char* field, float def, bool scaled) {
                parts[count++] = Part{prop, field, def, scaled};
            };
            if (kind == "rotate") add(Anim::BoneProperty::Rotate, nullptr, 0, false);
            else if (kind == "translate") {
                add(Anim::BoneProperty::TranslateX, "x", 0, true);
                add(Anim::BoneProperty::TranslateY, "y", 0, true);
            } else if (kind == "translatex") add(Anim::BoneProperty::TranslateX, "value", 0, true);
            else if (kind == "translatey") add(Anim::BoneProperty::TranslateY, "value", 0, true);
            else if (kind == "scale") {
                add(Anim::BoneProperty::ScaleX, "x", 1, false);
                add(Anim::BoneProperty::ScaleY, "y", 1, false);
            } else if (kind == "scalex") add(Anim::BoneProperty::ScaleX, "value", 1, false);
            else if (kind == "scaley") add(Anim::BoneProperty::ScaleY, "value", 1, false);
            else if (kind == "shear") {
                add(Anim::BoneProperty::ShearX, "x", 0, false);
                add(Anim::BoneProperty::ShearY, "y", 0, false);
            } else if (kind == "shearx") add(Anim::BoneProperty::ShearX, "value", 0, false);
            else if (kind == "sheary") add(Anim::BoneProperty::ShearY, "value", 0, false);
            else continue;  // inherit and others do not move slots here
            // Walks the key list once per property, so an x/y list of 3 keys gives two timelines
            // of 3 keys each with the same times.
            for (int pi = 0; pi < count; ++pi) {
                const Part& p = parts[pi];
                Anim::BoneTimeline timeline;
                timeline.bone = bone;
                timeline.property = p.prop;
                int index = 0;
                for (const auto& kv : tl.value.GetArray()) {
                    const json::Object k = view(kv, bonePlace + " " + kind + " key " + std::to_string(index++));
                    if (!k.isObject()) continue;
                    Anim::ValueKey key;
                    key.time = k.getFloat("time", 0);
                    key.stepped = isStepped(k);
                    // Rotation needs its own branch: it has no field name in its Part, and a null
                    // name must not reach getFloat.
                    if (p.prop == Anim::BoneProperty::Rotate) {
                        // "angle" before 4.0, "value" from 4.0.
                        key.value = k.getFloat("value", k.getFloat("angle", 0));
                    } else {
                        // A missing field takes the property's default, 1 for scale and 0 for the
                        // rest. Only translations get the load scale, to match the bone positions
                        // read in readBones.
                        key.value = k.getFloat(p.field, p.def) * (p.scaled ? _scale : 1.0f);
                    }
                    timeline.keys.push_back(key);
                }
                // Empty timelines are dropped, so every stored one has at least one key and its
                // first key can be read without a check.
                if (!timeline.keys.empty()) anim.boneTimelines.push_back(std::move(timeline));
            }
        }
    });
}

// Sorts each slot's timelines into attachment changes and colours. All colour kinds share one
// timeline type and differ in two flags and in the field that is read.
void SkeletonJsonReader::readSlotTimelines(SkeletonAnimationData& anim, const json::Object& slots) {
    eachMember(slots, slots.value(), "an object of timelines", [&](const std::string& slotName, const JValue& tls) {
        int slot = _data.findSlotIndex(slotName);
        if (slot < 0) {
            ENG_LOGW(kLogTag, "%s: animation %s: unknown slot %s skipped", _file.c_str(), anim.name.c_str(),
                     slotName.c_str());
            return;
        }
        const std::string slotPlace = slots.place() + " " + slotName;
        for (const auto& tl : tls.GetObject()) {
            if (!tl.value.IsArray()) continue;
            std::string kind = nameOf(tl.name);
            const std::string place = slotPlace + " " + kind + " key ";
            if (kind == "attachment") {
                Anim::SlotAttachmentTimeline timeline;
                timeline.slot = slot;
                int index = 0;
                for (const auto& kv : tl.value.GetArray()) {
                    const json::Object k = view(kv, place + std::to_string(index++));
                    if (!k.isObject()) continue;
                    // null: none.
                    const JValue* name = k.find("name");
                    timeline.keys.push_back(
                        {k.getFloat("time", 0), name && name->IsNull() ? std::string() : k.getString("name", "")});
                }
                if (!timeline.keys.empty()) anim.attachmentTimelines.push_back(std::move(timeline));
                continue;
            }
            Anim::SlotColorTimeline timeline;
            timeline.slot = slot;
            const char* field = "color";
            // Full colour needs no flag: the keys give both rgb and alpha. The branch exists so
            // that these kinds do not reach the final else, which skips unknown ones.
            if (kind == "color" || kind == "rgba") {
            } else if (kind == "rgb") {
                timeline.rgbOnly = true;
            } else if (kind == "alpha") {
                timeline.alphaOnly = true;
            } else if (kind == "twoColor" || kind == "rgba2") {
                // Of the two colours in such a key only the light one is read; the other is not
                // used.
                field = "light";
            } else if (kind == "rgb2") {
                field = "light";
                timeline.rgbOnly = true;
            } else {
                continue;
            }
            int index = 0;
            for (const auto& kv : tl.value.GetArray()) {
                const json::Object k = view(kv, place + std::to_string(index++));
                if (!k.isObject()) continue;
                Anim::ColorKey key;
                key.time = k.getFloat("time", 0);
                key.stepped = isStepped(k);
                // Alpha keys hold a number in "value" and the others a hex string. The keys of an
                // rgb timeline normally have six digits, so parseColor fills in an alpha of 1;
                // rgbOnly records that this alpha was not keyed.
                if (timeline.alphaOnly) key.color.a = k.getFloat("value", 1);
                else key.color = parseColor(k.getString(field, "ffffffff"));
                timeline.keys.push_back(key);
            }
            if (!timeline.keys.empty()) anim.colorTimelines.push_back(std::move(timeline));
        }
    });
}

void SkeletonJsonReader::readEventTimeline(SkeletonAnimationData& anim, const JValue& events,
                                           const std::string& place) {
    int index = 0;
    for (const auto& kv : events.GetArray()) {
        const json::Object k = view(kv, place + " key " + std::to_string(index++));
        if (!k.isObject()) continue;
        std::string name = k.getString("name", "");
        // The key keeps a pointer to the definition, which the data owns in its event map. A key
        // of an unknown event is skipped, though its time already counts in the duration.
        const SkeletonEventData* data = _data.findEvent(name);
        if (!data) {
            ENG_LOGW(kLogTag, "%s: animation %s: unknown event \"%s\" skipped", _file.c_str(), anim.name.c_str(),
                     name.c_str());
            continue;
        }
        Anim::EventKey key;
        key.time = k.getFloat("time", 0);
        key.data = data;
        // Each value missing from the key falls back to the event's own, so the stored key is
        // complete and firing it needs no merging.
        key.intValue = k.getInt("int", data->intValue);
        key.floatValue = k.getFloat("float", data->floatValue);
        key.stringValue = k.getString("string", data->stringValue);
        key.volume = k.getFloat("volume", data->volume);
        key.balance = k.getFloat("balance", data->balance);
        anim.events.push_back(std::move(key));
    }
    // Puts the events in time order whatever the order in the file. The sort is stable, so events
    // at the same time keep their file order.
    std::stable_sort(anim.events.begin(), anim.events.end(),
                     [](const Anim::EventKey& a, const Anim::EventKey& b) { return a.time < b.time; });
}

// Reads the timelines that switch sequence frames, nested by skin, slot and attachment key. Each
// one keeps a pointer to its attachment, because frameAt needs the number of frames, so the skins
// must be complete before this runs.
void SkeletonJsonReader::readSequenceTimelines(SkeletonAnimationData& anim, const json::Object& attachments) {
    // 4.1: skin -> slot -> attachment -> {"sequence": [keys], "deform": [...]}.
    static const char* const kModes[] = {"hold",        "once",        "loop",           "pingpong",
                                         "onceReverse", "loopReverse", "pingpongReverse"};
    eachMember(
        attachments, attachments.value(), "a skin object", [&](const std::string& skinName, const JValue& slots) {
            Skin* skin = _data.findSkin(skinName);
            const json::Object skinView = view(slots, attachments.place() + " " + skinName);
            eachMember(skinView, slots, "a slot object", [&](const std::string& slotName, const JValue& atts) {
                const int slot = _data.findSlotIndex(slotName);
                const json::Object slotView = view(atts, skinView.place() + " " + slotName);
                eachMember(slotView, atts, "an object of timelines", [&](const std::string& key, const JValue& tls) {
                    const json::Object tlView = view(tls, slotView.place() + " " + key);
                    const JValue* keys = tlView.getArray("sequence");
                    // Most attachments here may have just a deform timeline, which is not an
                    // error, so this returns without a warning and before the attachment is looked
                    // up.
                    if (!keys) return;
                    // An unknown skin or slot ends up as a null attachment too, so one message
                    // covers all cases. Only the named skin is searched, without falling back to
                    // the default one.
                    const Attachment* attachment = skin && slot >= 0 ? skin->getAttachment(slot, key) : nullptr;
                    if (!attachment || !attachment->hasSequence()) {
                        ENG_LOGW(kLogTag, "%s: %s: no sequence attachment %s in skin %s slot %s; timeline skipped",
                                 _file.c_str(), tlView.place().c_str(), key.c_str(), skinName.c_str(),
                                 slotName.c_str());
                        return;
                    }
                    Anim::SequenceTimeline timeline;
                    timeline.slot = slot;
                    timeline.attachment = attachment;
                    int index = 0;
                    for (const auto& kv : keys->GetArray()) {
                        const json::Object k = view(kv, tlView.place() + " sequence key " + std::to_string(index++));
                        if (!k.isObject()) continue;
                        Anim::SequenceKey sk;
                        sk.time = k.getFloat("time", 0);
                        const std::string mode = k.getString("mode", "hold");
                        // The position in kModes is cast to the enum, so both must list the modes
                        // in the same order: "loop" is at position 2 and becomes the SequenceMode
                        // with value 2. An unknown mode leaves the key's own default in place.
                        const auto m = std::find_if(std::begin(kModes), std::end(kModes),
                                                    [&](const char* n) { return mode == n; });
                        if (m == std::end(kModes)) k.warn("mode", "is not a sequence mode; hold used");
                        else sk.mode = (Anim::SequenceMode)(m - std::begin(kModes));
                        // Negative values become 0, so frameAt can count up from the index without
                        // meeting a negative frame. A delay of 0 keeps the key on its index.
                        sk.index = std::max(0, k.getInt("index", 0));
                        sk.delay = std::max(0.0f, k.getFloat("delay", 0));
                        timeline.keys.push_back(sk);
                    }
                    if (!timeline.keys.empty()) anim.sequenceTimelines.push_back(std::move(timeline));
                });
            });
        });
}

// Parses the text and builds the data. Null means failure, with the reason in errorOut if the
// caller passed one. The result copies what it needs, so the parsed document can go away when this
// returns.
std::unique_ptr<SkeletonData> SkeletonData::readJson(const std::string& text, const Atlas* atlas, float scale,
                                                     const std::string& fileForLog, std::string* errorOut) {
    rapidjson::Document doc;
    json::ParseFailure failure;
    std::string error;
    if (!json::parse(text, doc, &failure)) {
        error = "JSON parse error at offset " + std::to_string(failure.offset) + ": " + failure.reason;
        if (errorOut) *errorOut = error;
        return nullptr;
    }
    auto data = std::unique_ptr<SkeletonData>(new SkeletonData());
    data->_scale = scale;
    SkeletonJsonReader reader(*data, atlas, scale, fileForLog);
    // On failure the partly filled object is freed with `data`, so a caller gets either a
    // completely read skeleton or none.
    if (!reader.read(doc, &error)) {
        if (errorOut) *errorOut = error;
        return nullptr;
    }
    return data;
}

std::unique_ptr<SkeletonData> SkeletonData::readJsonFile(const std::string& jsonFile, const Atlas* atlas, float scale,
                                                         std::string* errorOut) {
    FileUtils* fu = FileUtils::getInstance();
    // Tested first so that a wrong path is reported as a missing file and not as a JSON error in
    // an empty text.
    if (jsonFile.empty() || !fu->isFileExist(jsonFile)) {
        if (errorOut) *errorOut = "file not found";
        return nullptr;
    }
    return readJson(fu->getStringFromFile(jsonFile), atlas, scale, jsonFile, errorOut);
}

}  // namespace eng
