#pragma once
// Conversion between host byte order and the wire's big-endian order.

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace styx {

// True on a little-endian host; found once while the program is loaded.
extern const bool hostIsLittleEndian;

// Reverses the bytes of value on a little-endian host; the identity on a
// big-endian host and for one-byte types. The same call converts both ways.
template <class T>
inline T byteSwap(T value) {
    static_assert(std::is_integral<T>::value, "byteSwap takes integers");
    if constexpr (sizeof(T) == 1) {
        return value;
    } else {
        if (!hostIsLittleEndian) return value;
        if constexpr (sizeof(T) == 2) {
            uint16_t u;
            std::memcpy(&u, &value, 2);
            u = __builtin_bswap16(u);
            std::memcpy(&value, &u, 2);
        } else if constexpr (sizeof(T) == 4) {
            uint32_t u;
            std::memcpy(&u, &value, 4);
            u = __builtin_bswap32(u);
            std::memcpy(&value, &u, 4);
        } else {
            static_assert(sizeof(T) == 8, "byteSwap takes 1, 2, 4 or 8 bytes");
            uint64_t u;
            std::memcpy(&u, &value, 8);
            u = __builtin_bswap64(u);
            std::memcpy(&value, &u, 8);
        }
        return value;
    }
}

}  // namespace styx
