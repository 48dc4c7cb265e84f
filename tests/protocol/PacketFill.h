/*
 * Gives tests packets whose fields all carry recognisable values, and a deep comparison for them.
 * Filler and the same() overloads are both generated from FIREBASE_CLASSES and the field lists, so
 * a field added there is filled and compared without an edit here. Both recurse through records
 * and vectors down to plain values.
 */
#pragma once
// Fills every field of a packet with a non-default value and compares two
// packets field by field, walking the packet table (records included).

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/Packets.h"

namespace prototest {

namespace fb = com_cubeia_firebase_io_protocol;

// Each call makes a fresh value from a running seed.
struct Filler {
    uint32_t seed = 1;

    void operator()(bool& v) { v = true; ++seed; }
    // Runs from -1 to -100 (seed 1 gives -2), so a byte read back without its sign would show.
    void operator()(int8_t& v) { v = static_cast<int8_t>(-static_cast<int>(seed++ % 100) - 1); }
    void operator()(int16_t& v) { v = static_cast<int16_t>(-1000 - static_cast<int>(seed++)); }
    void operator()(int32_t& v) { v = -0x01020304 - static_cast<int32_t>(seed++); }
    void operator()(int64_t& v) { v = INT64_C(-0x0102030405060708) - seed++; }
    void operator()(std::string& v) { v = "s\xC3\xA9" + std::to_string(seed++); }
    void operator()(std::vector<unsigned char>& v) { v = {0x00, 0xFF, static_cast<unsigned char>(seed++), 0x80}; }
    void operator()(std::vector<int32_t>& v) { v = {-1, static_cast<int32_t>(seed++), 0x7FFFFFFF}; }
    void operator()(std::vector<std::string>& v) { v = {"", "x" + std::to_string(seed++)}; }
    template <class T>
    void operator()(std::vector<T>& v) {
        // Two elements give a count other than zero and let a mix-up of their order show.
        v.resize(2);
        for (T& e : v) (*this)(e);
    }
    // Enum fields are int32_t in memory, so the plain int32_t overload would give them values that
    // do not fit the one byte they have in a frame.
    void enumValue(int32_t& v) { v = static_cast<int32_t>(200 + seed++ % 50); }  // one unsigned byte, high bit set

#define PROTOTEST_FILL_FIELD(type, name) (*this)(p.name);
#define PROTOTEST_FILL_ENUM(name) enumValue(p.name);
#define PROTOTEST_FILL(id, Name) \
    void operator()(fb::Name& p) { (void)p; FIREBASE_FIELDS_##Name(PROTOTEST_FILL_FIELD, PROTOTEST_FILL_ENUM) }
    FIREBASE_CLASSES(PROTOTEST_FILL, PROTOTEST_FILL)
#undef PROTOTEST_FILL
#undef PROTOTEST_FILL_ENUM
#undef PROTOTEST_FILL_FIELD
};

template <class T>
bool same(const T& a, const T& b) {
    return a == b;
}
// Declared ahead of the generated functions so that their vector fields pick this overload and not
// the plain ==. The body has to stay below them: it finds the same() of each record only if that
// is declared before it, as argument-dependent lookup does not search prototest.
template <class T>
bool same(const std::vector<T>& a, const std::vector<T>& b);

#define PROTOTEST_SAME_FIELD(type, name) ok = ok && same(a.name, b.name);
#define PROTOTEST_SAME_ENUM(name) ok = ok && a.name == b.name;
#define PROTOTEST_SAME(id, Name)                                                    \
    inline bool same(const fb::Name& a, const fb::Name& b) {                        \
        bool ok = true;                                                             \
        (void)a;                                                                    \
        (void)b;                                                                    \
        FIREBASE_FIELDS_##Name(PROTOTEST_SAME_FIELD, PROTOTEST_SAME_ENUM) return ok; \
    }
FIREBASE_CLASSES(PROTOTEST_SAME, PROTOTEST_SAME)
#undef PROTOTEST_SAME
#undef PROTOTEST_SAME_ENUM
#undef PROTOTEST_SAME_FIELD

template <class T>
bool same(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i])) return false;
    return true;
}

}  // namespace prototest
