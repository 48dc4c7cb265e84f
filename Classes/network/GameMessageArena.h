#pragma once
// The memory the received game messages are parsed into. One pool, with a
// first block of its own, serves message after message: a lease clears it
// when it ends, so the next message starts on the same memory instead of a
// fresh 64 KB chunk, and nothing of one message is reachable from the next.
// A message parsed while another still holds the pool (a replay from inside
// a handler) gets a pool of its own. Pure: no engine. Main thread only.

#include <rapidjson/document.h>

#include <cstddef>
#include <memory>

class GameMessageArena {
public:
    using Allocator = rapidjson::MemoryPoolAllocator<>;

    // The shared pool while no other lease holds it, else a pool of its own.
    // Documents made on allocator() must end before the lease.
    class Lease {
    public:
        Lease();
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        Allocator& allocator() { return *_allocator; }
        // True when this lease holds the shared pool.
        bool isShared() const { return _own == nullptr; }

    private:
        std::unique_ptr<Allocator> _own;
        Allocator* _allocator;
    };

    // Bytes in the shared pool's first block; larger messages take chunks
    // that their lease's end gives back.
    static constexpr size_t kFirstBlockBytes = 16 * 1024;
};
