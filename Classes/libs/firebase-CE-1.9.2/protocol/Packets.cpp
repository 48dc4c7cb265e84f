/*
 * Expands the packet table into the wire code of each packet class and into the factory that turns
 * a class id into an empty packet. For a received frame, create() picks the class from byte 4, and
 * the new packet's decode() then runs its input operator over the fields in table order. save()
 * goes the other way through the output operator. One field list drives writing, reading and
 * sizing, which keeps the three in step on field order.
 */
#include "protocol/Packets.h"

#include "protocol/ProtocolObjectFactory.h"

namespace com_cubeia_firebase_io_protocol {

#define FIREBASE_WRITE_FIELD(type, name) out << packet.name;
// The field is an int32_t but takes one byte on the wire, so only its low eight bits survive: 258
// goes out as 2, and -1 goes out as 255 and reads back as 255.
#define FIREBASE_WRITE_ENUM(name) out << static_cast<unsigned char>(packet.name & 0xFF);
#define FIREBASE_READ_FIELD(type, name) in >> packet.name;
// Goes through an unsigned char because reading straight into the int32_t field would consume four
// bytes. After a failed read the field keeps its old value.
#define FIREBASE_READ_ENUM(name)             \
    {                                        \
        unsigned char wire = 0;              \
        in >> wire;                          \
        if (in.ok()) packet.name = wire;     \
    }

#define FIREBASE_SIZE_FIELD(type, name) n += wireSize(packet.name);
#define FIREBASE_SIZE_ENUM(name) n += 1;

// A record written inside another packet calls finish() too, which stores only the size so far;
// the outer packet's finish() comes last and overwrites it with the whole size. save() reserves
// the 5 header bytes plus the fields, so 12 bytes of fields get room for 17. The using line makes
// the styx overloads of wireSize() visible, which the packet overloads of the same name would
// otherwise hide.
#define FIREBASE_DEFINE_CLASS(id, Name)                                                                     \
    styx::PacketOutputStream& operator<<(styx::PacketOutputStream& out, const Name& packet) {               \
        (void)packet;                                                                                       \
        FIREBASE_FIELDS_##Name(FIREBASE_WRITE_FIELD, FIREBASE_WRITE_ENUM) out.finish();                     \
        return out;                                                                                         \
    }                                                                                                       \
    styx::PacketInputStream& operator>>(styx::PacketInputStream& in, Name& packet) {                        \
        (void)packet;                                                                                       \
        FIREBASE_FIELDS_##Name(FIREBASE_READ_FIELD, FIREBASE_READ_ENUM) return in;                          \
    }                                                                                                       \
    styx::ReadStatus Name::decode(const std::vector<unsigned char>& frame) {                                \
        styx::PacketInputStream in(frame, true);                                                            \
        in >> *this;                                                                                        \
        return in.status();                                                                                 \
    }                                                                                                       \
    size_t wireSize(const Name& packet) {                                                                   \
        using styx::wireSize;                                                                               \
        (void)packet;                                                                                       \
        size_t n = 0;                                                                                       \
        FIREBASE_FIELDS_##Name(FIREBASE_SIZE_FIELD, FIREBASE_SIZE_ENUM) return n;                           \
    }                                                                                                       \
    void Name::load(const std::vector<unsigned char>& frame) { (void)decode(frame); }                       \
    std::vector<unsigned char> Name::save() const {                                                         \
        styx::PacketOutputStream out(kClassId, 5 + wireSize(*this));                                        \
        out << *this;                                                                                       \
        return out.takePacket();                                                                            \
    }

FIREBASE_CLASSES(FIREBASE_DEFINE_CLASS, FIREBASE_DEFINE_CLASS)

#define FIREBASE_CREATE_CASE(id, Name) \
    case id: return new Name();

styx::ProtocolObject* ProtocolObjectFactory::create(int classId) {
    // Two table rows with the same id would give duplicate case labels and fail to compile.
    switch (classId) {
        FIREBASE_CLASSES(FIREBASE_CREATE_CASE, FIREBASE_CREATE_CASE)
        default: return nullptr;
    }
}

// The packet comes back unfilled: the length bytes are not looked at, and the caller still has to
// pass the frame to decode() or load().
styx::ProtocolObject* ProtocolObjectFactory::create(const std::vector<unsigned char>& frame) {
    if (frame.size() < 5) return nullptr;
    return create(static_cast<int>(frame[4]));
}

// #Name yields a string literal, so the returned pointer stays valid for the whole run and must
// not be freed.
#define FIREBASE_NAME_CASE(id, Name) \
    case id: return #Name;

const char* ProtocolObjectFactory::className(int classId) {
    switch (classId) {
        FIREBASE_CLASSES(FIREBASE_NAME_CASE, FIREBASE_NAME_CASE)
        default: return nullptr;
    }
}

}  // namespace com_cubeia_firebase_io_protocol
