#pragma once
// The 77 packet classes of the Firebase CE 1.9.2 client protocol, made from
// the table in PacketTable.h. Each class has its fields as public members
// (default: numbers 0, strings and lists empty), kClassId, kMinWireSize (the
// fewest bytes its fields take on the wire) and the root's classId(), load(),
// save() and decode(); beside it stand its stream operators, which end with
// the stream's finish(), and wireSize() (the bytes its fields will take). A
// record class written inside another packet (inline or as a list element) is
// just its fields: no length, no class id.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "protocol/PacketTable.h"
#include "styx/PacketInputStream.h"
#include "styx/PacketOutputStream.h"
#include "styx/ProtocolObject.h"
#include "styx/WireSize.h"

namespace com_cubeia_firebase_io_protocol {

#define FIREBASE_DECLARE_FIELD(type, name) type name{};
#define FIREBASE_DECLARE_ENUM(name) int32_t name = 0;
#define FIREBASE_MIN_SIZE_FIELD(type, name) +styx::minWireSize<type>()
#define FIREBASE_MIN_SIZE_ENUM(name) +1

#define FIREBASE_CLASS_HEAD(id, Name)                                                                       \
    class Name : public styx::ProtocolObject {                                                              \
    public:                                                                                                 \
        static constexpr unsigned char kClassId = id;                                                       \
        static constexpr size_t kMinWireSize = 0 FIREBASE_FIELDS_##Name(FIREBASE_MIN_SIZE_FIELD,            \
                                                                        FIREBASE_MIN_SIZE_ENUM);            \
        Name() = default;                                                                                   \
        unsigned char classId() const override { return kClassId; }                                         \
        void load(const std::vector<unsigned char>& frame) override;                                        \
        std::vector<unsigned char> save() const override;                                                   \
        styx::ReadStatus decode(const std::vector<unsigned char>& frame) override;                          \
        FIREBASE_FIELDS_##Name(FIREBASE_DECLARE_FIELD, FIREBASE_DECLARE_ENUM)

#define FIREBASE_CLASS_TAIL(Name)                                                                           \
    }                                                                                                       \
    ;                                                                                                       \
    styx::PacketOutputStream& operator<<(styx::PacketOutputStream& out, const Name& packet);                \
    styx::PacketInputStream& operator>>(styx::PacketInputStream& in, Name& packet);                         \
    size_t wireSize(const Name& packet);

#define FIREBASE_DECLARE_CLASS(id, Name) FIREBASE_CLASS_HEAD(id, Name) FIREBASE_CLASS_TAIL(Name)
#define FIREBASE_DECLARE_CLASS_WITH_CTOR(id, Name) \
    FIREBASE_CLASS_HEAD(id, Name) FIREBASE_CTOR_##Name FIREBASE_CLASS_TAIL(Name)

FIREBASE_CLASSES(FIREBASE_DECLARE_CLASS, FIREBASE_DECLARE_CLASS_WITH_CTOR)

#undef FIREBASE_DECLARE_CLASS_WITH_CTOR
#undef FIREBASE_DECLARE_CLASS
#undef FIREBASE_CLASS_TAIL
#undef FIREBASE_CLASS_HEAD
#undef FIREBASE_MIN_SIZE_ENUM
#undef FIREBASE_MIN_SIZE_FIELD
#undef FIREBASE_DECLARE_ENUM
#undef FIREBASE_DECLARE_FIELD

}  // namespace com_cubeia_firebase_io_protocol
