// Cutting frames out of a byte stream.
#include <gtest/gtest.h>

#include <vector>

#include "HexBytes.h"
#include "styx/FrameReader.h"

using prototest::hex;
using styx::FrameReader;

TEST(FrameReader, AssemblesAFrameWhateverPiecesItArrivesIn) {
    // The length counts its own four bytes: 9 is 4 for the length, 1 for the 07 and 4 for the
    // rest.
    const std::vector<unsigned char> frame = hex("00 00 00 09 07 00 00 00 2A");
    for (size_t piece = 1; piece <= frame.size(); ++piece) {
        FrameReader reader;
        size_t at = 0;
        int reads = 0;
        // The cap of 100 reads ends the loop if the reader stops making progress; nine bytes need
        // nine reads at most.
        while (!reader.complete() && reads++ < 100) {
            size_t room = 0;
            unsigned char* into = reader.prepare(piece, room);
            ASSERT_NE(into, nullptr);
            // The piece size is only a wish, and room is what the reader grants. With a piece of 9
            // the first grant must still stop at the length, since the end of the frame is not
            // known yet.
            ASSERT_LE(at + room, frame.size()) << "asked past the frame";
            std::copy(frame.begin() + at, frame.begin() + at + room, into);
            reader.commit(room);
            at += room;
        }
        ASSERT_TRUE(reader.complete()) << piece;
        EXPECT_EQ(reader.takeFrame(), frame) << piece;
        EXPECT_EQ(reader.state(), FrameReader::State::Length);
    }
}

TEST(FrameReader, AShortReadKeepsOnlyTheBytesThatCame) {
    FrameReader reader;
    size_t room = 0;
    unsigned char* into = reader.prepare(64, room);
    ASSERT_EQ(room, 4u);  // only the length first
    into[0] = 0;
    into[1] = 0;
    reader.commit(2);  // length split over two reads
    EXPECT_EQ(reader.received(), 2u);
    into = reader.prepare(64, room);
    ASSERT_EQ(room, 2u);
    into[0] = 0;
    into[1] = 6;
    reader.commit(2);
    EXPECT_EQ(reader.state(), FrameReader::State::Body);
    // The announced 6 includes the four bytes already read, so the next grant is 2.
    EXPECT_EQ(reader.announcedLength(), 6u);
    into = reader.prepare(64, room);
    ASSERT_EQ(room, 2u);
    // Two bytes were granted but one is committed; the next prepare() must offer just the one
    // left.
    into[0] = 0x64;
    reader.commit(1);
    into = reader.prepare(64, room);
    ASSERT_EQ(room, 1u);
    into[0] = 0xAA;
    reader.commit(1);
    ASSERT_TRUE(reader.complete());
    EXPECT_EQ(reader.takeFrame(), hex("00 00 00 06 64 AA"));
}

TEST(FrameReader, StopsAtTheEndOfEachFrame) {
    // Thirteen bytes: a frame of 5, a frame of 6, and the first 2 bytes of a third length.
    const std::vector<unsigned char> stream = hex("00 00 00 05 12 00 00 00 06 07 01 00 00");
    FrameReader reader;
    size_t taken = reader.feed(stream.data(), stream.size());
    EXPECT_EQ(taken, 5u);
    EXPECT_EQ(reader.takeFrame(), hex("00 00 00 05 12"));
    // Feeding goes on at the first byte not taken, after the finished frame has been removed: 5,
    // then 5 + 6 = 11, then 11 + 2 = 13.
    taken += reader.feed(stream.data() + taken, stream.size() - taken);
    EXPECT_EQ(taken, 11u);
    EXPECT_EQ(reader.takeFrame(), hex("00 00 00 06 07 01"));
    taken += reader.feed(stream.data() + taken, stream.size() - taken);
    EXPECT_EQ(taken, stream.size());
    EXPECT_FALSE(reader.complete());
    EXPECT_EQ(reader.received(), 2u);
    EXPECT_TRUE(reader.takeFrame().empty());  // nothing complete: dropped
    EXPECT_EQ(reader.received(), 0u);
}

TEST(FrameReader, JudgesTheLengthBeforeAllocatingForIt) {
    struct Case {
        const char* length;
        bool valid;
    };
    // The shortest valid length is 5, the length word and one byte after it; the longest is
    // 0x00400000, or 4,194,304.
    const Case cases[] = {
        {"00 00 00 00", false}, {"00 00 00 04", false}, {"00 00 00 05", true},
        {"00 40 00 00", true},   // the longest, 4 MiB
        {"00 40 00 01", false},  // one more
        {"03 A0 00 00", false},  // 58 MiB, what random bytes may read
        {"17 D7 84 00", false},  // 400,000,000
        {"FF FF FF FF", false},
    };
    for (const Case& c : cases) {
        FrameReader reader;
        const std::vector<unsigned char> bytes = hex(c.length);
        // All four length bytes are consumed even when they are refused, so the verdict comes from
        // badLength() and not from the count.
        EXPECT_EQ(reader.feed(bytes.data(), bytes.size()), 4u);
        EXPECT_EQ(reader.badLength(), !c.valid) << c.length;
        size_t room = 0;
        unsigned char* into = reader.prepare(FrameReader::kDefaultChunk, room);
        if (c.valid) {
            EXPECT_NE(into, nullptr);
            // Even for the 4 MiB frame no more than one chunk is granted at a time.
            EXPECT_LE(room, FrameReader::kDefaultChunk) << c.length;
            // A read that brought nothing must leave the state alone: received() is still 4 below.
            reader.commit(0);
        } else {
            EXPECT_EQ(into, nullptr) << c.length;
            EXPECT_EQ(room, 0u);
        }
        EXPECT_EQ(reader.received(), 4u);
    }
}
