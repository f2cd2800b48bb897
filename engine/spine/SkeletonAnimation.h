#pragma once
// A node that shows and animates one skeleton (skeletal-animation editor JSON + ".atlas").
//
// Space: skeleton space is the node's local space (y up, origin at the node's origin; the
// anchor point and content size play no part). Units: points; times in seconds.
// Ownership: the node owns its SkeletonData, atlas, bones, slots and track entries.
// Subclassing: derive, construct with the files, and call SkeletonAnimation::init() from your
// init(); override update() only if you call SkeletonAnimation::update(dt) from it.
//
// ---- tracks ----
// Each track plays one entry at a time; higher tracks are applied over lower ones. An entry
// that is not looping holds its last pose after it completes, and stays current until it is
// replaced or cleared. Time advances only in update(dt), which the node schedules for itself
// (every frame of the director while the node runs): dt times the node's time scale times the
// entry's time scale.
//
// Listener timing (all listeners run from update() only, never from inside setAnimation,
// addAnimation or clearTrack(s); for each notification the entry's own listener runs first,
// then the node's):
//  - start:    the entry becomes current (setAnimation, a queued entry's turn, or an entry
//              added to an empty track once its delay has passed); fires in the first update
//              that plays it, before its events.
//  - event:    each event key, exactly once in the update whose time step crosses its time.
//              A step covers (previous time, new time]; an entry's first step covers
//              [0, new time], so keys at 0 fire in its first update. On a looping entry a step
//              over the loop end fires the keys after the old time up to the end (the key at
//              the very end included), then complete, then the keys from 0.
//  - complete: when the entry reaches the end of its animation: at every loop end for a
//              looping entry, once for a non-looping one. An animation of duration 0 completes
//              once, in its first update.
//  - end:      the entry stops being current: replaced by setAnimation (the old entry's end
//              fires in the next update, before the new entry's start), followed by a queued
//              entry (same update, after the old entry's last events and complete), or
//              cleared (clearTrack / clearTracks: in the next update). An entry never fires
//              anything after its end. A replaced entry is still mixed out for its mix time
//              (pose only; its events are not fired).
//  Entries that never started fire nothing: queued entries dropped by setAnimation or a clear,
//  and entries replaced or cleared before their first update.
//  Entries alive when the node is destroyed fire nothing.
//
// addAnimation(track, name, loop, delay) queues after the track's last entry P:
//  - delay > 0:  starts when P has played `delay` seconds (P's own track time);
//  - delay <= 0: starts at P's end plus delay, P's end being its duration when not looping
//                (or its current time if it has already played longer), and for a looping P
//                the end of the loop it is in when the entry is queued;
//  - on an empty track: becomes current at once (delay <= 0) or after `delay` seconds.
//  Time left over in the frame of the switch is carried into the new entry, so key times
//  stay exact on the fixed step.
//
// Mixing: when an entry replaces another, bones cross-fade from the old pose over the mix
// duration (setMix for the pair, else the default mix, 0 unless set). Slots (attachments and
// colours, sequence frames) follow the current entry only: the playing animation owns the slots
// it keys, at every update, from its first key on; slots it does not key keep what code set.
// A sequence attachment shows its slot's sequence frame (its setup frame until a sequence
// timeline keys it); the attachment's region is that frame's, so drawing needs nothing more. Bones are
// reset to the setup pose and posed by the tracks at every update. Draw-order, deform and
// constraint timelines count towards durations but are not applied.
//
// Re-entrancy: a listener may set or add animations, clear tracks, change listeners, or remove
// (and so destroy) the node. A track entry pointer stays valid until the update after its end
// (or after it was dropped); do not keep it beyond that. When a listener takes the node out of
// the running scene, the rest of that update's notifications are dropped.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/2d/Node.h"
#include "engine/spine/Atlas.h"
#include "engine/spine/SkeletonData.h"

