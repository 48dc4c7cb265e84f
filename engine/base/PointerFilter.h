#pragma once
// Counts the keys of a pointer-keyed map by a hash of the pointer: a zero
// count proves a key absent, so the lookups of a key that was never entered
// (most nodes, for the scheduler, actions and listeners) skip the map. The
// owner calls add and remove exactly when a key enters and leaves its map.

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class PointerFilter {
public:
    void add(const void* key) { ++_counts[slot(key)]; }
    void remove(const void* key) { --_counts[slot(key)]; }
    bool mayContain(const void* key) const { return _counts[slot(key)] != 0; }
    void clear() { _counts.fill(0); }

private:
    static constexpr unsigned kBits = 12;
    static size_t slot(const void* key) {
        uint64_t v = reinterpret_cast<uintptr_t>(key);
        v ^= v >> 29;
        v *= 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(v >> (64 - kBits));
    }
    std::array<uint32_t, size_t{1} << kBits> _counts{};
};

}  // namespace engine
