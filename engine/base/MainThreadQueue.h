#pragma once
// Work handed to the main thread. Any thread posts; the Director runs the queue
// at the start of each frame, in posting order. Work posted while the queue
// runs waits for the next frame.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    static MainThreadQueue& getInstance();

    void post(std::function<void()> work);
    // Runs what was posted before this call; returns how many ran.
    size_t runPending();
    size_t pendingCount() const;
    // Drops pending work without running it (tests between cases).
    void clear();

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
};

}  // namespace engine
