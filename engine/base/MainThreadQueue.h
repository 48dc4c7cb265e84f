#pragma once
// Work handed to the main thread. Any thread posts; the Director runs the queue
// at the start of each frame, in posting order. Work posted while the queue
// runs waits for the next frame.

#include <condition_variable>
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

    // Work a thread has begun and will post when done (announce first, then
    // postAnnounced exactly once). Frames never wait for it; the test driver
    // does, within a bound, so game time in a test does not hang on a
    // thread's speed.
    void announce();
    void postAnnounced(std::function<void()> work);
    // Until no announced work is outstanding; false after timeoutMillis.
    bool waitForAnnounced(int timeoutMillis);

private:
    mutable std::mutex _mutex;
    std::condition_variable _announcedDone;
    std::vector<std::function<void()>> _pending;
    size_t _announced = 0;
};

}  // namespace engine
