/*
 * Plays keyframed animations on a skeleton held by a scene node. Creation reads the atlas and then
 * the skeleton data, and builds bones and slots that point into that data, so `_data` must outlive
 * them. setAnimation() and addAnimation() only create entries and link them to a track; time
 * passes and listeners run inside update(), which then turns the entries' times into bone and slot
 * values and those into world transforms. `_entries` owns the entries, while tracks, queues and
 * `_pendingEnds` hold raw pointers; an entry is freed at the start of a later update, once none of
 * them refers to it.
 */
#include "engine/spine/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/2d/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"

namespace eng {

using Anim = SkeletonAnimationData;

namespace {

constexpr const char* kLogTag = "SkeletonAnimation";
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// Key times within this of a frame's end count as reached in that frame, so keys authored at
// frame times (0.1 s, 1/60 s steps) fire on the frame they name despite float rounding.
constexpr double kEps = 1e-6;
// Loop ends handled in one step at most (a tiny animation and a huge dt must not spin).
constexpr long kMaxLoopsPerStep = 1000;

// Turns the short way round: from 350 to 10 the difference -340 becomes 20, so alpha 0.5 gives
// 360. The result is not brought back into 0..360, which is harmless to the sine and cosine taken
// from it later.
float lerpAngle(float from, float to, float alpha) {
    float diff = std::fmod(to - from, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    return from + diff * alpha;
}

// Needs keys in ascending time order, because the scan stops at the first later key. Of several
// keys at one time the last wins. Keys at 0, 0.5 and 1 with time 0.7 give index 1.
template <class Key>
int keyIndexAt(const std::vector<Key>& keys, float time) {
    // Last key whose time is not after `time`; -1 before the first key.
    int found = -1;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].time <= time + kEps) found = (int)i;
        else break;
    }
    return found;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Bone

float Bone::getWorldRotationX() const { return std::atan2(c, a) / kDegToRad; }

// (a, c) is where the bone's x axis points in skeleton space and (b, d) its y axis. They are as
// fresh as the last updateWorldTransform(), not as the last change to the bone's local values.
Vec2 Bone::localToWorld(const Vec2& p) const { return {a * p.x + b * p.y + worldX, c * p.x + d * p.y + worldY}; }

// Resets the local values only; the world matrix keeps its old pose until updateWorldTransform()
// runs.
void Bone::setToSetupPose() {
    x = _data->x;
    y = _data->y;
    rotation = _data->rotation;
    scaleX = _data->scaleX;
    scaleY = _data->scaleY;
    shearX = _data->shearX;
    shearY = _data->shearY;
}

// ---------------------------------------------------------------------------------------------
// TrackEntry

float TrackEntry::getAnimationTime() const {
    double dur = _animation->duration;
    // Track time is negative while an entry waits out its delay on an empty track. A zero duration
    // has to leave here too, before it becomes the divisor of fmod.
    if (_trackTime <= 0 || dur <= 0) return 0;
    // A loop of 2 s at track time 5 shows time 1, and at exactly 4 it shows time 0 again. Without
    // looping the time stops at the duration, so the last pose is held.
    if (_loop) return (float)std::fmod(_trackTime, dur);
    return (float)std::min(_trackTime, dur);
}

// ---------------------------------------------------------------------------------------------
// Creation

SkeletonAnimation::SkeletonAnimation(std::string skeletonJsonFile, std::string atlasFile, float scale)
    : _jsonFile(std::move(skeletonJsonFile)), _atlasFile(std::move(atlasFile)), _loadScale(scale) {}

SkeletonAnimation::~SkeletonAnimation() = default;

// The node comes back autoreleased, so a caller must retain it or add it to a parent to keep it. A
// node whose init() fails is deleted directly, as nobody else has seen it yet.
SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonJsonFile,
                                                         const std::string& atlasFile, float scale) {
    auto* node = new SkeletonAnimation(skeletonJsonFile, atlasFile, scale);
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool SkeletonAnimation::init() {
    if (!Node::init()) return false;
    return initWithJsonFile(_jsonFile, _atlasFile, _loadScale);
}

bool SkeletonAnimation::initWithJsonFile(const std::string& skeletonJsonFile, const std::string& atlasFile,
                                         float scale) {
    // init() passes these same members in, so the assignments may be self-assignments, which
    // std::string permits.
    _jsonFile = skeletonJsonFile;
    _atlasFile = atlasFile;
    _loadScale = scale;
    auto atlas = Atlas::createFromFile(atlasFile);
    if (!atlas) {
        // The atlas reader has said why; this only ties it to the skeleton.
        ENG_LOGD(kLogTag, "cannot create skeleton %s: atlas %s missing or unreadable", skeletonJsonFile.c_str(),
                 atlasFile.c_str());
        return false;
    }
    std::string error;
    auto data = SkeletonData::readJsonFile(skeletonJsonFile, atlas.get(), scale, &error);
    if (!data) {
        ENG_LOGE(kLogTag, "cannot create skeleton %s: %s", skeletonJsonFile.c_str(), error.c_str());
        return false;
    }
    // Both are replaced only after both files were read, so a failed load leaves the skeleton data
    // as it was. buildSkeleton() has to follow, since bones and slots hold pointers into `_data`.
    _atlas = std::move(atlas);
    _data = std::move(data);
    buildSkeleton();
    scheduleUpdate();
    return true;
}

void SkeletonAnimation::buildSkeleton() {
    _bones.clear();
    _slots.clear();
    for (const BoneData& bd : _data->getBones()) {
        auto bone = std::make_unique<Bone>();
        bone->_data = &bd;
        // The parent must come before its children in the data's bone list, as it is looked up
        // among the bones built so far. updateWorldTransform() depends on the same order.
        bone->_parent = bd.parent >= 0 ? _bones[bd.parent].get() : nullptr;
        bone->setToSetupPose();
        _bones.push_back(std::move(bone));
    }
    for (const SlotData& sd : _data->getSlots()) {
        auto slot = std::make_unique<Slot>();
        slot->_data = &sd;
        slot->_bone = _bones[sd.bone].get();
        _slots.push_back(std::move(slot));
    }
    setSlotsToSetupPose();
    // Gives bones valid world positions before the first update, so position queries work right
    // after creation.
    updateWorldTransform();
}

// On the first entry the update is still scheduled from initWithJsonFile(), and the check keeps it
// from being scheduled a second time.
void SkeletonAnimation::onEnter() {
    Node::onEnter();
    // A cleanup (removal) drops the update; a node added again must animate again.
    if (_data && !getScheduler()->isUpdateScheduled(this)) scheduleUpdate();
}

// ---------------------------------------------------------------------------------------------
// Pose

void SkeletonAnimation::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void SkeletonAnimation::setBonesToSetupPose() {
    for (auto& b : _bones) b->setToSetupPose();
}

void SkeletonAnimation::setSlotsToSetupPose() {
    for (auto& s : _slots) {
        s->_color = s->_data->color;
        s->_attachmentName = s->_data->attachmentName;
        // Goes through the current skin, so the setup pose shows that skin's version of the
        // attachment where it has one.
        s->_attachment = s->_attachmentName.empty() ? nullptr : resolveAttachment(s->_data->index, s->_attachmentName);
        // -1 means that no sequence key has chosen a frame, and showSequenceFrames() then uses the
        // attachment's setup frame.
        s->_sequenceIndex = -1;
    }
    showSequenceFrames();
}

void SkeletonAnimation::updateWorldTransform() {
    // Transform modes other than onlyTranslation are composed as normal: the horse and effect
    // skeletons use normal bones, and slot positions are all this node needs from them.
    for (auto& bp : _bones) {
        // One pass in list order is enough because a parent's matrix is already composed when its
        // child is reached. With a parent turned by 90 degrees (a = 0, b = -1, c = 1, d = 0), a
        // child at x = 10, y = 0 lands 10 above the parent's world position.
        Bone& b = *bp;
        // The two axes get separate angles, so shear can tilt one without the other. With no
        // rotation or shear the local matrix is simply scaleX and scaleY on its diagonal.
        float rx = (b.rotation + b.shearX) * kDegToRad;
        float ry = (b.rotation + 90 + b.shearY) * kDegToRad;
        float la = std::cos(rx) * b.scaleX, lb = std::cos(ry) * b.scaleY;
        float lc = std::sin(rx) * b.scaleX, ld = std::sin(ry) * b.scaleY;
        Bone* p = b._parent;
        if (!p) {
            b.a = la;
            b.b = lb;
            b.c = lc;
            b.d = ld;
            b.worldX = b.x;
            b.worldY = b.y;
            continue;
        }
        b.worldX = p->a * b.x + p->b * b.y + p->worldX;
        b.worldY = p->c * b.x + p->d * b.y + p->worldY;
        // Such a bone still moves with its parent, as its position was computed above, but it
        // takes no rotation or scale from it.
        if (b._data->transformMode == BoneTransformMode::OnlyTranslation) {
            b.a = la;
            b.b = lb;
            b.c = lc;
            b.d = ld;
        } else {
            b.a = p->a * la + p->b * lc;
            b.b = p->a * lb + p->b * ld;
            b.c = p->c * la + p->d * lc;
            b.d = p->c * lb + p->d * ld;
        }
    }
}

void SkeletonAnimation::applyPose() {
    bool any = false;
    for (const Track& t : _tracks) {
        if (t.current && t.current->_started) any = true;
    }
    // With no started entry the bones are left alone, so a pose set by hand, or the last one
    // before clearTracks(), stays.
    if (!any) return;
    // Bones start from the setup pose each time, so values do not pile up from frame to frame.
    // Slots are not reset here: an attachment or colour stays until a key or a setter changes it.
    // Tracks are applied in index order, so at full alpha a higher track overrides a lower one on
    // the properties both animate.
    setBonesToSetupPose();
    for (const Track& t : _tracks) {
        TrackEntry* e = t.current;
        if (!e || !e->_started) continue;
        float alpha = 1;
        // The outgoing entry is applied in full first and the new one is blended over it. With a
        // mix of 0.2 s and 0.05 s elapsed, alpha is 0.25.
        if (t.mixingFrom && e->_mixDuration > 0) {
            applyBones(t.mixingFrom, 1);
            alpha = (float)std::min(1.0, e->_mixTime / e->_mixDuration);
        }
        applyBones(e, alpha);
        // Slots are not blended between entries: during a mix only the new entry's attachment,
        // sequence and colour keys are applied.
        applySlots(e);
    }
    showSequenceFrames();
}

// The index is kept in the slot but the frame is switched on the attachment, so this must run
// after either the index or the slot's attachment changes.
void SkeletonAnimation::showSequenceFrames() {
    for (auto& s : _slots) {
        Attachment* a = s->_attachment;
        if (a && a->hasSequence())
            a->showSequenceFrame(s->_sequenceIndex < 0 ? a->sequence.setupIndex : s->_sequenceIndex);
    }
}

// Key values are relative to the setup pose: added for rotation, translation and shear, multiplied
// for scale. With a setup scaleX of 2, a key of 1.5 and alpha 1 the bone gets 3. The blend starts
// from whatever the bone holds now, so the order of calls matters.
void SkeletonAnimation::applyBones(const TrackEntry* entry, float alpha) {
    float time = entry->getAnimationTime();
    for (const Anim::BoneTimeline& tl : entry->_animation->boneTimelines) {
        Bone& b = *_bones[tl.bone];
        const BoneData& s = b.getData();
        bool isScale = tl.property == Anim::BoneProperty::ScaleX || tl.property == Anim::BoneProperty::ScaleY;
        float v = isScale ? 1.0f : 0.0f;  // before the first key: the setup pose
        int k = keyIndexAt(tl.keys, time);
        if (k >= 0) {
            const Anim::ValueKey& k0 = tl.keys[k];
            v = k0.value;
            // A stepped key holds its value until the next key, and the last key holds it to the
            // end.
            if (!k0.stepped && k + 1 < (int)tl.keys.size()) {
                const Anim::ValueKey& k1 = tl.keys[k + 1];
                float span = k1.time - k0.time;
                // Keys of 0 at 0 s and 30 at 0.5 s give 6 at 0.1 s. Two keys at the same time have
                // no span and must not be divided by it.
                if (span > 0) v = k0.value + (k1.value - k0.value) * std::min(1.0f, (time - k0.time) / span);
            }
        }
        switch (tl.property) {
            // Blending takes the shorter turn, so even at alpha 1 the number may differ from the
            // target by whole turns: a bone at 0 sent to 270 ends at -90, which is the same
            // direction.
            case Anim::BoneProperty::Rotate: b.rotation = lerpAngle(b.rotation, s.rotation + v, alpha); break;
            case Anim::BoneProperty::TranslateX: b.x += (s.x + v - b.x) * alpha; break;
            case Anim::BoneProperty::TranslateY: b.y += (s.y + v - b.y) * alpha; break;
            case Anim::BoneProperty::ScaleX: b.scaleX += (s.scaleX * v - b.scaleX) * alpha; break;
            case Anim::BoneProperty::ScaleY: b.scaleY += (s.scaleY * v - b.scaleY) * alpha; break;
            case Anim::BoneProperty::ShearX: b.shearX += (s.shearX + v - b.shearX) * alpha; break;
            case Anim::BoneProperty::ShearY: b.shearY += (s.shearY + v - b.shearY) * alpha; break;
        }
    }
}

// Attachments go first because a sequence key counts only while its own attachment is the one
// shown. Before a timeline's first key its slot keeps what it has.
void SkeletonAnimation::applySlots(const TrackEntry* entry) {
    float time = entry->getAnimationTime();
    for (const Anim::SlotAttachmentTimeline& tl : entry->_animation->attachmentTimelines) {
        int k = keyIndexAt(tl.keys, time);
        if (k < 0) continue;
        Slot& slot = *_slots[tl.slot];
        const std::string& name = tl.keys[k].name;
        // Nothing is attached again while the right attachment is showing. A name that found no
        // attachment is looked up again on each call, so it can still appear after a skin change.
        if (name == slot._attachmentName && (name.empty() || slot._attachment)) continue;
        slot._attachmentName = name;
        slot.attach(name.empty() ? nullptr : resolveAttachment(tl.slot, name));
    }
    for (const Anim::SequenceTimeline& tl : entry->_animation->sequenceTimelines) {
        Slot& slot = *_slots[tl.slot];
        if (slot._attachment != tl.attachment) continue;
        const int frame = tl.frameAt(time);
        // A negative frame means there is none for this time, so the slot's index stays.
        if (frame >= 0) slot._sequenceIndex = frame;
    }
    for (const Anim::SlotColorTimeline& tl : entry->_animation->colorTimelines) {
        int k = keyIndexAt(tl.keys, time);
        if (k < 0) continue;
        Color4F c = tl.keys[k].color;
        if (!tl.keys[k].stepped && k + 1 < (int)tl.keys.size()) {
            const Anim::ColorKey& k0 = tl.keys[k];
            const Anim::ColorKey& k1 = tl.keys[k + 1];
            float span = k1.time - k0.time;
            // Keys that share a time have no span, so the first colour is used unchanged.
            float f = span > 0 ? std::min(1.0f, (time - k0.time) / span) : 0;
            c.r = k0.color.r + (k1.color.r - k0.color.r) * f;
            c.g = k0.color.g + (k1.color.g - k0.color.g) * f;
            c.b = k0.color.b + (k1.color.b - k0.color.b) * f;
            c.a = k0.color.a + (k1.color.a - k0.color.a) * f;
        }
        Color4F& sc = _slots[tl.slot]->_color;
        // Alpha-only and rgb-only timelines leave the other channels alone, so two timelines can
        // animate one slot's colour together.
        if (tl.alphaOnly) {
            sc.a = c.a;
        } else if (tl.rgbOnly) {
            sc.r = c.r;
            sc.g = c.g;
            sc.b = c.b;
        } else {
            sc = c;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Tracks

const SkeletonAnimationData* SkeletonAnimation::findAnimation(const std::string& name) const {
    return _data ? _data->findAnimation(name) : nullptr;
}

// Growing the vector moves the tracks, so a Track reference taken earlier is no longer valid.
// Listeners can get here through setAnimation(), which is why advanceTrack() indexes `_tracks`
// afresh. Callers must rule out a negative index first.
SkeletonAnimation::Track& SkeletonAnimation::trackAt(int index) {
    if ((int)_tracks.size() <= index) _tracks.resize(index + 1);
    return _tracks[index];
}

// Each entry is allocated on its own, so the raw pointers held by tracks and callers survive
// growth of `_entries`.
TrackEntry* SkeletonAnimation::newEntry(int trackIndex, const SkeletonAnimationData* animation, bool loop) {
    auto entry = std::make_unique<TrackEntry>();
    entry->_animation = animation;
    entry->_trackIndex = trackIndex;
    entry->_loop = loop;
    _entries.push_back(std::move(entry));
    return _entries.back().get();
}

// The end listener does not run here; the entry waits in `_pendingEnds` for the next update. The
// first check makes sure an entry is queued for its end only once.
void SkeletonAnimation::endEntry(TrackEntry* entry) {
    if (entry->_ended || entry->_dropped) return;
    if (!entry->_started) {
        // It never told anyone it started, so it tells nobody it ends.
        entry->_dropped = true;
        return;
    }
    entry->_ended = true;
    _pendingEnds.push_back(entry);
}

// The entries stay allocated until freeRetiredEntries() runs; the flag tells stillWanted() that
// they are out of play.
void SkeletonAnimation::dropQueue(Track& track) {
    for (TrackEntry* e : track.queue) e->_dropped = true;
    track.queue.clear();
}

// At most two entries are blended on a track: if the previous one was itself still mixing, the
// entry it came from is let go. An entry that never started has no pose to mix from.
void SkeletonAnimation::makeCurrent(int trackIndex, TrackEntry* entry, TrackEntry* previous) {
    Track& t = trackAt(trackIndex);
    t.current = entry;
    t.mixingFrom = nullptr;
    entry->_mixTime = 0;
    if (previous && previous->_started && entry->_mixDuration > 0) t.mixingFrom = previous;
}

// Takes the track over at once and discards whatever was queued. The pose and the listeners follow
// in an update, so listeners set on the returned entry right away still hear its start.
TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    const SkeletonAnimationData* anim = findAnimation(name);
    if (!anim || trackIndex < 0) {
        ENG_LOGW(kLogTag, "%s: setAnimation(%d, \"%s\"): %s", _jsonFile.c_str(), trackIndex, name.c_str(),
                 anim ? "negative track" : "no such animation");
        return nullptr;
    }
    Track& t = trackAt(trackIndex);
    dropQueue(t);
    TrackEntry* previous = t.current;
    TrackEntry* entry = newEntry(trackIndex, anim, loop);
    if (previous) {
        entry->_mixDuration = getMix(previous->_animation->name, anim->name);
        endEntry(previous);
    }
    makeCurrent(trackIndex, entry, previous);
    return entry;
}

// A positive delay counts from the start of the entry before it, in that entry's own track time.
// Zero or less counts back from that entry's end, or from the end of its current loop. Unlike
// setAnimation(), this leaves the running entry in place.
TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    const SkeletonAnimationData* anim = findAnimation(name);
    if (!anim || trackIndex < 0) {
        ENG_LOGW(kLogTag, "%s: addAnimation(%d, \"%s\"): %s", _jsonFile.c_str(), trackIndex, name.c_str(),
                 anim ? "negative track" : "no such animation");
        return nullptr;
    }
    Track& t = trackAt(trackIndex);
    TrackEntry* last = !t.queue.empty() ? t.queue.back() : t.current;
    TrackEntry* entry = newEntry(trackIndex, anim, loop);
    if (!last) {
        entry->_delay = std::max(0.0f, delay);
        // With nothing to follow, the delay becomes negative track time, which advanceTrack()
        // counts up to 0 before it starts the entry.
        entry->_trackTime = -entry->_delay;
        makeCurrent(trackIndex, entry, nullptr);
        return entry;
    }
    entry->_mixDuration = getMix(last->_animation->name, anim->name);
    double startAt;
    if (delay > 0) {
        startAt = delay;
    } else {
        double dur = last->_animation->duration;
        // An entry that is itself still queued has not played, so its end is reckoned from 0.
        double lastTime = last == t.current ? std::max(0.0, last->_trackTime) : 0.0;
        double end;
        // A loop of 2 s at time 5 gives 2 * (1 + 2) = 6, and with a delay of -0.5 the next entry
        // starts at 5.5. The epsilon counts a loop end missed by rounding as already passed. A
        // non-looping entry past its duration ends now, so the next one starts in the coming
        // update.
        if (last->_loop) end = dur > 0 ? dur * (1 + std::floor(lastTime / dur + kEps)) : lastTime;
        else end = std::max(dur, lastTime);
        startAt = std::max(0.0, end + delay);
    }
    entry->_startAt = startAt;
    entry->_delay = (float)startAt;
    t.queue.push_back(entry);
    return entry;
}

// The entry returned may still be waiting out its delay and not have started.
TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const {
    if (trackIndex < 0 || trackIndex >= (int)_tracks.size()) return nullptr;
    return _tracks[trackIndex].current;
}

// The end listener is called by the next update. An entry still fading out was already marked as
// ended when it was replaced, so only the current one needs it.
void SkeletonAnimation::clearTrack(int trackIndex) {
    if (trackIndex < 0 || trackIndex >= (int)_tracks.size()) return;
    Track& t = _tracks[trackIndex];
    dropQueue(t);
    if (t.current) endEntry(t.current);
    t.current = nullptr;
    t.mixingFrom = nullptr;
}

void SkeletonAnimation::clearTracks() {
    for (int i = 0; i < (int)_tracks.size(); ++i) clearTrack(i);
}

void SkeletonAnimation::setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration) {
    const SkeletonAnimationData* from = findAnimation(fromAnimation);
    const SkeletonAnimationData* to = findAnimation(toAnimation);
    if (!from || !to) {
        ENG_LOGW(kLogTag, "%s: setMix(\"%s\", \"%s\"): no such animation", _jsonFile.c_str(), fromAnimation.c_str(),
                 toAnimation.c_str());
        return;
    }
    // The pair is directional: a mix set from walk to run says nothing about run to walk.
    _mixes[{from, to}] = duration;
}

float SkeletonAnimation::getMix(const std::string& fromAnimation, const std::string& toAnimation) const {
    const SkeletonAnimationData* from = findAnimation(fromAnimation);
    const SkeletonAnimationData* to = findAnimation(toAnimation);
    // An unknown name looks up a pair with a null in it, which setMix() does not store, so it
    // yields the default mix.
    auto it = _mixes.find({from, to});
    return it != _mixes.end() ? it->second : _defaultMix;
}

// This and the next three setters ignore a null entry, so the result of a failed setAnimation()
// can be passed straight in.
void SkeletonAnimation::setTrackStartListener(TrackEntry* entry, TrackListener listener) {
    if (entry) entry->setStartListener(std::move(listener));
}
void SkeletonAnimation::setTrackEndListener(TrackEntry* entry, TrackListener listener) {
    if (entry) entry->setEndListener(std::move(listener));
}
void SkeletonAnimation::setTrackCompleteListener(TrackEntry* entry, TrackListener listener) {
    if (entry) entry->setCompleteListener(std::move(listener));
}
void SkeletonAnimation::setTrackEventListener(TrackEntry* entry, TrackEventListener listener) {
    if (entry) entry->setEventListener(std::move(listener));
}

// May run only where no entry pointer is in use on the stack. That is why update() calls it before
// any listener: entries that end or are dropped during an update stay valid until the next one.
void SkeletonAnimation::freeRetiredEntries() {
    std::unordered_set<const TrackEntry*> live;
    for (const Track& t : _tracks) {
        if (t.current) live.insert(t.current);
        if (t.mixingFrom) live.insert(t.mixingFrom);
        for (const TrackEntry* q : t.queue) live.insert(q);
    }
    for (const TrackEntry* e : _pendingEnds) live.insert(e);
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                  [&](const std::unique_ptr<TrackEntry>& e) { return !live.count(e.get()); }),
                   _entries.end());
}

