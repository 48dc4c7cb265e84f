// The packet classes and the class factory: worked byte examples, a round
// trip of every class, truncated frames, and the factory's id table.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HexBytes.h"
#include "PacketFill.h"
#include "protocol/Packets.h"
#include "protocol/ProtocolObjectFactory.h"

namespace fb = com_cubeia_firebase_io_protocol;
using prototest::hex;
using prototest::toHex;
using styx::ReadStatus;

namespace {

// Takes ownership of the raw pointer from the factory. The result is null for an id without a
// class, so callers check it before use.
std::unique_ptr<styx::ProtocolObject> make(int id) {
    return std::unique_ptr<styx::ProtocolObject>(fb::ProtocolObjectFactory::create(id));
}

struct ClassEntry {
    int id;
    const char* name;
};

#define PROTOTEST_ENTRY(id, Name) {id, #Name},
// Expands the same class list that the packets come from, with #Name turning each class name into
// the text that className() is compared with.
const ClassEntry kTable[] = {FIREBASE_CLASSES(PROTOTEST_ENTRY, PROTOTEST_ENTRY)};
#undef PROTOTEST_ENTRY

}  // namespace

TEST(PacketBytes, WorkedExamples) {
    // A frame is a four-byte length, high byte first and counting itself, then one byte of class
    // id, then the fields: 4 + 1 + 4 = 9 here.
    EXPECT_EQ(toHex(fb::PingPacket(1).save()), "00 00 00 09 07 00 00 00 01");
    EXPECT_EQ(toHex(fb::PingPacket(5).save()), "00 00 00 09 07 00 00 00 05");
    EXPECT_EQ(toHex(fb::SystemInfoRequestPacket().save()), "00 00 00 05 12");

    fb::JoinRequestPacket join;
    join.tableid = 258;
    join.seat = -1;
    // 258 is 00 00 01 02 and seat -1 is the single byte FF. The four closing zeros come from what
    // was left at its default.
    EXPECT_EQ(toHex(join.save()), "00 00 00 0E 1E 00 00 01 02 FF 00 00 00 00");

    // An empty list is still written, as a four-byte count of zero.
    EXPECT_EQ(toHex(fb::TableSnapshotListPacket().save()), "00 00 00 09 99 00 00 00 00");
}

TEST(PacketBytes, FieldsOfNestedAndEnumeratedKinds) {
    // SeatInfoPacket: the inline player starts right after status, no header.
    fb::SeatInfoPacket seat;
    seat.tableid = 1;
    seat.seat = 2;
    seat.status = 0x1FB;  // only the low 8 bits travel
    seat.player.pid = 0x0A0B0C0D;
    seat.player.nick = "n";
    seat.player.details.resize(1);
    seat.player.details[0].key = "k";
    seat.player.details[0].type = 1;
    seat.player.details[0].value = {0x7A};
    // Strings carry a two-byte length, lists and byte arrays a four-byte count. The sum is 5 for
    // the header, 6 up to status, 4 for pid, 3 for nick, 4 for the details count, then 3 + 1 + 5
    // for the one entry: 31, or 1F.
    EXPECT_EQ(toHex(seat.save()),
              "00 00 00 1F 0F 00 00 00 01 02 FB 0A 0B 0C 0D 00 01 6E 00 00 00 01 00 01 6B 01 00 00 00 01 7A");

    fb::LoginRequestPacket login("u", "pw", 7, {'{', '}'});
    EXPECT_EQ(toHex(login.save()), "00 00 00 16 0A 00 01 75 00 02 70 77 00 00 00 07 00 00 00 02 7B 7D");

    fb::ProbePacket probe;
    probe.id = 1;
    probe.tableid = 2;
    probe.stamps.resize(1);
    probe.stamps[0].stampname = "t";
    probe.stamps[0].timestamp = INT64_C(0x0102030405060708);
    // The 64-bit stamp also goes out high byte first, which its eight distinct bytes make visible.
    EXPECT_EQ(toHex(probe.save()),
              "00 00 00 1C C9 00 00 00 01 00 00 00 02 00 00 00 01 00 01 74 01 02 03 04 05 06 07 08");

    fb::FilteredJoinTableRequestPacket filtered;
    filtered.seq = 3;
    filtered.gameid = 1001;
    filtered.address = "";
    filtered.params.resize(1);
    filtered.params[0].param.key = "a";
    filtered.params[0].param.type = 0;
    filtered.params[0].op = 5;
    // A record inside a record has no header either: key, type and the empty value of param come
    // first, and op follows directly as the last byte.
    EXPECT_EQ(toHex(filtered.save()),
              "00 00 00 1C AA 00 00 00 03 00 00 03 E9 00 00 00 00 00 01 00 01 61 00 00 00 00 00 05");

    fb::LobbySubscribePacket lobby;
    lobby.type = 2;
    lobby.gameid = 8803;
    lobby.address = "/a";
    EXPECT_EQ(toHex(lobby.save()), "00 00 00 0E 91 02 00 00 22 63 00 02 2F 61");
}

