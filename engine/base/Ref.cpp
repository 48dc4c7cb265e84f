/*
 * Implements manual reference counting tied to one owner thread, whose id sits in a single atomic.
 * An object starts at count 1 and deletes itself when release brings that to 0; autorelease
 * postpones one such release by listing the object in the pool until AutoreleasePool::clear runs.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace engine {

namespace {
std::atomic<std::thread::id> g_owner{};

#ifndef NDEBUG
// The first count touched on a fresh process claims the thread.
bool onOwnerThreadOrClaim() {
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id owner = g_owner.load(std::memory_order_relaxed);
    if (owner == std::thread::id()) {
        // When another thread wins the exchange, its id is loaded into owner, so the comparison
        // below tests against the winner.
        if (g_owner.compare_exchange_strong(owner, self, std::memory_order_relaxed)) return true;
    }
    return owner == self;
}
#endif
}  // namespace

void Ref::setOwnerThread(std::thread::id id) { g_owner.store(id, std::memory_order_relaxed); }

std::thread::id Ref::getOwnerThread() { return g_owner.load(std::memory_order_relaxed); }

void Ref::claimOwnerThread() {
    // A default id stands for "no owner", so the exchange succeeds only while the counts are
    // unclaimed.
    std::thread::id none;
    g_owner.compare_exchange_strong(none, std::this_thread::get_id(), std::memory_order_relaxed);
}

bool Ref::isOnOwnerThread() {
    const std::thread::id owner = g_owner.load(std::memory_order_relaxed);
    return owner == std::thread::id() || owner == std::this_thread::get_id();
}

Ref::~Ref() = default;

void Ref::retain() {
    // With NDEBUG the assert and the claim inside it both vanish; the owner is then set only by
    // setOwnerThread or claimOwnerThread.
    assert(onOwnerThreadOrClaim() && "retain off the main thread");
    assert(_referenceCount > 0 && "retain of a released object");
    ++_referenceCount;
}

void Ref::release() {
    assert(onOwnerThreadOrClaim() && "release off the main thread");
    assert(_referenceCount > 0 && "release of a released object");
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    assert(onOwnerThreadOrClaim() && "autorelease off the main thread");
    // The count does not change: the pool takes over a reference the caller holds. Pooling an
    // object twice therefore costs two references at the next drain.
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::clear() {
    std::vector<Ref*> drained;
    // Swapped out first because a destructor run by release may autorelease more objects, and
    // growing the vector being walked would invalidate the loop.
    drained.swap(_objects);
    for (Ref* obj : drained) obj->release();
    // The next frame reuses the storage (a usual frame's worth), unless
    // releases pooled more meanwhile.
    constexpr size_t kKept = 1024;
    // If releases pooled new objects, _objects must stay as it is; a buffer above kKept is freed
    // so that one heavy frame does not hold its memory.
    if (_objects.empty() && drained.capacity() <= kKept) {
        drained.clear();
        _objects.swap(drained);
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
