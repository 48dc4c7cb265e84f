// A byte stream as the reader sees it: the first byte chooses the read size,
// the rest arrives in reads of that size. Every frame cut out must carry its
// own length and lie in range; a refused length starts over, as a reconnect
// does. Each frame then goes through the dispatcher's decode.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "protocol/ProtocolObjectFactory.h"
#include "styx/FrameReader.h"
#include "styx/ProtocolObject.h"

namespace fb = com_cubeia_firebase_io_protocol;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t readSize = 1 + data[0] % 64;
    ++data;
    --size;

    styx::FrameReader reader;
    size_t at = 0;
    for (int reads = 0; at < size && reads < 1 << 20; ++reads) {
        size_t room = 0;
        unsigned char* into = reader.prepare(readSize, room);
        if (into == nullptr) __builtin_trap();  // neither complete nor refused: there is always room
        const size_t n = room < size - at ? room : size - at;
        std::memcpy(into, data + at, n);
        reader.commit(n);
        at += n;

        if (reader.badLength()) {
            if (styx::FrameReader::isValidLength(reader.announcedLength())) __builtin_trap();
            reader.reset();
        } else if (reader.complete()) {
            const uint32_t announced = reader.announcedLength();
            const styx::StyxBuffer frame = reader.takeFrame();
            if (frame.size() != announced || !styx::FrameReader::isValidLength(announced)) __builtin_trap();
            std::unique_ptr<styx::ProtocolObject> packet(fb::ProtocolObjectFactory::create(frame));
            if (packet) (void)packet->decode(frame);
        }
    }
    return 0;
}