TEST(PacketBytes, AnEnumByteIsReadWithoutSign) {
    fb::JoinResponsePacket join;
    // Two neighbouring bytes are read in different ways: FF is the signed seat, -1, while FB is
    // the enumerated status, 251 and not -5.
    join.load(hex("00 00 00 0F 1F 00 00 00 09 FF FB 00 00 00 00"));
    EXPECT_EQ(join.tableid, 9);
    EXPECT_EQ(join.seat, -1);
    EXPECT_EQ(join.status, 251);
    EXPECT_EQ(join.code, 0);
}

TEST(PacketBytes, BytesAfterTheLastFieldAreIgnored) {
    const auto plain = hex("00 00 00 15 64 00 00 00 01 00 00 00 02 00 00 00 02 7B 7D 00 00 00 00");
    auto longer = plain;
    // Only the buffer grows; the length word at its front stays as it was.
    longer.insert(longer.end(), {0xDE, 0xAD, 0xBE, 0xEF});
    fb::GameTransportPacket a, b;
    EXPECT_EQ(a.decode(plain), ReadStatus::Ok);
    EXPECT_EQ(b.decode(longer), ReadStatus::Ok);
    EXPECT_TRUE(prototest::same(a, b));
    EXPECT_EQ(b.gamedata, (std::vector<unsigned char>{'{', '}'}));
}

TEST(PacketBytes, LoadReadsAnyFrameAsItsOwnFields) {
    // A ping frame loaded as a leave request: its id becomes the table id.
    fb::LeaveRequestPacket leave;
    // decode() does not compare the class id in the frame with its own, so picking the right class
    // beforehand is up to the caller, normally through the factory.
    EXPECT_EQ(leave.decode(fb::PingPacket(77).save()), ReadStatus::Ok);
    EXPECT_EQ(leave.tableid, 77);
}

TEST(PacketFactory, MakesExactlyTheClassesOfTheTable) {
    // The loop over the table shows that its classes can be made; this count and the sweep over
    // the other ids show that there are no more.
    ASSERT_EQ(sizeof(kTable) / sizeof(kTable[0]), size_t(fb::ProtocolObjectFactory::kClassCount));
    std::set<int> assigned;
    for (const ClassEntry& e : kTable) {
        EXPECT_TRUE(assigned.insert(e.id).second) << "id twice: " << e.id;
        auto packet = make(e.id);
        ASSERT_NE(packet, nullptr) << e.name;
        EXPECT_EQ(packet->classId(), e.id) << e.name;
        EXPECT_STREQ(fb::ProtocolObjectFactory::className(e.id), e.name);
    }
    int unassigned = 0;
    // The sweep goes beyond one byte on both sides to catch an id that gets cut down: 263 would
    // turn into 7, the ping, if only its low 8 bits were used.
    for (int id = -300; id < 600; ++id) {
        if (assigned.count(id)) continue;
        EXPECT_EQ(make(id), nullptr) << id;
        if (id >= 0 && id <= 211) ++unassigned;
    }
    // 0 to 211 are 212 ids, so 135 without a class leave 77 with one.
    EXPECT_EQ(unassigned, 135);
    EXPECT_EQ(make(-1), nullptr);
}