// ---------------------------------------------------------------------------------------------
// Update and notifications

void SkeletonAnimation::update(float dt) {
    // An update() called from a listener does nothing, as it would advance tracks that are half
    // processed and free entries still in use.
    if (!_data || _updateDepth > 0) return;
    // A listener may remove (and release) this node; keep it alive until we are done.
    retain();
    freeRetiredEntries();
    ++_updateDepth;
    // Lets the code after each listener see whether the node has left the running scene. If it was
    // not running to begin with, as when update() is called by hand, listeners cannot stop the
    // update this way.
    _wasRunning = isRunning();
    bool ok = true;
    std::vector<TrackEntry*> ends;
    // The list is taken out first, so an entry ended by one of these listeners waits for the next
    // update and does not alter the list being walked.
    ends.swap(_pendingEnds);
    for (TrackEntry* e : ends) {
        e->_endNotified = true;
        if (!notify(e, Note::End)) {
            ok = false;
            break;
        }
    }
    double step = (double)dt * _timeScale;
    // The size is read again on each turn because a listener may add tracks.
    for (int i = 0; ok && i < (int)_tracks.size(); ++i) ok = advanceTrack(i, step);
    if (ok) {
        applyPose();
        updateWorldTransform();
    }
    --_updateDepth;
    // This may delete the node, so no member may be touched after it.
    release();
}

