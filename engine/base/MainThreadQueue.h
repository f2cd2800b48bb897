#pragma once
// The hand-off to the game thread: any thread posts functions, the director runs them on the
// game thread at the start of the next frame. A function posted while the queue is running
// waits for the following frame. Thread-safe.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
public:
    static MainThreadQueue* getInstance();

    void post(std::function<void()> fn);  // any thread
    void runPending();                    // game thread only
    size_t pendingCount() const;
    // Tests: drop what is pending without running it.
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
};

}  // namespace eng
