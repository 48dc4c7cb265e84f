/*
 * Finds the host's byte order from how an integer 1 lies in memory.
 */
#include "styx/ByteSwap.h"

namespace styx {

namespace {
bool probeLittleEndian() {
    const unsigned int one = 1;
    unsigned char first = 0;
    std::memcpy(&first, &one, 1);
    return first == 1;
}
}  // namespace

const bool hostIsLittleEndian = probeLittleEndian();

}  // namespace styx