namespace eng {

class SkeletonAnimation;
class TrackEntry;

// A bone of a live skeleton: local pose and its world transform in skeleton space
// (x' = a*x + b*y + worldX, y' = c*x + d*y + worldY).
class Bone {
public:
    const BoneData& getData() const { return *_data; }
    const std::string& getName() const { return _data->name; }
    Bone* getParent() const { return _parent; }
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    float getWorldX() const { return worldX; }
    float getWorldY() const { return worldY; }
    // Degrees, counter-clockwise, of the bone's x axis in skeleton space.
    float getWorldRotationX() const;
    Vec2 localToWorld(const Vec2& local) const;
    void setToSetupPose();

private:
    friend class SkeletonAnimation;
    const BoneData* _data = nullptr;
    Bone* _parent = nullptr;
};

class Slot {
public:
    const SlotData& getData() const { return *_data; }
    const std::string& getName() const { return _data->name; }
    Bone* getBone() const { return _bone; }
    // Colour and alpha (0..1) multiplied into the attachment when drawn.
    Color4F& getColor() { return _color; }
    const Color4F& getColor() const { return _color; }
    void setColor(const Color4F& color) { _color = color; }
    void setAlpha(float alpha) { _color.a = alpha; }
    // The attachment shown, null for none; its key in the skin it came from.
    Attachment* getAttachment() const { return _attachment; }
    const std::string& getAttachmentName() const { return _attachmentName; }
    // The frame a sequence attachment shows, set by sequence timelines; -1 for its setup frame
    // (also after every change of attachment).
    int getSequenceIndex() const { return _sequenceIndex; }

private:
    friend class SkeletonAnimation;
    void attach(Attachment* a) {
        if (a != _attachment) _sequenceIndex = -1;
        _attachment = a;
    }

    const SlotData* _data = nullptr;
    Bone* _bone = nullptr;
    Color4F _color;
    Attachment* _attachment = nullptr;
    std::string _attachmentName;
    int _sequenceIndex = -1;
};

// An event as it fires: the event's defaults overridden by the key's values.
struct SkeletonEvent {
    const SkeletonEventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float volume = 1, balance = 0;
    const std::string& getName() const { return data->name; }
    int getIntValue() const { return intValue; }
    float getFloatValue() const { return floatValue; }
    const std::string& getStringValue() const { return stringValue; }
};

using TrackListener = std::function<void(TrackEntry* entry)>;
using TrackEventListener = std::function<void(TrackEntry* entry, SkeletonEvent* event)>;

class TrackEntry {
public:
    const SkeletonAnimationData* getAnimation() const { return _animation; }
    const std::string& getAnimationName() const { return _animation->name; }
    int getTrackIndex() const { return _trackIndex; }
    bool getLoop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    // Seconds of the entry's own time; negative while it waits on an empty track.
    double getTrackTime() const { return _trackTime; }
    // Time inside the animation (wrapped for a looping entry, held at the end otherwise).
    float getAnimationTime() const;
    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float scale) { _timeScale = scale; }
    float getMixDuration() const { return _mixDuration; }
    void setMixDuration(float seconds) { _mixDuration = seconds; }
    float getMixTime() const { return (float)_mixTime; }
    // The delay it was queued with (after the rules above).
    float getDelay() const { return _delay; }
    bool hasStarted() const { return _started; }
    // A non-looping entry that has reached its end; a looping one that has looped at least once.
    bool isComplete() const { return _completeCount > 0; }
    bool hasEnded() const { return _ended; }

    void setStartListener(TrackListener listener) { _onStart = std::move(listener); }
    void setEndListener(TrackListener listener) { _onEnd = std::move(listener); }
    void setCompleteListener(TrackListener listener) { _onComplete = std::move(listener); }
    void setEventListener(TrackEventListener listener) { _onEvent = std::move(listener); }

private:
    friend class SkeletonAnimation;
    const SkeletonAnimationData* _animation = nullptr;
    int _trackIndex = 0;
    bool _loop = false;
    double _trackTime = 0;  // entry time, scaled by its time scale
    double _lastTime = -1;  // time covered by notifications so far (-1: nothing yet)
    float _timeScale = 1;
    float _mixDuration = 0;
    double _mixTime = 0;
    float _delay = 0;
    double _startAt = 0;    // queued: the previous entry's track time at which it starts
    bool _started = false;  // start has been (or is being) notified
    bool _ended = false;    // end queued or notified
    bool _endNotified = false;
    bool _dropped = false;  // removed from a queue without ever starting
    int _completeCount = 0;
    TrackListener _onStart, _onEnd, _onComplete;
    TrackEventListener _onEvent;
};

