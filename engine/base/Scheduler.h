#pragma once
// Timed callbacks for the game thread.
//
// Two kinds of entries, both keyed by an opaque target pointer (a Node or any other object):
//  - per-frame updates, one per target, run every frame in ascending priority (ties: in the
//    order they were scheduled);
//  - timers, one per (target, key): an interval (0 = every frame), a delay before the first
//    run and a repeat count (extra runs after the first; REPEAT_FOREVER for no end).
// Each frame update(dt) runs every live, unpaused per-frame update, then every live, unpaused
// timer. Time is accumulated in double precision and a firing takes exactly one interval off
// the accumulated time, so timing on a fixed step is exact and does not drift: at 60 fps a
// 0.1 s timer fires on frames 6, 12, 18, ...
//
// Re-entrancy: callbacks may schedule, unschedule (themselves or others), pause targets or
// destroy their own target during update(). Removed entries are only marked and are swept
// after the pass, so a running callback is never destroyed under itself; entries added during
// a pass start counting on the next frame.
//
// The scheduler does not retain targets. A target must unschedule itself before it dies
// (Node does so in cleanup() and in its destructor).

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

using SchedulerFunc = std::function<void(float dt)>;

// Repeat count for timers that run until unscheduled.
inline constexpr unsigned REPEAT_FOREVER = UINT_MAX - 1;

class Scheduler {
public:
    static constexpr unsigned REPEAT_FOREVER = ::eng::REPEAT_FOREVER;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Seconds for interval and delay. repeat: runs after the first (repeat + 1 runs in all).
    // `paused` applies when the target has no entries yet; otherwise the target keeps its
    // current paused state. Scheduling an existing (target, key) again only updates its
    // interval: its callback, elapsed time and remaining runs stay.
    // The callback receives the time it covers: the interval (the delay for a delayed first
    // run, the frame's dt for an every-frame timer).
    void schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    // Repeats forever, no delay.
    void schedule(SchedulerFunc callback, void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    // Timers and the per-frame update of the target.
    void unscheduleAllForTarget(void* target);
    // Everything, for every target.
    void unscheduleAll();
    bool isScheduled(const std::string& key, void* target) const;

    // A second call for the same target keeps its callback and only changes the priority.
    void scheduleUpdate(void* target, int priority, bool paused, std::function<void(float)> update);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(void* target) const;

    // Pauses / resumes every entry of the target. A target with no entries has no state to
    // keep: pausing it does nothing, and its next entry takes the `paused` it is given.
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Called by the director once a frame's time has begun but before update(): entries made
    // from then until update() (by action callbacks) first count in the next frame, as if made
    // during the pass, so a 0.1 s timer started from an action waits 6 frames, not 5.
    void beginFrame() { _frameOpen = true; }
    // One frame. Not re-entrant: a nested call (from a callback) is ignored.
    void update(float dt);

    // Live entries, for tests and diagnostics.
    size_t timerCount() const;
    size_t updateCount() const;

private:
    struct Timer;
    struct UpdateEntry;
    struct TargetEntry {
        bool paused = false;
        std::unordered_map<std::string, Timer*> timers;  // live timers only
        UpdateEntry* update = nullptr;                   // live update only
    };

    TargetEntry& targetFor(void* target, bool paused);
    void dropTargetIfEmpty(void* target);
    void killTimer(Timer* timer);
    void killUpdate(UpdateEntry* entry);
    void insertUpdate(std::unique_ptr<UpdateEntry> entry);
    void sweep();
    // Outside a pass: sweeps once dead entries are a good part of all, so that removing many
    // entries one by one stays linear.
    void sweepIfWorthIt();
    void runTimer(Timer& timer, float dt);

    std::unordered_map<void*, TargetEntry> _targets;
    // In scheduling order; dead entries are erased by sweep().
    std::vector<std::unique_ptr<Timer>> _timers;
    // Sorted by (priority, sequence).
    std::vector<std::unique_ptr<UpdateEntry>> _updates;
    // Updates scheduled during a pass, merged into _updates after it.
    std::vector<std::unique_ptr<UpdateEntry>> _pendingUpdates;
    uint64_t _updateSequence = 0;
    bool _inUpdate = false;
    bool _frameOpen = false;  // between beginFrame() and the end of update()
    bool _needsSweep = false;
    size_t _deadCount = 0;
};

}  // namespace eng