TEST(PacketFactory, ChoosesByTheByteBehindTheLength) {
    // The header alone is enough to choose the class; reading the fields is a separate decode()
    // call, as in the round trip below.
    auto snapshot = std::unique_ptr<styx::ProtocolObject>(fb::ProtocolObjectFactory::create(hex("00 00 00 05 8F")));
    ASSERT_NE(snapshot, nullptr);
    EXPECT_NE(dynamic_cast<fb::TableSnapshotPacket*>(snapshot.get()), nullptr);

    // Gaps between the assigned ids, and at the end two values above the highest id counted in the
    // previous test.
    for (int id : {8, 9, 20, 29, 44, 59, 65, 79, 81, 99, 102, 106, 119, 125, 141, 157, 169, 175, 199, 202, 204,
                   212, 255}) {
        std::vector<unsigned char> frame = {0, 0, 0, 5, static_cast<unsigned char>(id)};
        EXPECT_EQ(fb::ProtocolObjectFactory::create(frame), nullptr) << id;
    }
    // With four bytes or none there is no id byte to look at, and the answer must be null, not a
    // read past the end.
    EXPECT_EQ(fb::ProtocolObjectFactory::create(hex("00 00 00 07")), nullptr);
    EXPECT_EQ(fb::ProtocolObjectFactory::create(std::vector<unsigned char>()), nullptr);
}

namespace {

// Every class, filled with non-default values in every field.
struct Filled {
    const char* name;
    std::unique_ptr<styx::ProtocolObject> packet;
    std::vector<unsigned char> frame;
    // These two pointers remember the concrete class behind the base pointer. They cast without a
    // check, so both arguments must really be of the class this entry was made for.
    bool (*sameAs)(const styx::ProtocolObject&, const styx::ProtocolObject&);
    size_t (*sizeOf)(const styx::ProtocolObject&);
};

std::vector<Filled> fillAll() {
    std::vector<Filled> all;
    // One Filler serves all classes, so the seed runs on from packet to packet.
    prototest::Filler fill;
// The frame is saved before p is moved into the entry, as p is null afterwards. The braces give
// each class its own p and frame, and the lambdas capture nothing, so they convert to plain
// function pointers.
#define PROTOTEST_MAKE(id, Name)                                                                    \
    {                                                                                               \
        auto p = std::make_unique<fb::Name>();                                                      \
        fill(*p);                                                                                   \
        auto frame = p->save();                                                                     \
        all.push_back({#Name, std::move(p), std::move(frame),                                       \
                       [](const styx::ProtocolObject& a, const styx::ProtocolObject& b) {           \
                           return prototest::same(static_cast<const fb::Name&>(a),                  \
                                                  static_cast<const fb::Name&>(b));                 \
                       },                                                                           \
                       [](const styx::ProtocolObject& a) {                                          \
                           return fb::wireSize(static_cast<const fb::Name&>(a));                    \
                       }});                                                                         \
    }
    FIREBASE_CLASSES(PROTOTEST_MAKE, PROTOTEST_MAKE)
#undef PROTOTEST_MAKE
    return all;
}

}  // namespace

