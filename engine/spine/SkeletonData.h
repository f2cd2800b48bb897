#pragma once
// Skeleton data read from a skeletal-animation editor's JSON export (versions 3.x and 4.x):
// bones, slots in draw order, skins with their attachments, events and animations.
//
// Units: skeleton space, y up, in points after the load scale (every position, length, size
// and translation is multiplied by it); angles in degrees, counter-clockwise positive (the
// editor's convention; the node that shows the skeleton maps skeleton space onto its own local
// space unchanged); times in seconds.
// Ownership: SkeletonData owns everything reachable from it. Each skeleton node owns its own
// SkeletonData, so changing an attachment (an image override) affects only that node.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/spine/Atlas.h"

namespace eng {

class Texture2D;

// Read for completeness; poses compose every mode but OnlyTranslation as Normal.
enum class BoneTransformMode { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // index of the parent bone; -1 for a root
    float length = 0, x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    BoneTransformMode transformMode = BoneTransformMode::Normal;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color4F color;               // setup colour, default opaque white
    std::string attachmentName;  // setup attachment; empty for none
    std::string blend = "normal";
};

enum class AttachmentType { Region, Mesh, LinkedMesh, BoundingBox, Path, Point, Clipping };

// The frames of a sequence attachment (4.1 and later): frame k draws the atlas region named
// by the attachment's path followed by the number start + k, left-padded with zeros to
// `digits` ("left-wing" + 1 with 2 digits is "left-wing01").
struct AttachmentSequence {
    static constexpr int kMaxFrames = 1000;
    int start = 1, digits = 0;
    int setupIndex = 0;               // the frame shown at rest, 0..count-1
    std::vector<AtlasRegion> frames;  // one per frame; one the atlas lacks has no page (draws nothing)
    int count() const { return (int)frames.size(); }
    // The region name of frame k.
    std::string frameName(const std::string& path, int k) const;
};

// One attachment of a skin. Region and mesh attachments carry what drawing (and swapping
// their image) needs; the other kinds keep their name and type only.
class Attachment {
public:
    AttachmentType type = AttachmentType::Region;
    std::string name;  // `name` of the JSON, else its key in the skin
    std::string path;  // atlas region name: `path`, else `name`
    Color4F color;

    // ---- region ----
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float width = 0, height = 0;

    // ---- mesh (and linked mesh after its parent is resolved) ----
    std::vector<float> regionUVs;  // per vertex (u, v), 0..1 across the region, v down
    std::vector<unsigned short> triangles;
    // As in the file: unweighted (x, y) pairs, or for weighted meshes per vertex
    // [boneCount, (boneIndex, x, y, weight) * boneCount]. Positions are scaled. Weighted data is
    // checked at load: counts and bone indices are whole numbers within range.
    std::vector<float> vertices;
    bool weighted = false;
    int hullLength = 0;
    int vertexCount() const { return (int)regionUVs.size() / 2; }
    std::string parentMesh;  // linked mesh: the parent's name, its skin and deform flag
    std::string parentSkin;
    bool deform = true;

    // ---- the image it draws ----
    // The atlas region (copied, so that an override changes only this attachment). Null page
    // when the atlas lacks the region (logged at load; nothing is drawn).
    AtlasRegion region;
    bool hasRegion() const { return region.page != nullptr; }
    // The region's texture, null when there is none.
    Texture2D* getTexture() const { return region.page ? region.page->getTexture() : nullptr; }

    // ---- sequence (region and mesh) ----
    // Empty for an attachment without one. `region` holds the frame shown (shownFrame()).
    AttachmentSequence sequence;
    bool hasSequence() const { return !sequence.frames.empty(); }
    int shownFrame() const { return _shownFrame; }
    // Makes `region` (and the corners or mesh coordinates drawn from it) the given frame,
    // clamped to the sequence; nothing without a sequence.
    void showSequenceFrame(int frame);

    // Region: corners of the quad in bone space, (x, y) pairs in the order bottom-left,
    // top-left, top-right, bottom-right, and the texture coordinates of the same corners.
    float offset[8] = {0};
    float uvs[8] = {0};
    // Mesh: texture coordinates of every vertex, (u, v) pairs in page space.
    std::vector<float> meshUVs;

    // Draws a whole image instead of the atlas region: the region becomes the full texture,
    // (0, 0) to (1, 1), not rotated, on a new page that belongs to this attachment; for a
    // region attachment the corner offsets are recomputed from its unchanged position, size,
    // scale, rotation and region geometry, for a mesh the vertex texture coordinates are
    // recomputed. The geometry stays, so the image is stretched over the old area; a sequence
    // is dropped, the image standing for every frame. Returns false (and changes nothing) for
    // kinds other than region and mesh. `texture` is retained.
    bool setImageOverride(const std::string& imagePath, Texture2D* texture);

    // Recompute offset / uvs (region) or meshUVs (mesh) from the current fields.
    void updateOffset();
    void updateUVs();

private:
    int _shownFrame = -1;
};

class Skin {
public:
    explicit Skin(std::string name) : _name(std::move(name)) {}
    const std::string& getName() const { return _name; }
    // Takes ownership; replaces an attachment of the same slot and key.
    void addAttachment(int slotIndex, const std::string& key, std::unique_ptr<Attachment> attachment);
    Attachment* getAttachment(int slotIndex, const std::string& key) const;
    const std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>>& getAttachments() const {
        return _attachments;
    }

private:
    std::string _name;
    std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>> _attachments;
};

struct SkeletonEventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    std::string audioPath;
    float volume = 1, balance = 0;
};

