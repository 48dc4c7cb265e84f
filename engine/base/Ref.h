#pragma once
// Reference counting with an autorelease pool drained at the end of each frame.
//
// create() factories return an autoreleased object: its count is 1 and the pool
// owns that reference until the frame ends. Whoever keeps the object (a parent
// node, a container) retains it.
//
// Counts are not atomic: retain, release and autorelease belong to the owner
// thread, the engine's main thread. Debug builds assert it. The owner is the
// thread that created the Director, or else the first one to touch a count;
// tests may set it. Other threads hand work over through the main-thread queue.

#include <cstddef>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the count reaches zero.
    void release();
    // Hands one reference to the current autorelease pool.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return _referenceCount; }

    static void setOwnerThread(std::thread::id id);
    // The default id while no thread has claimed the counts.
    static std::thread::id getOwnerThread();
    // Makes the calling thread the owner unless one is set already.
    static void claimOwnerThread();
    // True on the owner thread, or while there is none.
    static bool isOnOwnerThread();

protected:
    Ref() = default;

private:
    unsigned int _referenceCount = 1;
};

class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every pooled reference once; objects pooled meanwhile are kept
    // for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

// Keeps a counted reference for as long as it lives.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : _p(p) { if (_p) _p->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(o._p) { o._p = nullptr; }
    ~RefPtr() { if (_p) _p->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(_p, o._p); return *this; }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(_p, o._p); }

private:
    T* _p = nullptr;
};

}  // namespace engine
