#include "engine/base/MainThreadQueue.h"

namespace eng {

MainThreadQueue* MainThreadQueue::getInstance() {
    static MainThreadQueue instance;
    return &instance;
}

void MainThreadQueue::post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(_mutex);
    _pending.push_back(std::move(fn));
}

void MainThreadQueue::runPending() {
    // Taken out whole and run without the lock: functions may post (they wait for the next
    // frame) and other threads are never blocked by a running function.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        batch.swap(_pending);
    }
    for (auto& fn : batch) fn();
}

size_t MainThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _pending.size();
}

void MainThreadQueue::clear() {
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        dropped.swap(_pending);
    }
}

}  // namespace eng