// Checked after listener calls, which may have replaced the entry, cleared its track or removed
// the node.
bool SkeletonAnimation::stillWanted(TrackEntry* entry) const {
    if (_wasRunning && !isRunning()) return false;
    return !entry->_ended && !entry->_dropped && entry->_trackIndex < (int)_tracks.size() &&
           _tracks[entry->_trackIndex].current == entry;
}

// Calls the entry's own listener before the node-wide one. False means the node stopped running
// and the update must end; whether the entry itself is still current is for stillWanted() to tell.
bool SkeletonAnimation::notify(TrackEntry* entry, Note note) {
    // Copies: a listener may replace itself while it runs.
    TrackListener own, node;
    switch (note) {
        case Note::Start:
            own = entry->_onStart;
            node = _onStart;
            break;
        case Note::End:
            own = entry->_onEnd;
            node = _onEnd;
            break;
        case Note::Complete:
            own = entry->_onComplete;
            node = _onComplete;
            break;
    }
    if (own) own(entry);
    if (_wasRunning && !isRunning()) return false;
    if (node) node(entry);
    return !(_wasRunning && !isRunning());
}

bool SkeletonAnimation::notifyEvent(TrackEntry* entry, const Anim::EventKey& key) {
    // The event lives on this stack frame, so a listener that needs it later must copy it.
    SkeletonEvent event;
    event.data = key.data;
    event.time = key.time;
    event.intValue = key.intValue;
    event.floatValue = key.floatValue;
    event.stringValue = key.stringValue;
    event.volume = key.volume;
    event.balance = key.balance;
    TrackEventListener own = entry->_onEvent, node = _onEvent;
    if (own) own(entry, &event);
    if (_wasRunning && !isRunning()) return false;
    if (node) node(entry, &event);
    return !(_wasRunning && !isRunning());
}

