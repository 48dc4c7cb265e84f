/*
 * Lends one static pool to the first lease and a private heap pool to a lease taken meanwhile.
 */
#include "network/GameMessageArena.h"

namespace {

struct SharedPool {
    alignas(alignof(std::max_align_t)) char block[GameMessageArena::kFirstBlockBytes];
    GameMessageArena::Allocator pool{block, sizeof block};
    bool leased = false;
};

SharedPool& shared() {
    static SharedPool* pool = new SharedPool();  // never destroyed: leases may end at exit
    return *pool;
}

}  // namespace

GameMessageArena::Lease::Lease() {
    SharedPool& s = shared();
    if (s.leased) {
        _own = std::make_unique<Allocator>();
        _allocator = _own.get();
        return;
    }
    s.leased = true;
    _allocator = &s.pool;
}

GameMessageArena::Lease::~Lease() {
    // A lease with its own pool leaves the flag alone, since the outer lease still holds the
    // shared one.
    if (_own != nullptr) return;
    SharedPool& s = shared();
    s.pool.Clear();
    s.leased = false;
}
