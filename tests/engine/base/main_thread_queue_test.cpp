/*
 * Checks that functions posted from other threads wait in the queue until runPending runs them on
 * its caller's thread. The queue is a shared singleton, so each test clears it first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/base/MainThreadQueue.h"

using namespace eng;

TEST(MainThreadQueue, FunctionsFromOtherThreadsRunOnTheCallingThreadInOrder) {
    MainThreadQueue* q = MainThreadQueue::getInstance();
    q->clear();
    std::vector<int> order;
    std::vector<std::thread::id> ranOn;
    const int kThreads = 4, kEach = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                q->post([&, t, i] {
                    order.push_back(t * kEach + i);
                    ranOn.push_back(std::this_thread::get_id());
                });
        });
    for (auto& th : threads) th.join();
    EXPECT_EQ(q->pendingCount(), size_t(kThreads * kEach));
    EXPECT_TRUE(order.empty());  // nothing runs until the game thread asks
    q->runPending();
    ASSERT_EQ(order.size(), size_t(kThreads * kEach));
    for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());
    // Each thread's posts keep their order.
    std::vector<int> last(kThreads, -1);
    for (int v : order) {
        // v / kEach is the posting thread and v % kEach its position: 503 is post 3 of thread 2.
        // The order between threads is left open.
        EXPECT_GT(v % kEach, last[v / kEach]);
        last[v / kEach] = v % kEach;
    }
    EXPECT_EQ(q->pendingCount(), 0u);
}

TEST(MainThreadQueue, PostedWhileRunningWaitsForTheNextFrame) {
    MainThreadQueue* q = MainThreadQueue::getInstance();
    q->clear();
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        q->post(again);
    };
    q->post(again);
    q->runPending();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(q->pendingCount(), 1u);
    q->runPending();
    EXPECT_EQ(runs, 2);
    // The second run posted once more. That entry refers to local variables of this test, so it
    // must go before they do.
    q->clear();
}

TEST(MainThreadQueue, PostingWhileTheGameThreadDrains) {
    MainThreadQueue* q = MainThreadQueue::getInstance();
    q->clear();
    std::atomic<bool> done{false};
    // A plain int is enough, since the posted functions run on this thread alone.
    int ran = 0;
    const int kPosts = 20000;
    std::thread producer([&] {
        for (int i = 0; i < kPosts; ++i) q->post([&] { ++ran; });
        done = true;
    });
    while (!done) q->runPending();
    producer.join();
    // Posts made after the loop's last drain but before done was seen are still waiting, so one
    // more drain follows the join.
    q->runPending();
    EXPECT_EQ(ran, kPosts);
}
