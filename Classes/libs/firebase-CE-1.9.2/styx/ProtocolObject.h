#pragma once
// The root of every packet class: a class id, and a whole frame in and out.

#include <vector>

#include "styx/ReadStatus.h"

namespace styx {

class ProtocolObject {
public:
    ProtocolObject() = default;
    ProtocolObject(const ProtocolObject&) = default;
    ProtocolObject& operator=(const ProtocolObject&) = default;
    virtual ~ProtocolObject() = default;

    virtual unsigned char classId() const = 0;
    // Fills the packet from a whole frame; a frame that ends early leaves it
    // partly filled (decode() says so).
    virtual void load(const std::vector<unsigned char>& frame) = 0;
    // The packet's whole frame: length, class id, fields.
    virtual std::vector<unsigned char> save() const = 0;
    // load() with the reader's verdict: anything but Ok means the packet must
    // be dropped.
    virtual ReadStatus decode(const std::vector<unsigned char>& frame) = 0;
};

}  // namespace styx
