/*
 * Keeps posted closures in one list under one mutex; runPending swaps the whole list out and runs
 * it unlocked, in posting order. A separate counter tracks work still being prepared on other
 * threads: announce raises it, postAnnounced queues the result and lowers it, and waitForAnnounced
 * sleeps until it reaches zero.
 */
#include "engine/base/MainThreadQueue.h"

#include <chrono>

namespace engine {

MainThreadQueue& MainThreadQueue::getInstance() {
    // Allocated once and never deleted, so a post made during static destruction still finds a
    // live queue.
    static MainThreadQueue* queue = new MainThreadQueue();
    return *queue;
}

void MainThreadQueue::post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> lock(_mutex);
    _pending.push_back(std::move(work));
}

size_t MainThreadQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        batch.swap(_pending);
    }
    // The lock is already released here, so work may itself post without deadlock; that post lands
    // in the emptied _pending.
    for (auto& work : batch) work();
    return batch.size();
}

size_t MainThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _pending.size();
}

void MainThreadQueue::clear() {
    // Destroy the dropped work outside the lock: its captures may post.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        dropped.swap(_pending);
    }
}

void MainThreadQueue::announce() {
    std::lock_guard<std::mutex> lock(_mutex);
    ++_announced;
}

void MainThreadQueue::postAnnounced(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Queuing and counting down share one lock, so a waiter that sees zero finds the work
        // already pending. Empty work still counts down.
        if (work) _pending.push_back(std::move(work));
        if (_announced > 0) --_announced;
    }
    _announcedDone.notify_all();
}

bool MainThreadQueue::waitForAnnounced(int timeoutMillis) {
    std::unique_lock<std::mutex> lock(_mutex);
    return _announcedDone.wait_for(lock, std::chrono::milliseconds(timeoutMillis), [this] { return _announced == 0; });
}

}  // namespace engine
