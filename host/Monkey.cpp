/*
 * Makes up random input commands from a seeded generator, and watches the run that plays them for
 * errors, crashes and hangs. commandsAt plans an event when its frame has come and the queue is
 * empty, queues the event's commands by frame and hands out those that are due. The guard keeps a
 * status text ready, which the signal handler, the sanitizer callback and the watchdog thread
 * write as the process ends. Error-level log lines are caught by a sink placed in front of the
 * current one until the guard goes away.
 */
#include "Monkey.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/2d/Node.h"
#include "engine/base/Log.h"
#include "engine/ui/Widget.h"

// Present only in sanitizer builds: the runtime calls back before it ends the process.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace host {

namespace {

// Maps all four corners because a node may be rotated or flipped: a 10 by 10 node turned by 45
// degrees gets a box about 14.1 wide.
eng::Rect worldBounds(const eng::Node* node) {
    const eng::Size& s = node->getContentSize();
    const eng::Vec2 corners[4] = {
        node->convertToWorldSpace(eng::Vec2(0, 0)), node->convertToWorldSpace(eng::Vec2(s.width, 0)),
        node->convertToWorldSpace(eng::Vec2(0, s.height)), node->convertToWorldSpace(eng::Vec2(s.width, s.height))};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const eng::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return eng::Rect(minX, minY, maxX - minX, maxY - minY);
}

// A hidden or stopped node cuts off its whole subtree, while a widget that takes no touches is
// only left out itself and its children are still visited.
void collect(eng::Node* node, std::vector<TouchSpot>& out) {
    if (!node->isVisible() || !node->isRunning()) return;
    auto* w = dynamic_cast<eng::ui::Widget*>(node);
    if (w && w->isTouchEnabled() && w->isEnabled()) {
        const eng::Rect r = worldBounds(w);
        if (r.size.width > 0 && r.size.height > 0) out.push_back({w->getName(), r});
    }
    for (eng::Node* child : node->getChildren()) collect(child, out);
}

std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

}  // namespace

std::vector<TouchSpot> touchSpots(eng::Node* root) {
    std::vector<TouchSpot> out;
    if (root) collect(root, out);
    return out;
}

// The constant keeps the state away from zero for seed 0, which starts at the constant itself.
Monkey::Monkey(uint32_t seed, long events) : _state(0x9E3779B97F4A7C15ull ^ seed), _total(events) {}

uint32_t Monkey::next() {
    // splitmix64: small, and the same on every platform.
    uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

// For n of 1 or less nothing is drawn, so the generator does not advance.
int Monkey::below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n)); }

// Dropping 8 bits leaves 24, which a float holds exactly. Divided by 2^24 they give a fraction
// from 0 to just under 1.
float Monkey::between(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(next() >> 8) / 16777216.f; }

eng::Vec2 Monkey::touchPoint(const std::vector<TouchSpot>& spots, const eng::Size& screen) {
    if (!spots.empty() && below(4) != 0) {
        const eng::Rect& r = spots[static_cast<size_t>(below(static_cast<int>(spots.size())))].world;
        return eng::Vec2(between(r.getMinX(), r.getMaxX()), between(r.getMinY(), r.getMaxY()));
    }
    return eng::Vec2(between(0, screen.width), between(0, screen.height));
}

// upper_bound inserts behind entries of the same frame, so commands keep the order they were added
// in. A tap of zero length relies on this to get its "down" before its "up".
void Monkey::add(long frame, const std::string& name, std::vector<std::string> args) {
    ScriptCommand c;
    c.name = name;
    c.args = std::move(args);
    auto at = std::upper_bound(_pending.begin(), _pending.end(), frame,
                               [](long f, const std::pair<long, ScriptCommand>& p) { return f < p.first; });
    _pending.insert(at, {frame, c});
}