// Reports the events and loop ends after `from` up to and including `to`, in track time. False
// means stop playing this entry, either because the node stopped running or because a listener
// replaced the entry; the caller tells the two apart.
bool SkeletonAnimation::notifyTimeline(TrackEntry* entry, double from, double to) {
    const SkeletonAnimationData& a = *entry->_animation;
    const double dur = a.duration;
    auto complete = [&]() {
        // Counted before the call, so the listener sees the number with this completion included.
        ++entry->_completeCount;
        return notify(entry, Note::Complete) && stillWanted(entry);
    };
    if (dur <= 0) {
        // A zero-length animation fires its events and completes once, even when looping; only the
        // first step comes in with a negative `from`.
        if (from >= 0) return true;  // everything happened in the first step
        for (const Anim::EventKey& k : a.events) {
            if (!notifyEvent(entry, k) || !stillWanted(entry)) return false;
        }
        return complete();
    }
    // Both ends shift by the same amount, so a key fires once. With a key at 0.1 and a step ending
    // at 0.0999995, `hi` is 0.1000005 and the key fires now; the next step starts from that same
    // value and leaves it out.
    const double lo = from + kEps, hi = to + kEps;
    auto inStep = [&](double t) { return t > lo && t <= hi; };
    if (!entry->_loop) {
        for (const Anim::EventKey& k : a.events) {
            if (inStep(k.time) && (!notifyEvent(entry, k) || !stillWanted(entry))) return false;
        }
        // Comes after the events, so one placed at the very end is heard before the completion.
        if (inStep(dur)) return complete();
        return true;
    }
    // For a 2 s loop and a step from 3.5 to 6.1, `first` is 1 and `last` is 3: completions fire at
    // 4 and 6, and then the events in the first 0.1 s of the next loop. The very first step starts
    // at -1, hence the clamp to 0.
    long first = std::max(0L, (long)std::floor(lo / dur));
    long last = (long)std::floor(hi / dur);
    // Keeps the latest loops; earlier ones in the step pass without any calls.
    if (last - first > kMaxLoopsPerStep) first = last - kMaxLoopsPerStep;
    for (long n = first; n <= last; ++n) {
        double base = n * dur;
        for (const Anim::EventKey& k : a.events) {
            if (inStep(base + k.time) && (!notifyEvent(entry, k) || !stillWanted(entry))) return false;
        }
        if (inStep(base + dur) && !complete()) return false;
    }
    return true;
}

