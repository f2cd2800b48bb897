/*
 * Plays the named movements of an armature and computes where its bones are at the current time.
 * Armature::update() hands each time step to advance(), which moves the clock, wraps or ends the
 * movement and fires events. getBonePoses() only reads that clock: it blends each bone's keys at
 * the matching fractional frame, chains the transforms from parent to child and sorts the result
 * by z. A callback may start, stop or pause a movement, so state is written before an event is
 * fired, and looping playback checks it again afterwards.
 */
#include "engine/armature/Armature.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"

namespace eng {

namespace {
constexpr const char* kLogTag = "Armature";
// Movement ends within this of a frame's end count as reached in that frame.
constexpr double kEps = 1e-6;
// Bounds the work of one advance() when a long step meets a very short movement; time left over
// stays in _time for the next call.
constexpr int kMaxLoopsPerStep = 1000;
}  // namespace

// ---------------------------------------------------------------------------------------------
// ArmatureAnimation

void ArmatureAnimation::play(const std::string& movementName, int durationTo, int loop) {
    const ArmatureData* data = _owner->getArmatureData();
    int index = data ? data->indexOfMovement(movementName) : -1;
    if (index < 0) {
        ENG_LOGW(kLogTag, "armature %s: play(\"%s\"): no such animation", _owner->getArmatureName().c_str(),
                 movementName.c_str());
        return;
    }
    startMovement(index, durationTo, loop);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    const ArmatureData* data = _owner->getArmatureData();
    if (!data || index < 0 || index >= (int)data->movements.size()) {
        ENG_LOGW(kLogTag, "armature %s: playWithIndex(%d): index out of range (%d animations)",
                 _owner->getArmatureName().c_str(), index, data ? (int)data->movements.size() : 0);
        return;
    }
    startMovement(index, durationTo, loop);
}

void ArmatureAnimation::startMovement(int index, int durationTo, int loop) {
    (void)durationTo;  // blending is visual; timing starts at once either way
    const ArmatureData* data = _owner->getArmatureData();
    // Points into the armature data's own list, so the index must be in range already; both play
    // methods check it first.
    _movement = &data->movements[index];
    _movementIndex = index;
    _movementID = _movement->name;
    // A negative value takes the movement's own setting, 0 plays it once and a positive value
    // loops it.
    _loop = loop < 0 ? _movement->loop : loop > 0;
    _duration = _movement->duration;
    _time = 0;
    _playing = true;
    _paused = false;
    _complete = false;
    ++_playSerial;
    // Fired last, because the callback may start another movement and nothing here may overwrite
    // that state.
    fire(MovementEventType::START);
}

// _movement and _time are kept, so getBonePoses() goes on returning the pose at which playback
// stopped.
void ArmatureAnimation::stop() {
    _playing = false;
    ++_playSerial;
}

void ArmatureAnimation::pause() { _paused = true; }

void ArmatureAnimation::resume() { _paused = false; }

int ArmatureAnimation::getMovementCount() const {
    const ArmatureData* data = _owner->getArmatureData();
    return data ? (int)data->movements.size() : 0;
}

int ArmatureAnimation::getCurrentFrameIndex() const {
    const ArmatureData* data = _owner->getArmatureData();
    if (!data || !_movement) return 0;
    // The tolerance turns a product that rounding left at 2.9999999 into frame 3 instead of 2.
    return (int)std::floor(_time * data->frameRate + kEps);
}

float ArmatureAnimation::getCurrentTime() const { return (float)_time; }

void ArmatureAnimation::fire(MovementEventType type) {
    MovementEventCallback cb = _callback;  // the callback may replace itself
    if (cb) cb(_owner, type, _movementID);
}

void ArmatureAnimation::advance(float dt) {
    if (!_playing || _paused || !_movement) return;
    // Reveals a movement started inside a callback: that leaves _playing true and _paused false,
    // so the flags alone would not show it.
    const unsigned serial = _playSerial;
    _time += (double)dt * _speedScale;
    // A movement without length ends on its first step, even a looping one, since subtracting a
    // duration of 0 would never bring _time down.
    if (_duration <= 0) {
        _playing = false;
        _complete = true;
        fire(_loop ? MovementEventType::LOOP_COMPLETE : MovementEventType::COMPLETE);
        return;
    }
    // Fires one event per completed loop. With a duration of 1, a time of 0.9 and a scaled step of
    // 0.3, _time reaches 1.2, one event is fired and 0.2 remains.
    for (int n = 0; n < kMaxLoopsPerStep && _time >= _duration - kEps; ++n) {
        _complete = true;
        if (!_loop) {
            _time = _duration;
            _playing = false;
            fire(MovementEventType::COMPLETE);
            return;
        }
        // The tolerance lets a loop end slightly early, so the difference can fall just below 0.
        _time = std::max(0.0, _time - _duration);
        fire(MovementEventType::LOOP_COMPLETE);
        // The callback played, stopped or paused: its state stands.
        if (serial != _playSerial || !_playing || _paused) return;
    }
}

// ---------------------------------------------------------------------------------------------
// Armature

Armature::Armature() : _animation(new ArmatureAnimation(this)) {}

Armature::~Armature() = default;

Armature* Armature::create(const std::string& name) {
    auto* armature = new Armature();
    if (!armature->init(name)) {
        // The object is not in the autorelease pool yet, so a failed init() has to delete it
        // directly.
        delete armature;
        return nullptr;
    }
    armature->autorelease();
    return armature;
}

bool Armature::init(const std::string& name) {
    if (!Node::init()) return false;
    auto data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data) {
        ENG_LOGE(kLogTag, "cannot create armature \"%s\": no loaded armature file defines it", name.c_str());
        return false;
    }
    _data = std::move(data);
    _armatureName = name;
    setContentSize(_data->contentSize);
    setAnchorPoint(_data->anchorPoint);
    scheduleUpdate();
    return true;
}

