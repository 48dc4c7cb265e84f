// The local table server and a dropped player, through a bare socket client
// that speaks the wire codec of the test support: his seat is kept for a
// while and his next login takes him back to the round as it stands, with
// the money the table holds; once the hold has run out the login is a plain
// one. A client that sends nothing is dropped. The server runs on its own
// thread; its scripts' clock is the test's, and every wait is bounded.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <rapidjson/document.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PokdengScript.h"
#include "TableServer.h"
#include "VeviPlusScript.h"
#include "Vevi2Script.h"
#include "fakeserver/WireCodec.h"

namespace wire = fakeserver::packets;
using fakeserver::Body;
using fakeserver::Bytes;
using fakeserver::Frame;

namespace {

using Clock = std::chrono::steady_clock;

// A client on a plain socket: frames out, whole frames in.
class BareClient {
public:
    explicit BareClient(int port) {
        _fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (_fd >= 0 && ::connect(_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) close();
    }
    ~BareClient() { close(); }
    bool open() const { return _fd >= 0; }
    void close() {
        if (_fd >= 0) ::close(_fd);
        _fd = -1;
    }
    bool send(const Bytes& bytes) {
        return _fd >= 0 && ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // The next frame within waitMillis; false on time-out or end of stream.
    bool next(Frame& out, int waitMillis = 2000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(waitMillis);
        for (;;) {
            if (_inbox.size() >= 4) {
                const uint32_t length =
                    (uint32_t(_inbox[0]) << 24) | (uint32_t(_inbox[1]) << 16) | (uint32_t(_inbox[2]) << 8) | _inbox[3];
                if (length >= 5 && _inbox.size() >= length) {
                    const Bytes bytes(_inbox.begin(), _inbox.begin() + length);
                    _inbox.erase(_inbox.begin(), _inbox.begin() + length);
                    return fakeserver::parseFrame(bytes, out);
                }
            }
            if (!readSome(deadline)) return false;
        }
    }
    // True once the server has closed the connection.
    bool ended() const { return _ended; }

private:
    bool readSome(Clock::time_point deadline) {
        if (_fd < 0 || _ended) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd p{_fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        uint8_t chunk[4096];
        const ssize_t n = ::recv(_fd, chunk, sizeof chunk, 0);
        if (n <= 0) {
            _ended = true;
            return false;
        }
        _inbox.insert(_inbox.end(), chunk, chunk + n);
        return true;
    }
    int _fd = -1;
    bool _ended = false;
    Bytes _inbox;
};

Bytes loginRequest() { return fakeserver::frame(10, Body().str("ann").str("pw").i32(7000).bytes("")); }
Bytes service(const std::string& json) {
    return fakeserver::frame(101, Body().i32(42).i32(0).str("svc").i8(0).bytes(json));
}
Bytes game(const std::string& json) { return wire::gameTransport(101, 42, json); }

// The JSON text a game (100) or service (101) frame carries; "" otherwise.
std::string jsonOf(const Frame& frame) {
    fakeserver::Fields f(frame.body);
    int32_t a = 0, b = 0;
    int8_t type = 0;
    std::string name, data;
    if (frame.classId == 100 && f.i32(a) && f.i32(b) && f.bytes(data)) return data;
    if (frame.classId == 101 && f.i32(a) && f.i32(b) && f.str(name) && f.i8(type) && f.bytes(data)) return data;
    return "";
}
std::string evtOf(const std::string& json) {
    rapidjson::Document d;
    d.Parse(json.c_str(), json.size());
    return !d.HasParseError() && d.IsObject() && d.HasMember("evt") && d["evt"].IsString() ? d["evt"].GetString() : "";
}
// The login profile of a login answer: "gameid" and "AG".
struct Profile {
    int gameid = -1;
    int64_t ag = -1;
};
bool profileOf(const Frame& frame, Profile& out) {
    fakeserver::Fields f(frame.body);
    std::string screenname, message, data;
    int32_t pid = 0, code = 0;
    uint8_t status = 0;
    if (frame.classId != 11 || !f.str(screenname) || !f.i32(pid) || !f.u8(status) || !f.i32(code) || !f.str(message) ||
        !f.bytes(data))
        return false;
    rapidjson::Document answer, profile;
    answer.Parse(data.c_str());
    if (answer.HasParseError() || !answer.IsObject() || !answer.HasMember("data") || !answer["data"].IsString())
        return false;
    profile.Parse(answer["data"].GetString());
    if (profile.HasParseError() || !profile.IsObject()) return false;
    out.gameid = profile["gameid"].GetInt();
    out.ag = profile["AG"].GetInt64();
    return true;
}

}  // namespace

class TableServerRejoinTest : public ::testing::Test {
protected:
    void start(int dropSilentMillis = 30000, int pingEveryMillis = 2000) {
        tableserver::Options options;
        options.docsDir = VEVI_TABLE_SERVER_DOCS;
        options.playerName = "ann";
        options.money = 200000;
        options.pingEveryMillis = pingEveryMillis;
        options.dropSilentMillis = dropSilentMillis;
        options.log = [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(line);
        };
        options.clock = [this] { return millis.load(); };
        tables = std::make_unique<tableserver::TableServer>(options);
        ASSERT_TRUE(tables->start());
        tables->setGameScript(1001, std::make_unique<tableserver::Vevi2Script>(15, [](const std::string&) {}));
        thread = std::thread([this] { tables->runGame(stop); });
    }
    void TearDown() override {
        stop.store(true);
        if (thread.joinable()) thread.join();
    }
    bool logged(const std::string& prefix) {
        std::lock_guard<std::mutex> lock(mutex);
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
    // Reads frames, moving the scripts' clock 100 ms per frame wait, until a
    // game or service message of evt; its text, or "".
    std::string until(BareClient& client, const std::string& evt, int maxWaits = 600) {
        for (int i = 0; i < maxWaits; ++i) {
            Frame frame;
            if (client.next(frame, 20)) {
                if (frame.classId == 7) {
                    int32_t id = 0;
                    if (wire::parsePing(frame, id)) client.send(wire::ping(id));
                }
                const std::string json = jsonOf(frame);
                if (evtOf(json) == evt) return json;
                continue;
            }
            millis.fetch_add(100);
        }
        return "";
    }
    // Logs in; the profile of the answer.
    Profile login(BareClient& client) {
        Profile profile;
        EXPECT_TRUE(client.send(loginRequest()));
        for (int i = 0; i < 20; ++i) {
            Frame frame;
            if (!client.next(frame)) break;
            if (frame.classId == 11) {
                EXPECT_TRUE(profileOf(frame, profile));
                break;
            }
        }
        return profile;
    }
    // Logs in, picks Vevi2 and sits at a table; bets 5,000 once the bets open and waits for the deal.
    void sitAndBet(BareClient& client) {
        ASSERT_TRUE(client.open());
        const Profile first = login(client);
        EXPECT_EQ(first.gameid, 0);
        EXPECT_EQ(first.ag, 200000);
        ASSERT_TRUE(client.send(service(R"({"evt":"selectG2","gameid":1001})")));
        ASSERT_FALSE(until(client, "ltv").empty());
        ASSERT_TRUE(client.send(fakeserver::frame(30, Body().i32(0))));
        ASSERT_FALSE(until(client, "stable").empty());
        ASSERT_FALSE(until(client, "startdealer").empty());
        ASSERT_TRUE(client.send(game(R"({"M":5000,"evt":"bm"})")));
        ASSERT_FALSE(until(client, "lc").empty());
    }

    std::unique_ptr<tableserver::TableServer> tables;
    std::atomic<int64_t> millis{0};
    std::atomic<bool> stop{false};
    std::thread thread;
    std::mutex mutex;
    std::vector<std::string> lines;
};

// Dropped after the deal and back 5 s later: the login names the table's
// game and the money after the bet, the join answer and "rjtable" follow,
// and "rjtable" holds his bet and his own two cards.
TEST_F(TableServerRejoinTest, ALoginWhileTheSeatIsKeptTakesThePlayerBackToTheRound) {
    start();
    int32_t table = 0;
    {
        BareClient client(tables->gamePort());
        sitAndBet(client);
        for (int i = 0; i < 200 && !logged("join answer: table "); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (int i = 0; i < 400 && !logged("seat at table "); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(logged("seat at table ")) << "the drop was not seen";
    millis.fetch_add(5000);

    BareClient back(tables->gamePort());
    ASSERT_TRUE(back.open());
    const Profile profile = login(back);
    EXPECT_EQ(profile.gameid, 1001);
    EXPECT_EQ(profile.ag, 195000) << "the login answers the money the table holds";
    Frame join;
    ASSERT_TRUE(back.next(join));
    ASSERT_EQ(join.classId, 31);
    fakeserver::Fields f(join.body);
    ASSERT_TRUE(f.i32(table));
    EXPECT_EQ(table, 101);
    Frame frame;
    ASSERT_TRUE(back.next(frame));
    const std::string rejoin = jsonOf(frame);
    ASSERT_EQ(evtOf(rejoin), "rjtable");
    rapidjson::Document outer, data;
    outer.Parse(rejoin.c_str());
    data.Parse(outer["data"].GetString());
    ASSERT_FALSE(data.HasParseError());
    EXPECT_EQ(data["Id"].GetInt(), 101);
    EXPECT_STREQ(data["bankerInfoTransfer"]["userName"].GetString(), "bob");
    const rapidjson::Value& seats = data["ArrP"];
    ASSERT_EQ(seats.Size(), 7u);
    EXPECT_STREQ(seats[0]["N"].GetString(), "ann");
    EXPECT_EQ(seats[0]["AGC"].GetInt64(), 5000);
    EXPECT_EQ(seats[0]["AG"].GetInt64(), 195000);
    ASSERT_EQ(seats[0]["Arr"].Size(), 2u);
    EXPECT_GT(seats[0]["Arr"][0].GetInt(), 0) << "his own cards face up";
    // The round goes on with him.
    EXPECT_FALSE(until(back, "finish").empty());
}

// Once the seat's time has run out the login is a plain one: no game, no join.
TEST_F(TableServerRejoinTest, AfterTheHoldALoginIsAPlainOne) {
    start();
    {
        BareClient client(tables->gamePort());
        sitAndBet(client);
    }
    for (int i = 0; i < 400 && !logged("seat at table "); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    millis.fetch_add(61000);
    for (int i = 0; i < 400 && !logged("seat at table 101 released"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(logged("seat at table 101 released"));

    BareClient back(tables->gamePort());
    ASSERT_TRUE(back.open());
    EXPECT_EQ(login(back).gameid, 0);
    Frame frame;
    while (back.next(frame, 300)) EXPECT_NE(frame.classId, 31) << "a join answer without a join";
}

// A client that answers no ping (and sends nothing else) is dropped; one
// that answers stays.
TEST_F(TableServerRejoinTest, AClientThatSendsNothingIsDropped) {
    start(300, 50);
    for (const bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "answers the pings" : "silent");
        BareClient client(tables->gamePort());
        ASSERT_TRUE(client.open());
        login(client);
        // About a second of frames, or less when the server hangs up.
        for (int i = 0; i < 40 && !client.ended(); ++i) {
            Frame frame;
            int32_t id = 0;
            if (client.next(frame, 50) && answers && wire::parsePing(frame, id)) client.send(wire::ping(id));
        }
        EXPECT_EQ(client.ended(), !answers);
        EXPECT_EQ(logged("no ping answer"), !answers);
    }
}

// A new connection while the old one still looks open (a link gone silent):
// the new one takes the seat back, and it is the new one that stays open.
TEST_F(TableServerRejoinTest, ANewConnectionWhileTheOldIsStillOpenTakesTheSeatBack) {
    start();
    BareClient old(tables->gamePort());
    sitAndBet(old);
    BareClient back(tables->gamePort());
    ASSERT_TRUE(back.open());
    for (int i = 0; i < 400 && !logged("a new connection replaces"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(login(back).gameid, 1001);
    Frame frame;
    ASSERT_TRUE(back.next(frame));
    EXPECT_EQ(frame.classId, 31);
    ASSERT_TRUE(back.next(frame));
    EXPECT_EQ(evtOf(jsonOf(frame)), "rjtable");
    EXPECT_FALSE(back.ended());
}

namespace {

// The table as a script sees it, recording what it sends.
class Link : public tableserver::TableLink {
public:
    void sendGame(const std::string& json) override { sent.push_back(json); }
    void sendService(const std::string& json) override { sent.push_back(json); }
    int32_t tableId() const override { return 101; }
    int32_t gameId() const override { return 8802; }
    const std::string& playerName() const override { return name; }
    int64_t playerMoney() const override { return 200000; }
    bool saw(const std::string& evt) const {
        return std::any_of(sent.begin(), sent.end(), [&](const std::string& j) { return evtOf(j) == evt; });
    }
    std::string name = "ann";
    std::vector<std::string> sent;
};

}  // namespace

// The house-dealer tables: before the deal a player comes back to a fresh
// snapshot with the money as it stands; once the cards are out Pokdeng
// rebuilds the round ("rjtable": his bet and his own cards face up, the
// others' face down), while Vevi Plus, which takes no "rjtable", gets the
// fresh snapshot.
TEST(HouseDealerRejoin, BackBeforeOrAfterTheDeal) {
    tableserver::PokdengScript pokdeng(17, [](const std::string&) {});
    tableserver::VeviPlusScript veviplus(19, [](const std::string&) {});
    for (tableserver::HouseDealerScript* script : {static_cast<tableserver::HouseDealerScript*>(&pokdeng),
                                                   static_cast<tableserver::HouseDealerScript*>(&veviplus)}) {
        const bool rebuilds = script == &pokdeng;
        SCOPED_TRACE(rebuilds ? "pokdeng" : "veviplus");
        Link link;
        script->onJoined(link);
        std::vector<std::string> back = script->rejoinMessages(link);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(evtOf(back[0]), "stable");
        int64_t now = 0;
        for (; now < 60000 && !link.saw("startdealer"); now += 100) script->onTick(link, now);
        script->onGamePacket(link, R"({"M":2000,"evt":"bm"})");
        for (; now < 60000 && !link.saw("lc"); now += 100) script->onTick(link, now);
        ASSERT_TRUE(link.saw("lc"));
        EXPECT_EQ(script->seatMoney(), 198000);

        back = script->rejoinMessages(link);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(evtOf(back[0]), rebuilds ? "rjtable" : "stable");
        rapidjson::Document outer, data;
        outer.Parse(back[0].c_str());
        data.Parse(outer["data"].GetString());
        ASSERT_TRUE(data.IsObject());
        const rapidjson::Value& me = data["ArrP"][0];
        EXPECT_STREQ(me["N"].GetString(), "ann");
        EXPECT_EQ(me["AG"].GetInt64(), 198000);
        if (!rebuilds) continue;
        EXPECT_EQ(me["AGC"].GetInt64(), 2000);
        ASSERT_EQ(me["Arr"].Size(), 2u);
        EXPECT_GT(me["Arr"][0].GetInt(), 0);
        EXPECT_STREQ(data["Dealer"].GetString(), "SystemDealer");
        for (const rapidjson::Value& seat : data["ArrP"].GetArray()) {
            // Another seat's hand stays face down unless its pok was shown.
            if (std::string(seat["N"].GetString()) == "ann" || seat["Arr"].Size() == 0 || seat["score"].GetInt() != 0)
                continue;
            EXPECT_EQ(seat["Arr"][0].GetInt(), 0) << seat["N"].GetString();
        }
    }
}
