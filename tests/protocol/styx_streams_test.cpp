// Byte order, field encodings, the reader's checks and the handler registry.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "HexBytes.h"
#include "protocol/Packets.h"
#include "styx/ByteSwap.h"
#include "styx/PacketHandler.h"
#include "styx/PacketInputStream.h"
#include "styx/PacketManager.h"
#include "styx/PacketOutputStream.h"

using prototest::hex;
using prototest::toHex;
using styx::PacketInputStream;
using styx::PacketOutputStream;
using styx::ReadStatus;
using styx::StyxBuffer;

namespace {

// The body a stream wrote, without its 5 header bytes.
std::string body(const PacketOutputStream& out) {
    // The header is skipped by position, so this works before finish() has filled in the length. A
    // new stream already holds its 5 header bytes, which keeps begin() + 5 within the buffer even
    // when no field follows.
    StyxBuffer b(out.packet().begin() + 5, out.packet().end());
    return toHex(b);
}

// A frame with the given body bytes (length set right).
StyxBuffer frameWith(const std::string& bodyHex, unsigned char classId = 0x42) {
    StyxBuffer frame = {0, 0, 0, 0, classId};
    StyxBuffer b = hex(bodyHex);
    frame.insert(frame.end(), b.begin(), b.end());
    // Just the lowest of the four length bytes is set, so the whole frame must stay at or below
    // 255 bytes: a 4-byte body gives 9 and the other three remain 0. A longer body would need the
    // higher bytes filled as well.
    frame[3] = static_cast<unsigned char>(frame.size());
    return frame;
}

}  // namespace

TEST(ByteSwap, ReversesMultiByteValuesOnlyOnLittleEndianHosts) {
    // The expected values below are the reversed ones, which a big-endian host would not produce,
    // so the test stops here on such a machine instead of failing line by line.
    ASSERT_TRUE(styx::hostIsLittleEndian);  // the machines this runs on
    EXPECT_EQ(styx::byteSwap<unsigned char>(0xAB), 0xAB);
    EXPECT_EQ(styx::byteSwap<signed char>(-2), -2);
    EXPECT_EQ(styx::byteSwap<unsigned short>(0x1234), 0x3412);
    EXPECT_EQ(styx::byteSwap<short>(0x0102), 0x0201);
    EXPECT_EQ(styx::byteSwap<unsigned int>(0x01020304u), 0x04030201u);
    EXPECT_EQ(styx::byteSwap<int>(1), 0x01000000);
    EXPECT_EQ(styx::byteSwap<int64_t>(1), INT64_C(0x0100000000000000));
    EXPECT_EQ(styx::byteSwap(styx::byteSwap<int64_t>(-123456789)), -123456789);
}

TEST(PacketOutputStream, StartsWithFourOpenLengthBytesAndTheClassId) {
    PacketOutputStream out(0x12);
    EXPECT_EQ(toHex(out.packet()), "00 00 00 00 12");
    // finish() returns the full size with the header counted, and stores the same number in the
    // first four bytes, highest byte first.
    EXPECT_EQ(out.finish(), 5u);
    EXPECT_EQ(toHex(out.packet()), "00 00 00 05 12");
    out << int32_t(7);
    out.reset(0x07);
    EXPECT_EQ(toHex(out.packet()), "00 00 00 00 07");
}