// One draw from 0 to 99 picks the kind: 50 in 100 are taps, 20 drags, 8 two-finger taps, 10 back
// keys, 5 background trips and 7 videos. The number and order of draws decide every later event of
// a seed, so adding or moving one changes what an old seed replays.
void Monkey::plan(long frame, eng::Node* runningScene, const eng::Size& screen) {
    const std::vector<TouchSpot> spots = touchSpots(runningScene);
    auto point = [&](const eng::Vec2& p) { return std::vector<std::string>{number(p.x), number(p.y)}; };
    auto withId = [](std::vector<std::string> args, int id) {
        args.push_back(std::to_string(id));
        return args;
    };
    long last = frame;  // the event's last frame
    const int kind = below(100);
    if (kind < 50) {  // a tap, held for a few frames at most
        const eng::Vec2 p = touchPoint(spots, screen);
        last = frame + below(4);
        add(frame, "down", point(p));
        add(last, "up", point(p));
    } else if (kind < 70) {  // a drag
        eng::Vec2 p = touchPoint(spots, screen);
        const eng::Vec2 to = touchPoint(spots, screen);
        const int steps = 2 + below(10);
        add(frame, "down", point(p));
        // With 4 steps the moves land at 1/4, 2/4, 3/4 and the full way, each 1 to 3 frames after
        // the one before. The cast keeps the division in floating point.
        for (int i = 1; i <= steps; ++i) {
            last += 1 + below(3);
            add(last, "move", point(p + (to - p) * (static_cast<float>(i) / steps)));
        }
        add(++last, "up", point(to));
    } else if (kind < 78) {  // two fingers at once
        const eng::Vec2 a = touchPoint(spots, screen), b = touchPoint(spots, screen);
        last = frame + below(4);
        add(frame, "down", withId(point(a), 0));
        add(frame, "down", withId(point(b), 1));
        add(last, "up", withId(point(b), 1));
        add(last, "up", withId(point(a), 0));
    } else if (kind < 88) {
        add(frame, "key", {"back"});
    } else if (kind < 93) {  // away and back
        last = frame + 1 + below(120);
        add(frame, "background");
        add(last, "foreground");
    } else {
        add(frame, "video");
    }
    // Counted from the event's last frame: a tap released at frame 102 with a draw of 10 puts the
    // next event at 115.
    _nextEventFrame = last + 3 + below(88);
}

std::vector<ScriptCommand> Monkey::commandsAt(long frame, eng::Node* runningScene, const eng::Size& screen) {
    // The first call sets the start, so the first event begins at whatever frame the caller starts
    // from.
    if (_nextEventFrame < 0) _nextEventFrame = frame;
    // Planning comes before the collection below, so an event's first command goes out in the
    // frame it was planned.
    if (_begun < _total && frame >= _nextEventFrame && _pending.empty()) {
        ++_begun;
        plan(frame, runningScene, screen);
    }
    std::vector<ScriptCommand> due;
    while (!_pending.empty() && _pending.front().first <= frame) {
        due.push_back(_pending.front().second);
        _pending.pop_front();
    }
    return due;
}

}  // namespace host

// ---- the guard -----------------------------------------------------------------------------

namespace host {

namespace {

// What a dying process writes: prepared at each event, since a signal handler may only write.
char g_status[1024];
size_t g_statusLength = 0;

// Uses write() because a signal handler may not call stdio, whose lock the interrupted code could
// be holding.
void writeStatus(const char* reason) {
    ssize_t ignored = write(2, reason, strlen(reason));
    ignored = write(2, g_status, g_statusLength);
    (void)ignored;
}

void onSanitizerDeath() { writeStatus("monkey: a sanitizer report ended the run\n"); }

void onCrash(int sig) {
    writeStatus("monkey: a crash ended the run\n");
    // With the default action back, raising the signal again lets the process die of it as it
    // would have without the handler.
    signal(sig, SIG_DFL);
    raise(sig);
}

const int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

}  // namespace

// Passes every line on to the sink it replaced and keeps the first error-level one.
class MonkeyGuard::ErrorWatch : public eng::LogSink {
public:
    ErrorWatch() : _next(eng::getLogSink()), _shown(eng::getLogLevel()) {
        // Error lines must reach the watch even when the run shows fewer.
        if (static_cast<int>(_shown) > static_cast<int>(eng::LogLevel::Error)) eng::setLogLevel(eng::LogLevel::Error);
        eng::setLogSink(this);
    }
    ~ErrorWatch() override {
        eng::setLogSink(_next);
        eng::setLogLevel(_shown);
    }
    void write(eng::LogLevel level, const std::string& tag, const std::string& text) override {
        if (level >= eng::LogLevel::Error) {
            // The lock covers only `_first` and is released before the line is passed on, so the
            // next sink is not called with it held.
            std::lock_guard<std::mutex> lock(_mutex);
            if (_first.empty()) _first = tag + ": " + text;
        }
        // The global level may have been lowered to let errors through, so the run's own level is
        // applied here: with logging off, an error is kept but not shown.
        if (level >= _shown) _next->write(level, tag, text);
    }
    std::string first() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _first;
    }

private:
    // Not owned: it must outlive the watch, which calls it and puts it back at the end.
    eng::LogSink* _next;
    eng::LogLevel _shown;
    mutable std::mutex _mutex;  // lines may come from any thread
    std::string _first;
};