class SkeletonAnimation : public Node {
public:
    // Loads the skeleton JSON and its atlas (through FileUtils) with a scale. Null, logged with
    // the file's name (and a JSON error's offset), when either is missing or broken. Autoreleased.
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonJsonFile, const std::string& atlasFile,
                                                 float scale = 1);
    static SkeletonAnimation* createWithFile(const std::string& skeletonJsonFile, const std::string& atlasFile,
                                             float scale = 1) {
        return createWithJsonFile(skeletonJsonFile, atlasFile, scale);
    }
    ~SkeletonAnimation() override;

    // ---- animation ----
    // Null and a logged no-op (the track is left as it is) for an unknown animation name or
    // a negative track.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    // The entry playing (or waiting to start) on the track, null when none.
    TrackEntry* getCurrent(int trackIndex = 0) const;
    void clearTracks();
    void clearTrack(int trackIndex = 0);
    // Cross-fade time from one animation to another; unknown names are logged and ignored.
    void setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration);
    float getMix(const std::string& fromAnimation, const std::string& toAnimation) const;
    void setDefaultMix(float duration) { _defaultMix = duration; }
    float getDefaultMix() const { return _defaultMix; }
    void setTimeScale(float scale) { _timeScale = scale; }
    float getTimeScale() const { return _timeScale; }
    const SkeletonAnimationData* findAnimation(const std::string& name) const;

    // Node-wide listeners (see the timing above). Setting one replaces the previous one;
    // an empty function removes it.
    void setStartListener(TrackListener listener) { _onStart = std::move(listener); }
    void setEndListener(TrackListener listener) { _onEnd = std::move(listener); }
    void setCompleteListener(TrackListener listener) { _onComplete = std::move(listener); }
    void setEventListener(TrackEventListener listener) { _onEvent = std::move(listener); }
    // Per-entry listeners; nothing for a null entry.
    void setTrackStartListener(TrackEntry* entry, TrackListener listener);
    void setTrackEndListener(TrackEntry* entry, TrackListener listener);
    void setTrackCompleteListener(TrackEntry* entry, TrackListener listener);
    void setTrackEventListener(TrackEntry* entry, TrackEventListener listener);

    // ---- skins, slots, attachments ----
    // Sets the skin by name; "" removes it. Slots showing an attachment are re-resolved by
    // their attachment key in the new skin, then the default skin (a key found in neither
    // leaves the slot as it is). False, logged and unchanged for an unknown skin.
    bool setSkin(const std::string& skinName);
    // The current skin, null for none.
    Skin* getSkin() const { return _skin; }
    // The attachment with that key for the slot: the current skin first, then the default
    // skin. Null when the slot or the attachment is unknown.
    Attachment* getAttachment(const std::string& slotName, const std::string& attachmentName) const;
    // Shows an attachment in a slot ("" or nullptr: none). False and unchanged, with a log
    // line, for an unknown slot or attachment.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    bool setAttachment(const std::string& slotName, const char* attachmentName);
    // Makes the attachment (looked up as getAttachment does) draw a whole image file instead
    // of its atlas region (Attachment::setImageOverride). The image is loaded through the
    // texture cache first, so it is cached even when the attachment is not found. False for
    // an unknown slot or attachment or a kind other than region and mesh.
    bool setAttachmentImage(const std::string& slotName, const std::string& attachmentName,
                            const std::string& imageFile);

    Slot* findSlot(const std::string& slotName) const;
    Bone* findBone(const std::string& boneName) const;
    Bone* getRootBone() const { return _bones.empty() ? nullptr : _bones[0].get(); }
    // Colour of a slot; opaque white for an unknown slot.
    Color4F getSlotColor(const std::string& slotName) const;
    // False (logged) for an unknown slot.
    bool setSlotColor(const std::string& slotName, const Color4F& color);
    // World transform origin of a bone / of a slot's bone, in the node's local space
    // (convertToWorldSpace gives world coordinates). Zero for an unknown name.
    Vec2 getBoneWorldPosition(const std::string& boneName) const;
    Vec2 getSlotWorldPosition(const std::string& slotName) const;

    const std::vector<std::unique_ptr<Bone>>& getBones() const { return _bones; }
    // Slots in draw order.
    const std::vector<std::unique_ptr<Slot>>& getSlots() const { return _slots; }
    const SkeletonData* getSkeletonData() const { return _data.get(); }
    const Atlas* getAtlas() const { return _atlas.get(); }

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void updateWorldTransform();
    // Corners of a slot's region or mesh in skeleton (node-local) space as (x, y) pairs
    // (4 corners for a region, one pair per vertex for a mesh); empty for other kinds or none.
    std::vector<float> computeSlotVertices(const Slot& slot) const;
    // The box around every drawn region and mesh (alpha above 0), in node-local space.
    Rect getSkeletonBounds() const;

    void update(float dt) override;
    void onEnter() override;