// False only when the node stopped running, which ends the whole update. A track whose entry was
// replaced by a listener returns true, so the other tracks still advance.
bool SkeletonAnimation::advanceTrack(int i, double step) {
    TrackEntry* e = _tracks[i].current;
    if (!e) return true;
    if (TrackEntry* from = _tracks[i].mixingFrom) {
        // The outgoing entry keeps moving at its own speed for the blend, but its events no longer
        // fire, since only the current entry goes through notifyTimeline().
        from->_trackTime += step * from->_timeScale;
        e->_mixTime += step * e->_timeScale;
        if (e->_mixTime >= e->_mixDuration) _tracks[i].mixingFrom = nullptr;
    }
    e->_trackTime += step * e->_timeScale;
    // Each pass plays the current entry up to the frame's end or to the next entry's start;
    // a switch carries the rest of the frame into the next entry and goes round again.
    for (int pass = 0; pass < 64; ++pass) {
        // Read again on each pass, as a switch or a listener may have changed the current entry.
        e = _tracks[i].current;
        if (!e) return true;
        if (!e->_started) {
            if (e->_trackTime < -kEps) return true;  // still waiting on an empty track
            if (e->_trackTime < 0) e->_trackTime = 0;
            e->_started = true;
            // Marks that nothing has been played yet, so the first step includes keys at time 0.
            e->_lastTime = -1;
            if (!notify(e, Note::Start)) return false;
            if (!stillWanted(e)) return true;
        }
        // Looked up only after the start listener has run, because that listener may queue
        // something.
        TrackEntry* next = _tracks[i].queue.empty() ? nullptr : _tracks[i].queue.front();
        double to = e->_trackTime;
        bool switching = next && to >= next->_startAt - kEps;
        // Plays the current entry only as far as the next one's start, but never back before what
        // it has already played.
        double limit = switching ? std::max(next->_startAt, e->_lastTime) : to;
        if (limit > e->_lastTime || e->_lastTime < 0) {
            double from = e->_lastTime;
            e->_lastTime = limit;
            // The result separates a node that stopped running from an entry that was merely
            // replaced. A replacement made here begins in the next update.
            if (!notifyTimeline(e, from, limit)) return !(_wasRunning && !isRunning());
        }
        if (!switching) return true;
        // Converts the unplayed rest back to unscaled time. At speed 2, with track time 2.1 and a
        // start at 2, 0.05 s is left over, which the next entry then scales by its own speed.
        double over = e->_timeScale != 0 ? (to - limit) / e->_timeScale : 0.0;
        _tracks[i].queue.erase(_tracks[i].queue.begin());
        makeCurrent(i, next, e);
        next->_trackTime = std::max(0.0, over) * next->_timeScale;
        // Marked here instead of through endEntry(), so the listener runs at once and not in the
        // next update. The next entry is already current by then, so the listener can inspect it
        // or replace it.
        e->_ended = true;
        e->_endNotified = true;
        if (!notify(e, Note::End)) return false;
        if (_tracks[i].current != next) return true;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Skins, slots, attachments

Attachment* SkeletonAnimation::resolveAttachment(int slotIndex, const std::string& key) const {
    if (!_data) return nullptr;
    if (_skin) {
        if (Attachment* a = _skin->getAttachment(slotIndex, key)) return a;
    }
    if (Skin* def = _data->getDefaultSkin()) return def->getAttachment(slotIndex, key);
    return nullptr;
}

// An empty name goes back to the default skin alone. An unknown name changes nothing.
bool SkeletonAnimation::setSkin(const std::string& skinName) {
    if (!_data) return false;
    Skin* skin = nullptr;
    if (!skinName.empty()) {
        skin = _data->findSkin(skinName);
        if (!skin) {
            ENG_LOGW(kLogTag, "%s: setSkin(\"%s\"): no such skin", _jsonFile.c_str(), skinName.c_str());
            return false;
        }
    }
    _skin = skin;
    for (auto& s : _slots) {
        if (s->_attachmentName.empty()) continue;
        // A slot whose attachment name is found in neither skin keeps showing what it had.
        if (Attachment* a = resolveAttachment(s->_data->index, s->_attachmentName)) s->attach(a);
    }
    showSequenceFrames();
    return true;
}

// The pointer stays valid until buildSkeleton() makes the slots anew.
Slot* SkeletonAnimation::findSlot(const std::string& slotName) const {
    for (const auto& s : _slots) {
        if (s->getName() == slotName) return s.get();
    }
    return nullptr;
}

Bone* SkeletonAnimation::findBone(const std::string& boneName) const {
    for (const auto& b : _bones) {
        if (b->getName() == boneName) return b.get();
    }
    return nullptr;
}

// Searches the skins under the given slot, whatever that slot is showing at the moment.
Attachment* SkeletonAnimation::getAttachment(const std::string& slotName, const std::string& attachmentName) const {
    Slot* slot = findSlot(slotName);
    if (!slot || attachmentName.empty()) return nullptr;
    return resolveAttachment(slot->_data->index, attachmentName);
}

// An empty name hides the slot's attachment, and an unknown one leaves the slot unchanged. The
// choice lasts until an attachment key of a playing animation names another, or until the setup
// pose is restored.
bool SkeletonAnimation::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    Slot* slot = findSlot(slotName);
    if (!slot) {
        ENG_LOGW(kLogTag, "%s: setAttachment: no slot \"%s\"", _jsonFile.c_str(), slotName.c_str());
        return false;
    }
    if (attachmentName.empty()) {
        slot->attach(nullptr);
        slot->_attachmentName.clear();
        return true;
    }
    Attachment* a = resolveAttachment(slot->_data->index, attachmentName);
    if (!a) {
        ENG_LOGW(kLogTag, "%s: setAttachment: slot \"%s\" has no attachment \"%s\"", _jsonFile.c_str(),
                 slotName.c_str(), attachmentName.c_str());
        return false;
    }
    slot->attach(a);
    slot->_attachmentName = attachmentName;
    showSequenceFrames();
    return true;
}

// Treats null as the empty name; without this overload a null pointer would go to the std::string
// constructor, which does not accept one.
bool SkeletonAnimation::setAttachment(const std::string& slotName, const char* attachmentName) {
    return setAttachment(slotName, std::string(attachmentName ? attachmentName : ""));
}

bool SkeletonAnimation::setAttachmentImage(const std::string& slotName, const std::string& attachmentName,
                                           const std::string& imageFile) {
    // The image is requested before the lookup, so this happens even when the slot or attachment
    // is unknown. The override is set on the attachment, not on the slot.
    Texture2D* texture = TextureCache::getInstance()->addImage(imageFile);
    Attachment* a = getAttachment(slotName, attachmentName);
    if (!a) return false;
    return a->setImageOverride(imageFile, texture);
}

Color4F SkeletonAnimation::getSlotColor(const std::string& slotName) const {
    Slot* slot = findSlot(slotName);
    return slot ? slot->_color : Color4F();
}

// The colour holds until a colour key of a playing animation writes the slot, or until the setup
// pose is restored.
bool SkeletonAnimation::setSlotColor(const std::string& slotName, const Color4F& color) {
    Slot* slot = findSlot(slotName);
    if (!slot) {
        ENG_LOGW(kLogTag, "%s: setSlotColor: no slot \"%s\"", _jsonFile.c_str(), slotName.c_str());
        return false;
    }
    slot->_color = color;
    return true;
}

// The position is in the skeleton's own space, without the node's transform, and dates from the
// last updateWorldTransform(). An unknown name gives a default Vec2, which looks like any other
// position.
Vec2 SkeletonAnimation::getBoneWorldPosition(const std::string& boneName) const {
    Bone* b = findBone(boneName);
    return b ? Vec2(b->worldX, b->worldY) : Vec2();
}

Vec2 SkeletonAnimation::getSlotWorldPosition(const std::string& slotName) const {
    Slot* s = findSlot(slotName);
    return s ? Vec2(s->_bone->worldX, s->_bone->worldY) : Vec2();
}

// Returns x, y pairs in skeleton space, or an empty list when the slot shows nothing or its
// attachment is neither a region nor a mesh.
std::vector<float> SkeletonAnimation::computeSlotVertices(const Slot& slot) const {
    std::vector<float> out;
    const Attachment* a = slot._attachment;
    if (!a) return out;
    const Bone& bone = *slot._bone;
    if (a->type == AttachmentType::Region) {
        out.resize(8);
        for (int i = 0; i < 4; ++i) {
            Vec2 p = bone.localToWorld(Vec2(a->offset[2 * i], a->offset[2 * i + 1]));
            out[2 * i] = p.x;
            out[2 * i + 1] = p.y;
        }
        return out;
    }
    if (a->type != AttachmentType::Mesh && a->type != AttachmentType::LinkedMesh) return out;
    if (!a->weighted) {
        for (size_t i = 0; i + 1 < a->vertices.size(); i += 2) {
            Vec2 p = bone.localToWorld(Vec2(a->vertices[i], a->vertices[i + 1]));
            out.push_back(p.x);
            out.push_back(p.y);
        }
        return out;
    }
    size_t i = 0;
    for (int v = 0; v < a->vertexCount() && i < a->vertices.size(); ++v) {
        // A weighted vertex is stored as a bone count followed by that many groups of bone index,
        // x, y and weight. Two bones that place the point at x = 10 and x = 20, with weights 0.75
        // and 0.25, give 12.5.
        int n = (int)a->vertices[i++];
        float wx = 0, wy = 0;
        for (int k = 0; k < n && i + 3 < a->vertices.size(); ++k, i += 4) {
            int bi = (int)a->vertices[i];
            // The loop still steps over the group's four values, so skipping an invalid bone does
            // not shift the groups after it.
            if (bi < 0 || bi >= (int)_bones.size()) continue;
            Vec2 p = _bones[bi]->localToWorld(Vec2(a->vertices[i + 1], a->vertices[i + 2]));
            wx += p.x * a->vertices[i + 3];
            wy += p.y * a->vertices[i + 3];
        }
        out.push_back(wx);
        out.push_back(wy);
    }
    return out;
}

Rect SkeletonAnimation::getSkeletonBounds() const {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& s : _slots) {
        // Fully transparent slots do not widen the box.
        if (s->_color.a <= 0) continue;
        std::vector<float> v = computeSlotVertices(*s);
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            // The first vertex seeds the box; starting from zeros would always pull the origin
            // into it.
            if (!any) {
                x0 = x1 = v[i];
                y0 = y1 = v[i + 1];
                any = true;
            }
            x0 = std::min(x0, v[i]);
            x1 = std::max(x1, v[i]);
            y0 = std::min(y0, v[i + 1]);
            y1 = std::max(y1, v[i + 1]);
        }
    }
    return any ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
}

}  // namespace eng