TEST(PacketOutputStream, WritesEachFieldKindInItsWireForm) {
    struct Case {
        const char* what;
        void (*write)(PacketOutputStream&);
        const char* bytes;
    };
    // Numbers go out highest byte first: 258 is 1 * 256 + 2, hence 00 00 01 02. A string's 2-byte
    // count is in bytes, not characters, so "h" plus the two-byte character gives 3. Lists start
    // with a 4-byte element count, and the strings inside a list keep their own 2-byte counts.
    const Case cases[] = {
        {"true", [](PacketOutputStream& o) { o << true; }, "01"},
        {"false", [](PacketOutputStream& o) { o << false; }, "00"},
        {"signed byte", [](PacketOutputStream& o) { o << int8_t(-1); }, "FF"},
        {"short", [](PacketOutputStream& o) { o << int16_t(-2); }, "FF FE"},
        {"int", [](PacketOutputStream& o) { o << int32_t(258); }, "00 00 01 02"},
        {"64-bit 1", [](PacketOutputStream& o) { o << int64_t(1); }, "00 00 00 00 00 00 00 01"},
        {"64-bit -1", [](PacketOutputStream& o) { o << int64_t(-1); }, "FF FF FF FF FF FF FF FF"},
        {"empty string", [](PacketOutputStream& o) { o << std::string(); }, "00 00"},
        {"string", [](PacketOutputStream& o) { o << std::string("h\xC3\xA9"); }, "00 03 68 C3 A9"},
        {"empty byte list", [](PacketOutputStream& o) { o << std::vector<unsigned char>(); }, "00 00 00 00"},
        {"byte list", [](PacketOutputStream& o) { o << std::vector<unsigned char>{1, 2}; }, "00 00 00 02 01 02"},
        {"empty int list", [](PacketOutputStream& o) { o << std::vector<int32_t>(); }, "00 00 00 00"},
        {"int list", [](PacketOutputStream& o) { o << std::vector<int32_t>{-1, 2}; },
         "00 00 00 02 FF FF FF FF 00 00 00 02"},
        {"string list", [](PacketOutputStream& o) { o << std::vector<std::string>{"a", ""}; },
         "00 00 00 02 00 01 61 00 00"},
    };
    for (const Case& c : cases) {
        PacketOutputStream out(0);
        c.write(out);
        EXPECT_EQ(body(out), c.bytes) << c.what;
    }
}

TEST(PacketOutputStream, CutsAnOversizedStringSoItsCountMatchesItsBytes) {
    // 65,534 ASCII bytes then a 3-byte character: the character may not be split.
    std::string text(65534, 'a');
    // The text is now 65,537 bytes while a 2-byte count reaches 65,535. One more byte would fit
    // after the 65,534 letters, but the character needs three, so the cut falls before it.
    text += "\xE2\x82\xAC";
    PacketOutputStream out(0);
    out << text;
    EXPECT_TRUE(out.truncated());
    const StyxBuffer& b = out.packet();
    ASSERT_GE(b.size(), 7u);
    const size_t announced = (size_t(b[5]) << 8) | b[6];
    EXPECT_EQ(announced, 65534u);
    EXPECT_EQ(b.size() - 7, announced);

    PacketOutputStream exact(0);
    exact << std::string(65535, 'b');
    EXPECT_FALSE(exact.truncated());
    EXPECT_EQ(exact.packet().size(), 7u + 65535u);
}

TEST(PacketInputStream, ReadsTheHeaderOfAFrameAndLeavesThePositionAt5) {
    const StyxBuffer frame = hex("00 00 00 09 07 00 00 00 01");
    PacketInputStream in(frame, true);
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.length(), 9u);
    EXPECT_EQ(in.classId(), 7);
    EXPECT_EQ(in.position(), 5u);
    EXPECT_EQ(in.available(), 4);
    int32_t id = 0;
    in >> id;
    EXPECT_EQ(id, 1);
    EXPECT_EQ(in.available(), 0);

    // The header is kept as found, not checked against the buffer.
    const StyxBuffer lying = hex("7F FF FF FF 99 00");
    // Six bytes claim a length of 2,147,483,647 and the stream is still ok, so code that uses
    // length() must not take it for the size of the buffer.
    PacketInputStream in2(lying, true);
    EXPECT_TRUE(in2.ok());
    EXPECT_EQ(in2.length(), 0x7FFFFFFFu);

    // Without the flag nothing is consumed.
    PacketInputStream raw(frame, false);
    EXPECT_EQ(raw.position(), 0u);
    EXPECT_EQ(raw.available(), 9);
}

TEST(PacketInputStream, RefusesAFrameShorterThanItsHeader) {
    for (size_t n = 0; n < 5; ++n) {
        const StyxBuffer shortFrame(n, 0x05);
        PacketInputStream in(shortFrame, true);
        EXPECT_EQ(in.status(), ReadStatus::ShortFrame) << n;
        // The preset 42 shows that a read on a failed stream leaves its target untouched.
        int32_t v = 42;
        in >> v;
        EXPECT_EQ(v, 42);
    }
}