struct MonkeyGuard::Watchdog {
    // Counted up by frameDone without the mutex, which guards `stopping`.
    std::atomic<long> frames{0};
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    std::thread thread;
};

MonkeyGuard::MonkeyGuard(std::string replay, int hangSeconds)
    : _replay(std::move(replay)),
      _hangSeconds(hangSeconds),
      _errors(std::make_unique<ErrorWatch>()),
      _watchdog(std::make_unique<Watchdog>()) {
    // The status must hold valid text before the handlers and the thread below, which write it,
    // are in place.
    setEvent(0, 0);
    // The symbol is weak, so its address is null when no sanitizer runtime is linked in.
    if (__sanitizer_set_death_callback) {
        __sanitizer_set_death_callback(onSanitizerDeath);
        signal(SIGABRT, onCrash);  // the sanitizers leave abort() alone
    } else {
        for (int sig : kCrashSignals) signal(sig, onCrash);
    }
    _watchdog->thread = std::thread([this] { watch(); });
}

// The thread is joined before the members go, as it uses the watchdog's fields. The log sink is
// put back after that, when `_errors` is destroyed.
MonkeyGuard::~MonkeyGuard() {
    {
        std::lock_guard<std::mutex> lock(_watchdog->mutex);
        _watchdog->stopping = true;
    }
    _watchdog->wake.notify_all();
    _watchdog->thread.join();
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(nullptr);
    for (int sig : kCrashSignals) signal(sig, SIG_DFL);
}

// Looks at the frame count about every 250 ms and times from the moment it last saw a change, so a
// hang is reported slightly later than `_hangSeconds` after the last frame. Waking early does no
// harm, since both conditions are tested again.
void MonkeyGuard::watch() {
    // The one real clock of a monkey run: wall time between frames, to tell a hang.
    using Clock = std::chrono::steady_clock;
    long seen = _watchdog->frames.load();
    Clock::time_point since = Clock::now();
    std::unique_lock<std::mutex> lock(_watchdog->mutex);
    while (!_watchdog->stopping) {
        _watchdog->wake.wait_for(lock, std::chrono::milliseconds(250));
        const long now = _watchdog->frames.load();
        if (now != seen) {
            seen = now;
            since = Clock::now();
        } else if (Clock::now() - since >= std::chrono::seconds(_hangSeconds)) {
            char reason[96];
            std::snprintf(reason, sizeof reason, "monkey: a hang ended the run: no frame for %d s\n", _hangSeconds);
            writeStatus(reason);
            // _exit runs no destructors or exit handlers, which might wait for the thread that
            // hangs.
            _exit(kHangExitCode);
        }
    }
}

// The same seed gives the same first events, so a replay needs only as many events as had begun.
void MonkeyGuard::setEvent(long event, long total) {
    const int n =
        std::snprintf(g_status, sizeof g_status, "monkey: at event %ld of %ld; replay it with %s --monkey %ld\n", event,
                      total, _replay.c_str(), event);
    // snprintf returns the length it wanted, not what it stored: a text of 1500 characters is cut,
    // and the length becomes 1023.
    g_statusLength = n < 0 ? 0 : std::min(static_cast<size_t>(n), sizeof g_status - 1);
}

void MonkeyGuard::frameDone() { _watchdog->frames.fetch_add(1); }

std::string MonkeyGuard::firstError() const { return _errors->first(); }

// The process is still healthy here, so stdio can be used for the same status text.
void MonkeyGuard::report(const std::string& reason) const {
    std::fprintf(stderr, "monkey: %s\n", reason.c_str());
    std::fwrite(g_status, 1, g_statusLength, stderr);
}

}  // namespace host