TEST(PacketRoundTrip, EveryClassComesBackFieldForField) {
    for (const Filled& f : fillAll()) {
        ASSERT_GE(f.frame.size(), 5u) << f.name;
        // Each byte is widened to uint32_t before its shift, so a high bit in the first byte
        // cannot land in the sign of an int.
        const uint32_t length = (uint32_t(f.frame[0]) << 24) | (uint32_t(f.frame[1]) << 16) |
                                (uint32_t(f.frame[2]) << 8) | f.frame[3];
        EXPECT_EQ(length, f.frame.size()) << f.name;
        EXPECT_EQ(f.frame[4], f.packet->classId()) << f.name;
        // wireSize() covers the fields only; the 5 are the length and the class id.
        EXPECT_EQ(5 + f.sizeOf(*f.packet), f.frame.size()) << f.name;

        auto back = std::unique_ptr<styx::ProtocolObject>(fb::ProtocolObjectFactory::create(f.frame));
        ASSERT_NE(back, nullptr) << f.name;
        EXPECT_EQ(back->decode(f.frame), ReadStatus::Ok) << f.name;
        EXPECT_TRUE(f.sameAs(*f.packet, *back)) << f.name;
        // Saving the copy again checks the bytes as well as the fields, so a difference that
        // same() does not look at would still show in the frame.
        EXPECT_EQ(back->save(), f.frame) << f.name;

        // Filled means filled: a default packet of a class with fields differs.
        auto empty = make(f.packet->classId());
        // A frame of 5 bytes has no fields, so a filled packet of such a class equals a default
        // one and is left out.
        if (f.frame.size() > 5) {
            EXPECT_FALSE(f.sameAs(*f.packet, *empty)) << f.name;
        }
    }
}

TEST(PacketRoundTrip, EveryTruncatedPrefixIsRejected) {
    for (const Filled& f : fillAll()) {
        // Starts with the empty buffer and stops one byte short of the whole frame, the one length
        // that must succeed.
        for (size_t n = 0; n < f.frame.size(); ++n) {
            // A buffer of exactly n bytes: a read past it is a sanitizer error.
            const std::vector<unsigned char> prefix(f.frame.begin(), f.frame.begin() + n);
            auto packet = make(f.packet->classId());
            const ReadStatus status = packet->decode(prefix);
            EXPECT_NE(status, ReadStatus::Ok) << f.name << " prefix " << n;
            // Below 5 bytes the header itself is incomplete, which has its own status; a cut
            // anywhere in the fields must give a different error. A class without fields meets
            // only the first kind.
            EXPECT_EQ(status == ReadStatus::ShortFrame, n < 5) << f.name << " prefix " << n;
        }
    }
}

TEST(PacketRoundTrip, RecordsAreCopyableMemberByMember) {
    prototest::Filler fill;
    fb::TableSnapshotListPacket list;
    fill(list);
    fb::TableSnapshotListPacket copy = list;
    EXPECT_TRUE(prototest::same(list, copy));
    // The count of 2 comes from Filler, which gives record lists two elements. This copy is taken
    // before the packet is moved from in the next step.
    std::vector<fb::Param> params = copy.snapshots.at(0).params;
    EXPECT_EQ(params.size(), 2u);
    fb::TableSnapshotListPacket moved = std::move(copy);
    EXPECT_TRUE(prototest::same(list, moved));
}

TEST(PacketSizes, MinimumWireSizesFollowTheFields) {
    EXPECT_EQ(fb::SystemInfoRequestPacket::kMinWireSize, 0u);
    EXPECT_EQ(fb::Param::kMinWireSize, 2u + 1u + 4u);
    EXPECT_EQ(fb::ParamFilter::kMinWireSize, fb::Param::kMinWireSize + 1u);
    // Strings and lists count with their empty size: tableid 4, seat 1, status 1, then for the
    // player pid 4, nick 2 and details 4, 16 in all.
    EXPECT_EQ(fb::SeatInfoPacket::kMinWireSize, 4u + 1u + 1u + (4u + 2u + 4u));
    EXPECT_EQ(fb::ProbeStamp::kMinWireSize, 10u);
    // Every default packet's frame is exactly its minimum.
#define PROTOTEST_MIN(id, Name) {id, fb::Name::kMinWireSize},
    const std::pair<int, size_t> minima[] = {FIREBASE_CLASSES(PROTOTEST_MIN, PROTOTEST_MIN)};
#undef PROTOTEST_MIN
    // Ties the constant to what save() really writes: a default ping has 5 + 4 = 9 bytes.
    for (const auto& m : minima) EXPECT_EQ(make(m.first)->save().size(), 5u + m.second) << m.first;
}
