// Arbitrary bytes as a received frame: the factory picks the class by byte 4,
// then the packet loads the frame. A frame that decodes must save to bytes
// that decode to the same frame again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/Packets.h"
#include "protocol/ProtocolObjectFactory.h"

namespace fb = com_cubeia_firebase_io_protocol;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> frame(data, data + size);
    std::unique_ptr<styx::ProtocolObject> packet(fb::ProtocolObjectFactory::create(frame));
    if (!packet) return 0;
    const styx::ReadStatus status = packet->decode(frame);
    packet->load(frame);  // a second load over a filled packet
    if (status != styx::ReadStatus::Ok) return 0;

    const std::vector<unsigned char> saved = packet->save();
    std::unique_ptr<styx::ProtocolObject> again(fb::ProtocolObjectFactory::create(saved));
    if (!again || again->classId() != packet->classId()) __builtin_trap();
    if (again->decode(saved) != styx::ReadStatus::Ok) __builtin_trap();
    if (again->save() != saved) __builtin_trap();
    return 0;
}
