/*
 * Owns timers and per-frame updates in vectors that the frame pass walks, while _targets maps each
 * target to raw pointers to its live entries. Removal takes an entry out of the map at once but
 * only marks it dead in its vector; sweep() frees it later, never during a pass. update() runs the
 * updates, then the timers, then sweeps and merges the updates scheduled meanwhile. The raw
 * pointers stay usable because an entry leaves the map before it is freed.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr const char* kLogTag = "Scheduler";
// Intervals and steps arrive as floats, so "6 frames of 1/60 s" and "0.1 s" differ by float
// rounding (~1e-8 relative). A firing that is within this slack of its due time counts as on
// time and restarts the count from exactly zero, so such ties neither slip a frame nor let the
// rounding pile up over a long run.
double slackFor(double seconds) { return 1e-7 + seconds * 1e-6; }
}  // namespace

struct Scheduler::Timer {
    void* target = nullptr;
    std::string key;
    SchedulerFunc callback;
    double interval = 0;
    double delay = 0;
    double elapsed = 0;
    unsigned repeat = 0;
    // Runs so far, the delayed one included; the timer ends once this exceeds repeat, so repeat 2
    // gives 3 runs.
    unsigned executed = 0;
    bool useDelay = false;
    bool paused = false;
    bool dead = false;
    bool fresh = false;  // made in the current frame before its pass: skips that pass
};

struct Scheduler::UpdateEntry {
    void* target = nullptr;
    int priority = 0;
    uint64_t sequence = 0;
    std::function<void(float)> callback;
    bool paused = false;
    bool dead = false;
    bool fresh = false;
};

// Defined here, where Timer and UpdateEntry are complete, because the unique_ptr members need that
// to delete them.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// `paused` matters only when the entry is created here. The reference holds while other targets
// are added, but not past a dropTargetIfEmpty() that erases this one.
Scheduler::TargetEntry& Scheduler::targetFor(void* target, bool paused) {
    auto it = _targets.find(target);
    if (it != _targets.end()) return it->second;
    TargetEntry& entry = _targets[target];
    entry.paused = paused;
    return entry;
}

void Scheduler::dropTargetIfEmpty(void* target) {
    auto it = _targets.find(target);
    if (it != _targets.end() && it->second.timers.empty() && !it->second.update) _targets.erase(it);
}

void Scheduler::schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback || !target) {
        ENG_LOGE(kLogTag, "schedule '%s': %s", key.c_str(), target ? "no callback" : "no target");
        return;
    }
    if (interval < 0) interval = 0;
    if (delay < 0) delay = 0;
    TargetEntry& entry = targetFor(target, paused);
    auto found = entry.timers.find(key);
    if (found != entry.timers.end()) {
        found->second->interval = interval;
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval;
    timer->delay = delay;
    timer->useDelay = delay > 0;
    timer->repeat = repeat;
    timer->paused = entry.paused;
    timer->fresh = _frameOpen && !_inUpdate;  // one made during the pass lies past its end anyway
    entry.timers.emplace(key, timer.get());
    // Appended: a pass in progress only walks the entries it started with.
    _timers.push_back(std::move(timer));
}

void Scheduler::schedule(SchedulerFunc callback, void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

// Frees the key at once and leaves the object for sweep(): a callback may unschedule its own timer
// and schedule the same key again, which makes a second Timer while the dead one is still running.
void Scheduler::killTimer(Timer* timer) {
    if (timer->dead) return;
    timer->dead = true;
    _needsSweep = true;
    ++_deadCount;
    auto it = _targets.find(timer->target);
    if (it != _targets.end()) {
        auto t = it->second.timers.find(timer->key);
        if (t != it->second.timers.end() && t->second == timer) it->second.timers.erase(t);
    }
    dropTargetIfEmpty(timer->target);
}

void Scheduler::killUpdate(UpdateEntry* entry) {
    if (entry->dead) return;
    entry->dead = true;
    _needsSweep = true;
    ++_deadCount;
    auto it = _targets.find(entry->target);
    if (it != _targets.end() && it->second.update == entry) it->second.update = nullptr;
    dropTargetIfEmpty(entry->target);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    auto t = it->second.timers.find(key);
    if (t == it->second.timers.end()) return;
    killTimer(t->second);
    sweepIfWorthIt();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    // Copied first: killTimer() erases from this very map, and the last kill erases the target's
    // entry, so `it` must not be used in the loops below.
    std::vector<Timer*> timers;
    for (auto& kv : it->second.timers) timers.push_back(kv.second);
    UpdateEntry* update = it->second.update;
    for (Timer* t : timers) killTimer(t);
    if (update) killUpdate(update);
    sweepIfWorthIt();
}

void Scheduler::unscheduleAll() {
    for (auto& t : _timers) t->dead = true;
    for (auto& u : _updates) u->dead = true;
    for (auto& u : _pendingUpdates) u->dead = true;
    // The raw pointers go before sweep() frees what they point to. _deadCount is left alone, as
    // the sweep here or at the end of the running pass resets it.
    _targets.clear();
    _needsSweep = true;
    if (!_inUpdate) sweep();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.timers.count(key) != 0;
}

void Scheduler::insertUpdate(std::unique_ptr<UpdateEntry> entry) {
    // With priorities -1, 0, 5, a new 0 lands between 0 and 5. Updates made during a pass bring
    // the sequence they got then, so merging them later still gives scheduling order.
    auto pos = std::upper_bound(_updates.begin(), _updates.end(), entry,
                                [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
                                    if (a->priority != b->priority) return a->priority < b->priority;
                                    return a->sequence < b->sequence;
                                });
    _updates.insert(pos, std::move(entry));
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, std::function<void(float)> update) {
    if (!update || !target) {
        ENG_LOGE(kLogTag, "scheduleUpdate: %s", target ? "no callback" : "no target");
        return;
    }
    TargetEntry& entry = targetFor(target, paused);
    // Remembered before killUpdate(): if the old update was the target's only entry, the target
    // entry is dropped, and the new one must be made with the same paused state.
    paused = entry.paused;
    std::function<void(float)> callback = std::move(update);
    bool fresh = _frameOpen && !_inUpdate;
    if (entry.update) {
        if (entry.update->priority == priority) return;
        // Keep the callback that is already there: it may be the one running right now.
        callback = entry.update->callback;
        fresh = fresh && entry.update->fresh;  // a new priority is not a new entry
        killUpdate(entry.update);
    }
    // killUpdate may have dropped the target entry; look it up again.
    TargetEntry& live = targetFor(target, paused);
    auto u = std::make_unique<UpdateEntry>();
    u->target = target;
    u->priority = priority;
    u->sequence = ++_updateSequence;
    u->callback = std::move(callback);
    u->paused = live.paused;
    u->fresh = fresh;
    live.update = u.get();
    // Inserting into _updates during a pass would shift the entries under the index loop in
    // update(), so one could run twice or be missed.
    if (_inUpdate) {
        _pendingUpdates.push_back(std::move(u));
    } else {
        insertUpdate(std::move(u));
        sweepIfWorthIt();
    }
}

void Scheduler::unscheduleUpdate(void* target) {
    auto it = _targets.find(target);
    if (it == _targets.end() || !it->second.update) return;
    killUpdate(it->second.update);
    sweepIfWorthIt();
}

bool Scheduler::isUpdateScheduled(void* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.update != nullptr;
}

// The flag is kept on the target for entries made later and copied to each entry, so the pass
// tests it without a lookup. A paused timer gains no time.
void Scheduler::pauseTarget(void* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    it->second.paused = true;
    for (auto& kv : it->second.timers) kv.second->paused = true;
    if (it->second.update) it->second.update->paused = true;
}

void Scheduler::resumeTarget(void* target) {
    auto it = _targets.find(target);
    if (it == _targets.end()) return;
    it->second.paused = false;
    for (auto& kv : it->second.timers) kv.second->paused = false;
    if (it->second.update) it->second.update->paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
    auto it = _targets.find(target);
    return it != _targets.end() && it->second.paused;
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (auto& kv : _targets) n += kv.second.timers.size();
    return n;
}

size_t Scheduler::updateCount() const {
    size_t n = 0;
    for (auto& kv : _targets) n += kv.second.update ? 1 : 0;
    return n;
}

// Adds the step and fires as often as it covers. A callback may unschedule this timer; `t` stays
// valid because nothing is swept during a pass, but `dead` must be read again after each call.
void Scheduler::runTimer(Timer& t, float dt) {
    t.elapsed += static_cast<double>(dt);
    if (t.useDelay) {
        double slack = slackFor(t.delay);
        if (t.elapsed + slack < t.delay) return;
        // Time past the delay counts towards the first interval: with a delay of 0.5, an interval
        // of 0.2 and a step of 0.75, this leaves 0.25, so the loop below fires once more in the
        // same frame and keeps 0.05.
        t.elapsed -= t.delay;
        if (std::fabs(t.elapsed) <= slack) t.elapsed = 0;
        t.useDelay = false;
        ++t.executed;
        t.callback(static_cast<float>(t.delay));
        if (t.dead) return;
        if (t.repeat != REPEAT_FOREVER && t.executed > t.repeat) {
            killTimer(&t);
            return;
        }
        // An every-frame timer starts on the frame after its delayed first run.
        if (t.interval <= 0) {
            t.elapsed = 0;
            return;
        }
    }
    if (t.interval <= 0) {
        // Every frame: one run per frame, whatever the step.
        t.elapsed = 0;
        ++t.executed;
        t.callback(dt);
        if (!t.dead && t.repeat != REPEAT_FOREVER && t.executed > t.repeat) killTimer(&t);
        return;
    }
    // Catch up when one step covers several intervals; stop as soon as the timer goes away.
    double slack = slackFor(t.interval);
    // With an interval of 0.1, a step of 0.35 fires three times and keeps 0.05. The slack can let
    // a firing come slightly early; the remainder, then just below zero, is set to zero. A pause
    // from the callback keeps the unspent time for the resume.
    while (!t.dead && !t.paused && t.elapsed + slack >= t.interval) {
        t.elapsed -= t.interval;
        if (std::fabs(t.elapsed) <= slack) t.elapsed = 0;
        ++t.executed;
        t.callback(static_cast<float>(t.interval));
        if (!t.dead && t.repeat != REPEAT_FOREVER && t.executed > t.repeat) killTimer(&t);
    }
}

void Scheduler::update(float dt) {
    // A nested pass would clear _inUpdate and sweep, freeing the entry whose callback is still
    // running if it had been unscheduled.
    if (_inUpdate) {
        ENG_LOGW(kLogTag, "update() called from a callback; ignored");
        return;
    }
    _inUpdate = true;
    // Index loops over the sizes at the start: entries added by callbacks wait for the next
    // frame, and unique_ptr keeps every entry where it is while the vectors grow.
    size_t updates = _updates.size();
    for (size_t i = 0; i < updates; ++i) {
        UpdateEntry* u = _updates[i].get();
        if (u->fresh) {
            // Cleared even when the entry is paused or dead, so just one pass is skipped.
            u->fresh = false;
            continue;
        }
        if (u->dead || u->paused) continue;
        u->callback(dt);
    }
    size_t timers = _timers.size();
    for (size_t i = 0; i < timers; ++i) {
        Timer* t = _timers[i].get();
        if (t->fresh) {
            t->fresh = false;
            continue;
        }
        if (t->dead || t->paused) continue;
        runTimer(*t, dt);
    }
    _inUpdate = false;
    _frameOpen = false;
    sweep();
}

void Scheduler::sweepIfWorthIt() {
    // With 10 entries a sweep waits for 5 dead ones, so the cost of walking the vectors is spread
    // over many removals.
    if (!_inUpdate && _needsSweep && _deadCount * 2 >= _timers.size() + _updates.size()) sweep();
}

void Scheduler::sweep() {
    if (_needsSweep) {
        _deadCount = 0;
        _timers.erase(
            std::remove_if(_timers.begin(), _timers.end(), [](const std::unique_ptr<Timer>& t) { return t->dead; }),
            _timers.end());
        _updates.erase(std::remove_if(_updates.begin(), _updates.end(),
                                      [](const std::unique_ptr<UpdateEntry>& u) { return u->dead; }),
                       _updates.end());
        _needsSweep = false;
    }
    // Outside the flag, since scheduling alone does not set _needsSweep. An update both scheduled
    // and removed in one pass is still here, marked dead, and is freed with `pending` without ever
    // running.
    if (!_pendingUpdates.empty()) {
        std::vector<std::unique_ptr<UpdateEntry>> pending;
        pending.swap(_pendingUpdates);
        for (auto& u : pending) {
            if (!u->dead) insertUpdate(std::move(u));
        }
    }
}

}  // namespace eng