TEST(PacketInputStream, ReadsEachFieldKind) {
    const StyxBuffer frame = frameWith(
        "02 00 FF FE 00 00 01 02 00 00 00 00 00 00 00 01 00 03 68 C3 A9 00 00 00 02 01 02 "
        "00 00 00 02 FF FF FF FF 00 00 00 02 00 00 00 02 00 01 61 00 00 EE");
    PacketInputStream in(frame, true);
    bool flag = false, off = true;
    int16_t s = 0;
    int32_t i = 0;
    int64_t l = 0;
    std::string text;
    std::vector<unsigned char> bytes;
    std::vector<int32_t> ints;
    std::vector<std::string> strings;
    in >> flag >> off >> s >> i >> l >> text >> bytes >> ints >> strings;
    // A failed read stops the later ones, so the values below mean something only once the whole
    // chain has succeeded.
    ASSERT_TRUE(in.ok()) << styx::describe(in.status());
    EXPECT_TRUE(flag);  // any non-zero byte
    EXPECT_FALSE(off);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(i, 258);
    EXPECT_EQ(l, 1);
    EXPECT_EQ(text, "h\xC3\xA9");
    EXPECT_EQ(bytes, (std::vector<unsigned char>{1, 2}));
    EXPECT_EQ(ints, (std::vector<int32_t>{-1, 2}));
    EXPECT_EQ(strings, (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(in.available(), 1);  // left over, ignored
}

TEST(PacketInputStream, RejectsFieldsThatRunPastTheEnd) {
    struct Case {
        const char* what;
        const char* body;
        void (*read)(PacketInputStream&);
    };
    // Each body ends one byte short: the int has 3 of 4 bytes, the string announces 5 and is
    // followed by 4.
    const Case cases[] = {
        {"bool", "", [](PacketInputStream& in) { bool b; in >> b; }},
        {"int of 3 bytes", "00 00 01", [](PacketInputStream& in) { int32_t v; in >> v; }},
        {"long of 7 bytes", "00 00 00 00 00 00 01", [](PacketInputStream& in) { int64_t v; in >> v; }},
        {"string length of 1 byte", "00", [](PacketInputStream& in) { std::string s; in >> s; }},
        {"string longer than the rest", "00 05 61 62 63 64", [](PacketInputStream& in) { std::string s; in >> s; }},
        {"byte-list count of 3 bytes", "00 00 00", [](PacketInputStream& in) { std::vector<unsigned char> v; in >> v; }},
    };
    for (const Case& c : cases) {
        // An exact-size copy, so reading one byte too far is caught by the sanitizer.
        const StyxBuffer frame = frameWith(c.body);
        PacketInputStream in(frame, true);
        c.read(in);
        EXPECT_EQ(in.status(), ReadStatus::PastEnd) << c.what;
        // The position reported is where the field starts, not where the bytes ran out. The string
        // case has its count at 5 and 6 and its text from 7 on, yet 5 is expected.
        EXPECT_EQ(in.failedAt(), 5u) << c.what;
    }
}

TEST(PacketInputStream, RejectsImpossibleListCountsBeforeAllocating) {
    struct Case {
        const char* what;
        const char* body;
        void (*read)(PacketInputStream&, size_t& capacity);
    };
    // Capacity is handed back because size alone would hide a reserve made before the count was
    // checked: such a list is still empty.
    auto ints = [](PacketInputStream& in, size_t& cap) { std::vector<int32_t> v; in >> v; cap = v.capacity(); };
    auto strs = [](PacketInputStream& in, size_t& cap) { std::vector<std::string> v; in >> v; cap = v.capacity(); };
    auto bytes = [](PacketInputStream& in, size_t& cap) {
        std::vector<unsigned char> v;
        in >> v;
        cap = v.capacity();
    };
    // The count is held against the smallest size of an element: 2 ints need 8 bytes and 6 are
    // left, 3 strings need at least 6 and 4 are left. For 2e9 ints the product is 8e9, beyond 32
    // bits, so a check that multiplies in 32 bits would wrap.
    const Case cases[] = {
        {"negative count", "FF FF FF FF", ints},
        {"3 bytes promised, 2 left", "00 00 00 03 01 02", bytes},
        {"2e9 bytes in a 20-byte frame", "77 35 94 00 00 00 00 00 00 00 00 00 00 00 00", bytes},
        {"2e9 ints", "77 35 94 00 00 00 00 00 00 00 00 00 00 00 00", ints},
        {"more ints than 4-byte slots", "00 00 00 02 00 00 00 01 00 00", ints},
        {"more strings than 2-byte slots", "00 00 00 03 00 00 00 00", strs},
        {"INT_MAX strings", "7F FF FF FF", strs},
    };
    for (const Case& c : cases) {
        const StyxBuffer frame = frameWith(c.body);
        PacketInputStream in(frame, true);
        size_t capacity = 99;
        c.read(in, capacity);
        EXPECT_EQ(in.status(), ReadStatus::BadCount) << c.what;
        EXPECT_EQ(capacity, 0u) << c.what;
        EXPECT_EQ(in.failedAt(), 5u) << c.what;
    }
}

// A count that the bytes left could hold at their smallest, but whose
// elements are far larger in memory, reserves no more than a few KB: the list
// grows only as elements load.
TEST(PacketInputStream, ReservesAtMostAFewKilobytesAheadOfTheElements) {
    namespace fb = com_cubeia_firebase_io_protocol;
    const int32_t count = 9000;  // 9,000 params of at least 7 bytes each fit in 63,000 bytes
    // The last four bytes are the count, 0x2328 = 9000. The length stays 0, which the reader does
    // not compare with the buffer.
    StyxBuffer frame = {0, 0, 0, 0, 0x42, 0, 0, 0x23, 0x28};
    frame.push_back(0xFF);  // the first key announces 65,535 bytes: past the end
    frame.push_back(0xFF);
    // The two 0xFF bytes already belong to the elements, so 2 is taken off. What follows the count
    // is then exactly 9,000 elements of the smallest size, and the count check lets it through.
    frame.resize(frame.size() + count * fb::Param::kMinWireSize - 2, 0);
    // Keeps the first key's announced 65,535 bytes longer than the frame, which the PastEnd below
    // depends on.
    ASSERT_LT(frame.size(), 65535u + 9);
    PacketInputStream in(frame, true);
    std::vector<fb::Param> params;
    in >> params;
    // PastEnd rather than BadCount shows that the count was accepted and the failure came from
    // loading an element.
    EXPECT_EQ(in.status(), ReadStatus::PastEnd);
    EXPECT_LE(params.capacity() * sizeof(fb::Param), styx::kMaxListReserveBytes);

    // A list that is really there still loads whole.
    PacketOutputStream out(0x42);
    // The elements take 20,000 bytes. To exercise growth beyond the first reserve, this has to
    // stay above kMaxListReserveBytes.
    std::vector<int32_t> many(5000);
    for (int32_t i = 0; i < 5000; ++i) many[static_cast<size_t>(i)] = i;
    out << many;
    out.finish();
    PacketInputStream back(out.packet(), true);
    std::vector<int32_t> read;
    back >> read;
    EXPECT_TRUE(back.ok());
    EXPECT_EQ(read, many);
}

TEST(PacketInputStream, StopsAtTheFirstFailure) {
    // The string announces 7 bytes and 5 follow. The last four are 00 00 00 05, so a reader that
    // carried on could store 5 in the int.
    const StyxBuffer frame = frameWith("00 07 61 00 00 00 05");
    PacketInputStream in(frame, true);
    std::string s = "kept";
    int32_t after = 9;
    in >> s >> after;
    EXPECT_EQ(in.status(), ReadStatus::PastEnd);
    EXPECT_EQ(s, "kept");
    EXPECT_EQ(after, 9);  // the 4 bytes that remain are not read once stopped
}

namespace {
// The recorders of a test share one log, so it shows the order across handlers. The log is held by
// reference and must outlive them.
struct Recorder : styx::PacketHandler {
    Recorder(std::vector<int>& log, int name, bool consume) : log(log), name(name), consume(consume) {}
    bool handlePacket(styx::ProtocolObject*) override {
        log.push_back(name);
        return consume;
    }
    std::vector<int>& log;
    int name;
    bool consume;
};
}  // namespace

TEST(PacketManager, OffersPacketsInRegistrationOrderUntilOneConsumesIt) {
    styx::PacketManager manager;
    std::vector<int> log;
    Recorder first(log, 1, false), second(log, 2, true), third(log, 3, true);
    manager.addHandler(&first);
    manager.addHandler(&second);
    manager.addHandler(&first);  // already there
    manager.addHandler(&third);
    EXPECT_EQ(manager.handlerCount(), 3u);

    com_cubeia_firebase_io_protocol::PingPacket ping(1);
    // first returns false and the offer moves on; second returns true and ends it, so third is not
    // asked. A repeated first would stand behind second, so a duplicate would show in
    // handlerCount() and not in this log.
    EXPECT_TRUE(manager.broadcastPacket(&ping));
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_FALSE(manager.broadcastPacket(nullptr));
    EXPECT_EQ(styx::PacketManager::getInstance(), styx::PacketManager::getInstance());
}