// ---- animations ----
// Curves other than "stepped" are applied linearly: the game's behaviour depends on key
// times (events, completion), not on the shape of in-betweens.
struct SkeletonAnimationData {
    struct CurveKey {
        float time = 0;
        bool stepped = false;
    };
    struct ValueKey : CurveKey {
        float value = 0;
    };
    struct ColorKey : CurveKey {
        Color4F color;
    };
    struct AttachmentKey {
        float time = 0;
        std::string name;  // empty: none
    };
    struct EventKey {
        float time = 0;
        const SkeletonEventData* data = nullptr;
        int intValue = 0;
        float floatValue = 0;
        std::string stringValue;
        float volume = 1, balance = 0;
    };
    enum class BoneProperty { Rotate, TranslateX, TranslateY, ScaleX, ScaleY, ShearX, ShearY };
    struct BoneTimeline {
        int bone = 0;
        BoneProperty property = BoneProperty::Rotate;
        std::vector<ValueKey> keys;  // offsets from the setup value (scale: factors)
    };
    struct SlotColorTimeline {
        int slot = 0;
        bool alphaOnly = false, rgbOnly = false;
        std::vector<ColorKey> keys;
    };
    struct SlotAttachmentTimeline {
        int slot = 0;
        std::vector<AttachmentKey> keys;
    };
    // Frames of a sequence attachment over time. From a key on: hold shows `index`; once and
    // loop count up one frame every `delay` seconds from it (once stops at the last frame),
    // pingpong goes up and down again; the reverse modes count down from the last frame.
    enum class SequenceMode { Hold, Once, Loop, Pingpong, OnceReverse, LoopReverse, PingpongReverse };
    struct SequenceKey {
        float time = 0;
        SequenceMode mode = SequenceMode::Hold;
        int index = 0;
        float delay = 0;  // seconds per frame
    };
    struct SequenceTimeline {
        int slot = 0;
        const Attachment* attachment = nullptr;  // applies while the slot shows this one
        std::vector<SequenceKey> keys;
        // The frame at `time` (0..count-1); -1 before the first key.
        int frameAt(float time) const;
    };

    std::string name;
    // The greatest key time of any timeline (events, deform, draw order and constraint
    // timelines included); 0 for an animation without keys.
    float duration = 0;
    std::vector<BoneTimeline> boneTimelines;
    std::vector<SlotColorTimeline> colorTimelines;
    std::vector<SlotAttachmentTimeline> attachmentTimelines;
    std::vector<SequenceTimeline> sequenceTimelines;
    std::vector<EventKey> events;  // sorted by time, file order kept for equal times
};

class SkeletonData {
public:
    // Reads the JSON file and resolves its attachments against `atlas` (may be null: then no
    // attachment has a region). Null with `errorOut` set when the file is missing, not JSON
    // (eng::json::parse: byte-order mark, NUL bytes and nesting included), or lacks bones;
    // single bad records are logged with file and name and skipped, and a value of the wrong
    // kind is logged with the file, its place and key, and read as the default.
    static std::unique_ptr<SkeletonData> readJsonFile(const std::string& jsonFile, const Atlas* atlas, float scale,
                                                      std::string* errorOut = nullptr);
    static std::unique_ptr<SkeletonData> readJson(const std::string& text, const Atlas* atlas, float scale,
                                                  const std::string& fileForLog, std::string* errorOut = nullptr);

    const std::string& getVersion() const { return _version; }
    const std::string& getHash() const { return _hash; }
    float getWidth() const { return _width; }
    float getHeight() const { return _height; }
    float getScale() const { return _scale; }

    const std::vector<BoneData>& getBones() const { return _bones; }
    const std::vector<SlotData>& getSlots() const { return _slots; }
    const std::vector<std::unique_ptr<Skin>>& getSkins() const { return _skins; }
    const std::map<std::string, SkeletonEventData>& getEvents() const { return _events; }
    const std::vector<SkeletonAnimationData>& getAnimations() const { return _animations; }

    int findBoneIndex(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;
    const BoneData* findBone(const std::string& name) const;
    const SlotData* findSlot(const std::string& name) const;
    Skin* findSkin(const std::string& name) const;
    // The skin named "default", or null.
    Skin* getDefaultSkin() const { return _defaultSkin; }
    const SkeletonEventData* findEvent(const std::string& name) const;
    const SkeletonAnimationData* findAnimation(const std::string& name) const;

private:
    friend class SkeletonJsonReader;
    std::string _version, _hash;
    float _width = 0, _height = 0, _scale = 1;
    std::vector<BoneData> _bones;
    std::vector<SlotData> _slots;
    std::vector<std::unique_ptr<Skin>> _skins;
    Skin* _defaultSkin = nullptr;
    std::map<std::string, SkeletonEventData> _events;
    std::vector<SkeletonAnimationData> _animations;
};

}  // namespace eng
