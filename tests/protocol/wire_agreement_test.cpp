// The client's packet classes against the test side's own codec, which was
// written separately from the wire tables: both must make the same bytes.
#include <gtest/gtest.h>

#include "HexBytes.h"
#include "fakeserver/WireCodec.h"
#include "protocol/Packets.h"

namespace fb = com_cubeia_firebase_io_protocol;
namespace wire = fakeserver::packets;
using prototest::toHex;

namespace {
// The iterator pair copies the text byte for byte, without a terminating zero, to fit the packets'
// byte-list fields.
std::vector<unsigned char> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }
}  // namespace

// Whole frames are compared, header included, so a wrong length, class id, field order or field
// width on either side shows up as different hex.
TEST(WireAgreement, ClientFramesMatchTheServerSideCodec) {
    EXPECT_EQ(toHex(fb::PingPacket(12345).save()), toHex(wire::ping(12345)));

    fb::VersionPacket version;
    // Different values per field let a swapped pair show, and the negative one shows how the sign
    // is carried.
    version.game = 1;
    version.operatorid = -2;
    version.protocol = 3;
    EXPECT_EQ(toHex(version.save()), toHex(wire::version(1, -2, 3)));

    fb::GameVersionPacket gameVersion;
    gameVersion.game = 8803;
    gameVersion.operatorid = 7000;
    gameVersion.version = "1.9.2";
    EXPECT_EQ(toHex(gameVersion.save()), toHex(wire::gameVersion(8803, 7000, "1.9.2")));

    fb::LoginResponsePacket login;
    login.screenname = "name";
    login.pid = 42;
    login.status = 3;
    login.code = -6;
    login.message = "msg";
    login.data = bytesOf("{\"a\":1}");
    EXPECT_EQ(toHex(login.save()), toHex(wire::loginResponse("name", 42, 3, -6, "msg", "{\"a\":1}")));

    fb::GameTransportPacket game;
    game.tableid = 77;
    game.pid = 5;
    game.gamedata = bytesOf("{\"M\":100,\"evt\":\"bm\"}");
    EXPECT_EQ(toHex(game.save()), toHex(wire::gameTransport(77, 5, "{\"M\":100,\"evt\":\"bm\"}")));

    fb::ServiceTransportPacket service;
    service.pid = 5;
    service.seq = -1;
    service.service = "svc";
    service.idtype = -3;
    service.servicedata = bytesOf("{\"evt\":\"uag\"}");
    EXPECT_EQ(toHex(service.save()), toHex(wire::serviceTransport(5, -1, "svc", -3, "{\"evt\":\"uag\"}")));

    fb::TableSnapshotPacket snapshot;
    snapshot.tableid = 9;
    snapshot.address = "/a";
    snapshot.name = "n";
    snapshot.capacity = 6;
    snapshot.seated = -1;
    EXPECT_EQ(toHex(snapshot.save()), toHex(wire::tableSnapshot(9, "/a", "n", 6, -1)));

    fb::TableSnapshotListPacket list;
    // tableSnapshotList() is given just the ids, so the other four fields set here must equal the
    // constants it fills in; change one side and the other has to follow.
    for (int id : {3, 4}) {
        fb::TableSnapshotPacket s;
        s.tableid = id;
        s.address = "/t";
        s.name = "table";
        s.capacity = 9;
        s.seated = 1;
        list.snapshots.push_back(s);
    }
    EXPECT_EQ(toHex(list.save()), toHex(wire::tableSnapshotList({3, 4})));

    fb::ProbeStamp stamp;
    stamp.stampname = "p";
    stamp.timestamp = -2;
    EXPECT_EQ(toHex(stamp.save()), toHex(wire::probeStamp("p", -2)));
}

TEST(WireAgreement, TheServerSideReadsWhatTheClientSends) {
    fakeserver::Frame frame;
    // The constructor takes user, password, operator id and credentials in that order, all
    // different so that a mix-up would show.
    ASSERT_TRUE(fakeserver::parseFrame(fb::LoginRequestPacket("u", "p", 7000, bytesOf("{}")).save(), frame));
    wire::LoginRequest login;
    // The test stops when parsing fails, since the fields below would then not hold parsed values.
    ASSERT_TRUE(wire::parseLoginRequest(frame, login));
    EXPECT_EQ(login.user, "u");
    EXPECT_EQ(login.password, "p");
    EXPECT_EQ(login.operatorid, 7000);
    EXPECT_EQ(login.credentials, "{}");

    fb::GameTransportPacket game;
    game.tableid = -4;
    game.gamedata = bytesOf("x");
    // The frame variable is used again, so parseFrame() has to replace the login contents
    // completely.
    ASSERT_TRUE(fakeserver::parseFrame(game.save(), frame));
    wire::GameTransport parsed;
    ASSERT_TRUE(wire::parseGameTransport(frame, parsed));
    EXPECT_EQ(parsed.tableid, -4);
    EXPECT_EQ(parsed.gamedata, "x");
    // Nothing above sets a reserved value, so the 0 has to come from the client's own defaults.
    EXPECT_EQ(parsed.reserved, 0);
}