void Armature::onEnter() {
    Node::onEnter();
    // A cleanup (removal) drops the update; an armature added again must animate again.
    if (_data && !getScheduler()->isUpdateScheduled(this)) scheduleUpdate();
}

namespace {

// The key blend of one bone at `frame` (fractional): numbers linear between the keys around
// it, the image of the last key at or before it that names one.
ArmatureBoneKey blendKeys(const std::vector<ArmatureBoneKey>& keys, double frame, const std::string& ownDisplay) {
    // Needs at least one key, and keys in ascending frame order, because both scans below stop at
    // the first later key.
    ArmatureBoneKey out = keys.front();
    out.display = ownDisplay;
    for (const ArmatureBoneKey& k : keys) {
        if (k.frame > frame) break;
        if (k.hasDisplay) out.display = k.display;
    }
    size_t next = 0;
    while (next < keys.size() && keys[next].frame <= frame) ++next;
    // Before the first key or from the last one on, the nearest key holds. A looping movement is
    // not blended from its last key back to its first.
    if (next == 0 || next == keys.size()) {
        const ArmatureBoneKey& k = keys[next == 0 ? 0 : next - 1];
        out.x = k.x, out.y = k.y, out.rotation = k.rotation;
        out.scaleX = k.scaleX, out.scaleY = k.scaleY, out.alpha = k.alpha;
        return out;
    }
    const ArmatureBoneKey& a = keys[next - 1];
    const ArmatureBoneKey& b = keys[next];
    // Here a.frame <= frame < b.frame, so the divisor is positive. Keys at frames 0 and 10 with x
    // of 0 and 20 give t = 0.25 and x = 5 at frame 2.5.
    const float t = (float)((frame - a.frame) / (double)(b.frame - a.frame));
    auto mix = [t](float u, float v) { return u + (v - u) * t; };
    out.x = mix(a.x, b.x);
    out.y = mix(a.y, b.y);
    out.rotation = mix(a.rotation, b.rotation);
    out.scaleX = mix(a.scaleX, b.scaleX);
    out.scaleY = mix(a.scaleY, b.scaleY);
    out.alpha = mix(a.alpha, b.alpha);
    return out;
}

// Bone space -> parent space: translate, turn clockwise, scale (as a node's transform).
AffineTransform boneTransform(float x, float y, float rotation, float sx, float sy) {
    const float rad = rotation * 3.14159265358979323846f / 180.f;
    const float c = std::cos(rad), s = std::sin(rad);
    // At 90 degrees and unit scale the first four values are about 0, -1, 1, 0: the bone's x axis
    // points down the parent's y axis.
    return AffineTransform{c * sx, -s * sx, s * sy, c * sy, x, y};
}

}  // namespace

std::vector<ArmatureBonePose> Armature::getBonePoses() const {
    std::vector<ArmatureBonePose> poses;
    if (!_data) return poses;
    const std::vector<ArmatureBoneData>& bones = _data->bones;
    const MovementData* movement = _animation->_movement;
    const double frame = movement ? _animation->_time * _data->frameRate : 0;
    const Vec2 origin = getAnchorPointInPoints();
    poses.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const ArmatureBoneData& b = bones[i];
        ArmatureBoneKey k;
        k.display = b.display;
        if (movement) {
            auto keys = movement->boneKeys.find(b.name);
            if (keys != movement->boneKeys.end()) k = blendKeys(keys->second, frame, b.display);
        }
        AffineTransform parent{1, 0, 0, 1, origin.x, origin.y};
        // Only the bones before this one have a pose yet, so a parent must precede its children in
        // the list. A bone whose parent is not found there is placed relative to the anchor point.
        for (size_t p = 0; p < i; ++p) {
            if (!b.parent.empty() && bones[p].name == b.parent) {
                parent = poses[p].toNode;
                break;
            }
        }
        poses[i].bone = &b;
        // Key values are relative to the bone's own: offsets and rotation add, scales multiply. A
        // bone x of 10 with a key x of 5 gives 15, and a scale of 2 with a key scale of 0.5 gives
        // 1.
        poses[i].toNode = parent.concat(
            boneTransform(b.x + k.x, b.y + k.y, b.rotation + k.rotation, b.scaleX * k.scaleX, b.scaleY * k.scaleY));
        poses[i].display = k.display;
        poses[i].alpha = k.alpha;
    }
    // Sorted only after the loop, because the parent lookup needs poses[p] to match bones[p].
    // Bones with equal z keep their order in the data.
    std::stable_sort(poses.begin(), poses.end(),
                     [](const ArmatureBonePose& a, const ArmatureBonePose& b) { return a.bone->z < b.bone->z; });
    return poses;
}

void Armature::update(float dt) {
    // A movement callback may remove (and release) this armature.
    retain();
    _animation->advance(dt);
    // Has to come after advance(), which still reads its own fields once a loop callback has
    // returned.
    release();
}

}  // namespace eng
