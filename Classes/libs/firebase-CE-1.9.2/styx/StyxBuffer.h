#pragma once
// The byte buffer of a whole frame, a serialized packet or a byte-list field.

#include <vector>

namespace styx {

typedef std::vector<unsigned char> StyxBuffer;

}  // namespace styx