protected:
    SkeletonAnimation() = default;
    // Stores the files; init() loads them.
    SkeletonAnimation(std::string skeletonJsonFile, std::string atlasFile, float scale);
    // Loads the stored files; false (logged) on failure.
    bool init() override;
    bool initWithJsonFile(const std::string& skeletonJsonFile, const std::string& atlasFile, float scale);

private:
    struct Track {
        TrackEntry* current = nullptr;
        TrackEntry* mixingFrom = nullptr;
        std::vector<TrackEntry*> queue;
    };
    struct MixKey {
        const SkeletonAnimationData* from;
        const SkeletonAnimationData* to;
        bool operator<(const MixKey& o) const { return from != o.from ? from < o.from : to < o.to; }
    };
    enum class Note { Start, End, Complete };

    void buildSkeleton();
    Track& trackAt(int index);
    TrackEntry* newEntry(int trackIndex, const SkeletonAnimationData* animation, bool loop);
    void endEntry(TrackEntry* entry);  // queue its end for the next update
    void dropQueue(Track& track);
    void makeCurrent(int trackIndex, TrackEntry* entry, TrackEntry* previous);
    void freeRetiredEntries();
    // Advances one track by dt; false when the node left the scene during a listener.
    bool advanceTrack(int trackIndex, double dt);
    // Fires events / completes of `entry` for its time moving from `from` to `to`; false when
    // notifications must stop (the entry ended or the node left the scene).
    bool notifyTimeline(TrackEntry* entry, double from, double to);
    bool notify(TrackEntry* entry, Note note);
    bool notifyEvent(TrackEntry* entry, const SkeletonAnimationData::EventKey& key);
    bool stillWanted(TrackEntry* entry) const;
    void applyPose();
    void applyBones(const TrackEntry* entry, float alpha);
    void applySlots(const TrackEntry* entry);
    // Puts every shown sequence attachment on its slot's frame.
    void showSequenceFrames();
    Attachment* resolveAttachment(int slotIndex, const std::string& key) const;

    std::string _jsonFile, _atlasFile;
    float _loadScale = 1;
    std::unique_ptr<Atlas> _atlas;
    std::unique_ptr<SkeletonData> _data;
    std::vector<std::unique_ptr<Bone>> _bones;
    std::vector<std::unique_ptr<Slot>> _slots;
    Skin* _skin = nullptr;

    std::vector<Track> _tracks;
    std::vector<std::unique_ptr<TrackEntry>> _entries;  // owner of every live entry
    std::vector<TrackEntry*> _pendingEnds;
    std::map<MixKey, float> _mixes;
    float _defaultMix = 0;
    float _timeScale = 1;
    int _updateDepth = 0;
    bool _wasRunning = false;

    TrackListener _onStart, _onEnd, _onComplete;
    TrackEventListener _onEvent;
};

}  // namespace eng
