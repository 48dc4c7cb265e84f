#include "games/rummy/rules/RummyHand.h"

namespace RummyHand {

std::string cutName(const std::string& name, size_t maxBytes) {
    if (name.size() <= maxBytes) return name;
    size_t end = maxBytes;
    // Step back over continuation bytes to the start of the cut character.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    return name.substr(0, end);
}

}  // namespace RummyHand
