#pragma once
// Makes an empty packet of the class a received class id names.

#include <vector>

#include "styx/ProtocolObject.h"

namespace com_cubeia_firebase_io_protocol {

class ProtocolObjectFactory {
public:
    // Number of assigned class ids.
    static constexpr int kClassCount = 77;

    // A new default-constructed packet for the id, owned by the caller; null
    // for an id without a class (unassigned, above 211 or negative).
    static styx::ProtocolObject* create(int classId);
    // create() of the class id behind the four length bytes; null for a
    // frame shorter than five bytes.
    static styx::ProtocolObject* create(const std::vector<unsigned char>& frame);

    // The class name for an id, or null (for logs and tests).
    static const char* className(int classId);
};

}  // namespace com_cubeia_firebase_io_protocol
