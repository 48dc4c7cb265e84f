// Both telemetry clients against the npm socket.io server on 127.0.0.1: the
// account and device events, the traffic mirror waiting for the filter, the
// server's commands, the tracking client's registration and pending events,
// and the UI shell's 5 s restart after a drop.
#include <functional>
#include <string>
#include <vector>

#include "TelemetryTestEnv.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "platform/Tracking.h"
#include "ui/BannerViewData.h"
#include "ui/GameUIManager.h"

namespace telemetrytest {
namespace {

using Names = std::vector<std::string>;

// Puts the session into a fixed logged-in state. The values come back in the payloads the tests
// compare: ag is above the 32-bit range on purpose, so it arrives intact only if it is handled as
// a 64-bit number the whole way.
void logIn() {
    GamePlayManager* session = GamePlayManager::getInstance();
    session->isLogin = true;
    session->user->username = "neo";
    session->user->pid = 77;
    session->user->ag = 123456789012LL;
    session->user->vip = 3;
    session->user->lq = 9;
    session->curGameId = 8802;
    session->curGameIp = "10.0.0.9";
}

// Uses EXPECT rather than ASSERT because gtest's fatal assertions need a function returning void.
// On bad text the test is marked failed with the text as its message, and the document is still
// returned.
rapidjson::Document parsed(const std::string& text) {
    rapidjson::Document doc;
    EXPECT_TRUE(JsonUtil::parse(text, doc)) << text;
    return doc;
}

// Follows one connection of the behaviour client from the connect to an emptied queue. Account,
// device and stored profile are all set up before connecting, because the first three events are
// built from them at that moment.
TEST_F(TelemetrySioTest, BehaviourClientReportsDeviceAccountAndBehaviour) {
    logIn();
    GameConfigManager* config = GameConfigManager::getInstance();
    config->bundleID = "mm.quorvel.vevi";
    config->deviceId = "dev-1";
    config->disId = "0270";
    // The stored timestamp of 5 is stale by design. The third event must carry the connection time
    // instead, which shows the profile is restamped rather than sent as stored.
    GameUIManager::getInstance()->sioLoginJson =
        R"({"data":"{}","evt":"0","timestamp":5,"event":"packetDetail","packetData":"LoginPacket","isSendData":false})";
    ZRPSocketIO* zrp = ZRPSocketIO::getInstance();
    ASSERT_TRUE(connectBehaviour()) << server().transcript();
    // Read right after the connect and used as the expected timestamp of everything sent below.
    // The exact comparisons hold only while the engine clock does not move between this line and
    // those sends, so do not add an advance() in between.
    const int64_t connectedAt = engine::Clock::nowMillis();
    EXPECT_EQ(zrp->sioClient->getTag(), "Log_Event_ZRPSocketIO");

    // At the connection: "reginfo", "login" (logged in), the login profile
    // with a fresh time, without waiting for any filter.
    std::vector<SeenEvent> seen = events(3);
    ASSERT_EQ(seen.size(), 3u);
    for (const SeenEvent& e : seen) EXPECT_EQ(e.name, "event");
    const rapidjson::Value& reginfo = seen[0].arg;
    // Names is a vector, so this compares the order of the members as well as their presence.
    // Adding, dropping or moving a field in the payload fails here.
    EXPECT_EQ(memberNames(reginfo),
              (Names{"event", "location", "pkgname", "versionCode", "versionDevice", "os", "language", "model", "brand",
                     "resolution", "carrier", "devID", "time_start"}));
    EXPECT_EQ(JsonUtil::getString(reginfo, "pkgname"), "mm.quorvel.vevi");
    EXPECT_EQ(JsonUtil::getString(reginfo, "location"), "WHERE");
    EXPECT_EQ(JsonUtil::getString(reginfo, "devID"), "dev-1");
    const rapidjson::Value* resolution = JsonUtil::getArray(reginfo, "resolution");
    EXPECT_EQ(JsonUtil::asDouble(JsonUtil::at(resolution, 0)), 1280.0);
    EXPECT_EQ(JsonUtil::asDouble(JsonUtil::at(resolution, 1)), 720.0);
    EXPECT_EQ(JsonUtil::getInt64(reginfo, "time_start"), static_cast<int64_t>(GameUIManager::getInstance()->timeStart));

    const rapidjson::Value& login = seen[1].arg;
    EXPECT_EQ(memberNames(login),
              (Names{"event", "ag", "curView", "disID", "gameID", "gameIP", "id", "lq", "name", "vip", "timestamp"}));
    EXPECT_EQ(JsonUtil::getString(login, "event"), "login");
    EXPECT_EQ(JsonUtil::getInt64(login, "ag"), 123456789012LL);
    EXPECT_EQ(JsonUtil::getInt(login, "disID"), 270);  // all digits: an integer
    EXPECT_EQ(JsonUtil::getString(login, "gameIP"), "10.0.0.9");
    EXPECT_EQ(JsonUtil::getString(login, "name"), "neo");
    EXPECT_EQ(JsonUtil::getInt64(login, "timestamp"), connectedAt);
    EXPECT_FALSE(zrp->isLoginPending);

    // The stored text has "timestamp" in third place and here it is last: the old member is taken
    // out and a new one appended, while the other members keep their order.
    EXPECT_EQ(memberNames(seen[2].arg), (Names{"data", "evt", "event", "packetData", "isSendData", "timestamp"}));
    EXPECT_EQ(JsonUtil::getInt64(seen[2].arg, "timestamp"), connectedAt);

    // Later: "update" (no "disID"), a behaviour value, a login made while
    // connected, and a string map with the digit rule.
    zrp->emitUpdateInfo();
    // The first argument does not show up in the payload, only the second one does, as "behavior".
    // The first is used in the log line for a blocked value, which the filter test counts.
    zrp->emitSIOCCC("test", "ClickShop_LOBBYVIEW");
    zrp->emitLogin();
    // One entry for each branch of the string map rule: "id" is all digits and becomes the number
    // 123, "name" keeps its text although it is all digits, "-5" stays a string because of the
    // sign, and the empty "urlImg" is left out. Members come out in key order, so "n" precedes
    // "name" although it was passed after it.
    zrp->emitSIOWithMapData("actionBanner",
                            {{"action", "click"}, {"id", "0123"}, {"name", "0123"}, {"n", "-5"}, {"urlImg", ""}});
    seen = events(4);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(memberNames(seen[0].arg),
              (Names{"event", "ag", "curView", "gameID", "gameIP", "id", "lq", "name", "vip", "timestamp"}));
    EXPECT_EQ(JsonUtil::getString(seen[0].arg, "event"), "update");
    EXPECT_EQ(seen[1].argText(), R"({"event":"behavior","behavior":"ClickShop_LOBBYVIEW","timestamp":)" +
                                     std::to_string(connectedAt) + "}");
    EXPECT_EQ(JsonUtil::getString(seen[2].arg, "event"), "login");
    EXPECT_EQ(seen[3].argText(),
              R"({"event":"actionBanner","action":"click","id":123,"n":"-5","name":"0123","timestamp":)" +
                  std::to_string(connectedAt) + "}");
    EXPECT_TRUE(quiet());
}

// Packets emitted before the filter arrives are held in listDataResend and sorted out only when
// the server says which keys it wants. The test checks the held records, the replay, the effect of
// a second filter and the special handling of the login packet.
TEST_F(TelemetrySioTest, MirrorWaitsForTheFilterAndReplaysInOrderWithItsTimes) {
    // Only names the server; nothing connects yet, so the packets below have to wait in the queue.
    GameConfigManager::getInstance()->u_SIO = url();
    ZRPSocketIO* zrp = ZRPSocketIO::getInstance();

    // Before any connection: two records per packet, secrets left out.
    struct Mirrored {
        const char* document;
        const char* packet;
        bool sent;
    };
    // The four packets differ in what must be removed and what must be added. OP, NP, pass,
    // oldpass and Signid have to vanish. The two packets with neither "evt" nor "idevt" get the
    // packet name as "evt". The "event" member in the last one is replaced by the record's own.
    const Mirrored packets[] = {
        {R"({"evt":"changepass","OP":"old-secret","NP":"new-secret","x":1})", "ServiceTransportPacket", true},
        {R"({"idevt":202,"pass":"p-secret","oldpass":"q-secret","n":"u"})", "ServiceTransportPacket", true},
        {R"({"tableid":5})", "JoinPacket", true},
        {R"({"Username":"u","Signid":"sig-secret","event":"x"})", "LoginPacket", true},
    };
    std::vector<int64_t> madeAt;
    for (const Mirrored& m : packets) {
        // The clock is read before each emit and moved one second after it, so every packet has
        // its own time. A replay that stamped records at sending time would give all four the same
        // value and fail.
        madeAt.push_back(engine::Clock::nowMillis());
        zrp->emitSIOWithValue(parsed(m.document), m.packet, m.sent);
        env.driver().advance(1.f);
    }
    // Four packets times two forms, detail and bare, make eight. Both forms are kept because which
    // one is wanted is known only once the filter is there.
    ASSERT_EQ(zrp->listDataResend.size(), 8u);
    // All values that must not leave the client contain the word "secret", so one search covers
    // every field that has to be stripped. Keep that marker in any packet added to the table.
    for (const DataResend& r : zrp->listDataResend) EXPECT_EQ(r.data.find("secret"), std::string::npos) << r.data;

    ASSERT_TRUE(connectBehaviour()) << server().transcript();
    std::vector<SeenEvent> seen = events(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(JsonUtil::getString(seen[0].arg, "event"), "reginfo");
    EXPECT_TRUE(quiet());  // nothing of the mirror before the filter
    // Connecting alone neither sends nor drops held records; the filter is the only trigger in
    // this test.
    EXPECT_EQ(zrp->listDataResend.size(), 8u);

    // Every key as a detail record, none as a bare record.
    serverSends(zrp->sioClient, "event", R"({"event":"filter","packetDetail":["all_sio"],"packet":[]})");
    ASSERT_TRUE(pump([zrp] { return zrp->isFilterReceived; }));
    // The queue is emptied in one go: the four detail records are sent and the four bare ones,
    // which match nothing in the empty "packet" list, are discarded rather than kept for later.
    EXPECT_TRUE(zrp->listDataResend.empty());
    ASSERT_TRUE(skipPush());
    seen = events(4);
    ASSERT_EQ(seen.size(), 4u);
    // Turns the time noted for packet i into the text expected at the end of its record.
    const auto t = [&madeAt](size_t i) { return std::to_string(madeAt[i]); };
    EXPECT_EQ(
        seen[0].argText(),
        R"({"evt":"changepass","x":1,"event":"packetDetail","packetData":"ServiceTransportPacket","isSendData":true,"timestamp":)" +
            t(0) + "}");
    EXPECT_EQ(
        seen[1].argText(),
        R"({"idevt":202,"n":"u","event":"packetDetail","packetData":"ServiceTransportPacket","isSendData":true,"timestamp":)" +
            t(1) + "}");
    EXPECT_EQ(
        seen[2].argText(),
        R"({"tableid":5,"evt":"JoinPacket","event":"packetDetail","packetData":"JoinPacket","isSendData":true,"timestamp":)" +
            t(2) + "}");
    EXPECT_EQ(
        seen[3].argText(),
        R"({"Username":"u","evt":"LoginPacket","event":"packetDetail","packetData":"LoginPacket","isSendData":true,"timestamp":)" +
            t(3) + "}");
    // 202 is the "idevt" of the second packet. The log may name the packet, but as the next check
    // shows, none of the stripped values may reach the log either.
    EXPECT_TRUE(engine::LogSink::getInstance().contains("CHIM CUT 202"));
    EXPECT_FALSE(engine::LogSink::getInstance().contains("secret"));

    // A second filter on the same connection changes nothing; later packets
    // go out at once.
    serverSends(zrp->sioClient, "event", R"({"event":"filter","packetDetail":[],"packet":["all_sio"]})");
    ASSERT_TRUE(skipPush());
    // An ignored message changes no flag that pump() could wait for, so a few frames are stepped
    // before looking at the lists.
    env.driver().frames(5);
    EXPECT_EQ(zrp->listPacketDetail, (Names{"all_sio"}));
    EXPECT_TRUE(zrp->listIgnoreData.empty());
    const int64_t now = engine::Clock::nowMillis();
    // With the filter in place the record is sent straight away with the current time, and
    // isSendData now follows the false passed here.
    zrp->emitSIOWithValue(parsed(R"({"data":"{}","evt":"uag"})"), "ServiceTransportPacket", false);
    seen = events(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(
        seen[0].argText(),
        R"({"data":"{}","evt":"uag","event":"packetDetail","packetData":"ServiceTransportPacket","isSendData":false,"timestamp":)" +
            std::to_string(now) + "}");

    // The login profile: kept for the next connections, its token left out,
    // logged without its text.
    zrp->emitSIOWithValue(parsed(R"({"data":"{\"evt\":\"0\",\"auth\":\"tok-secret\",\"pid\":1}","evt":"0"})"),
                          "LoginPacket", false);
    seen = events(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].argText(), GameUIManager::getInstance()->sioLoginJson);
    EXPECT_EQ(JsonUtil::getString(seen[0].arg, "data"), R"({"evt":"0","pid":1})");
    EXPECT_EQ(GameUIManager::getInstance()->sioLoginJson.find("secret"), std::string::npos);
    EXPECT_FALSE(engine::LogSink::getInstance().contains("secret"));
    EXPECT_FALSE(engine::LogSink::getInstance().contains("\"pid\":1"));
    EXPECT_TRUE(quiet());
}

// Walks the three filter lists through blocking, a drop by the server and a second connection. The
// flags about the connection are reset by the drop, whereas the lists live on until the next
// filter replaces them.
TEST_F(TelemetrySioTest, FilterListsBlockAndAreReplacedAfterAReconnection) {
    ZRPSocketIO* zrp = ZRPSocketIO::getInstance();
    ASSERT_TRUE(connectBehaviour()) << server().transcript();
    ASSERT_EQ(events(1).size(), 1u);  // reginfo

    // Before the first filter behaviour values go out.
    zrp->emitSIOCCC("test", "ClickQuitGame");
    std::vector<SeenEvent> seen = events(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(JsonUtil::getString(seen[0].arg, "behavior"), "ClickQuitGame");

    // Malformed lists and entries are skipped.
    serverSends(
        zrp->sioClient, "event",
        R"({"event":"filter","packetDetail":"all_sio","packet":["uag",7,null],"behaviorI":["ClickQuitGame",{}]})");
    ASSERT_TRUE(pump([zrp] { return zrp->isFilterReceived; }));
    ASSERT_TRUE(skipPush());
    EXPECT_TRUE(zrp->listPacketDetail.empty());
    // Despite its name, listIgnoreData holds the keys of the "packet" array, and a packet listed
    // there is sent as a bare record, as the "uag" packet below shows.
    EXPECT_EQ(zrp->listIgnoreData, (Names{"uag"}));
    EXPECT_EQ(zrp->blackListBehaviorIgnore, (Names{"ClickQuitGame"}));

    zrp->emitSIOCCC("test", "ClickQuitGame");                                                        // blocked
    zrp->emitSIOCCC("test", "ClickLogOut");                                                          // not blocked
    zrp->emitSIOWithValue(parsed(R"({"evt":"uag","data":"{}"})"), "ServiceTransportPacket", false);  // bare only
    zrp->emitSIOWithValue(parsed(R"({"evt":"lc"})"), "GameTransportPacket", false);                  // neither
    // Four calls and two events: the blocked value and the "lc" packet, which is in neither list,
    // leave nothing on the wire.
    seen = events(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(JsonUtil::getString(seen[0].arg, "behavior"), "ClickLogOut");
    // The bare form has no "data" member although the packet had one. It keeps the key and adds
    // the record's own fields, with "packet" as the event name.
    EXPECT_EQ(memberNames(seen[1].arg), (Names{"evt", "event", "packetData", "isSendData", "timestamp"}));
    EXPECT_EQ(JsonUtil::getString(seen[1].arg, "evt"), "uag");
    EXPECT_EQ(JsonUtil::getString(seen[1].arg, "event"), "packet");
    EXPECT_TRUE(quiet());

    // The server drops the client: lists kept, filter forgotten, login due.
    zrp->sioClient->emit("close_me", "");
    ASSERT_TRUE(pump([zrp] { return !zrp->isConnected; }));
    EXPECT_EQ(zrp->sioClient, nullptr);
    EXPECT_FALSE(zrp->isFilterReceived);
    // The flag is set again by the drop even though nobody is logged in here. It is what makes the
    // next connection send "login" if there is a session by then.
    EXPECT_TRUE(zrp->isLoginPending);
    EXPECT_EQ(zrp->blackListBehaviorIgnore, (Names{"ClickQuitGame"}));
    env.driver().frames(3);  // the engine's own close of that client changes nothing

    ASSERT_TRUE(connectBehaviour()) << server().transcript();
    // The block list still applies while the new connection waits.
    zrp->emitSIOCCC("test", "ClickQuitGame");
    // This filter has no "packet" array at all. listIgnoreData must still end up empty, which
    // shows that a new filter replaces all the lists and does not merge with the old ones.
    serverSends(zrp->sioClient, "event", R"({"event":"filter","packetDetail":["lc"],"behaviorI":["all_sio"]})");
    ASSERT_TRUE(pump([zrp] { return zrp->isFilterReceived; }));
    EXPECT_EQ(zrp->listPacketDetail, (Names{"lc"}));
    EXPECT_TRUE(zrp->listIgnoreData.empty());
    zrp->emitSIOCCC("test", "ClickLogOut");  // every value blocked now
    // The three blocked calls are "ClickQuitGame" under the first filter, the same value again
    // before the second filter arrives, and "ClickLogOut" under "all_sio".
    EXPECT_EQ(engine::LogSink::getInstance().count("KO DUOC GUI DI :( -  evt: test"), 3u);
}

TEST_F(TelemetrySioTest, ServerCommandsReachTheUiShellAndTheLoadingScreen) {
    GameUIManager* ui = GameUIManager::getInstance();
    ui->init();
    env.driver().advance(0.2f);  // the shell's own first load is done
    ZRPSocketIO* zrp = ZRPSocketIO::getInstance();
    ASSERT_TRUE(connectBehaviour()) << server().transcript();
    ASSERT_NE(ui->loadingGame, nullptr);
    // Cleared so that the change to true made by the "getcf" command can be seen below.
    GameConfigManager::getInstance()->isDownloadingConfig = false;

    // Bad commands first: none of them stops the client.
    serverSends(zrp->sioClient, "event", R"("not json")");
    serverSends(zrp->sioClient, "event", R"(5)");
    serverSends(zrp->sioClient, "event", R"({"event":3})");
    serverSends(zrp->sioClient, "event", R"({"event":"banner","data":"nope"})");
    serverSends(zrp->sioClient, "event", R"({"event":"banner"})");
    serverSends(zrp->sioClient, "event", R"({"event":"banner","data":null})");
    serverSends(zrp->sioClient, "event", R"({"event":"banner","data":[{"id":"b1","urlImg":"u"}]})");
    // Sent last on purpose. Messages on one connection arrive in order, so once its effect is
    // visible all the earlier ones have been handled and the counts below are final.
    serverSends(zrp->sioClient, "event", R"({"event":"getcf"})");
    ASSERT_TRUE(pump([] { return GameConfigManager::getInstance()->isDownloadingConfig; }));
    EXPECT_EQ(engine::LogSink::getInstance().count("server message ignored"), 3u);
    // The banner records of the last message are kept (not logged in: none shown).
    const auto& popups = GameConfigManager::getInstance()->listBannerPopup;
    // Exactly one record: the three malformed banner messages before it added nothing to the list.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->id, "b1");
    EXPECT_EQ(popups[0]->urlImg, "u");
    EXPECT_TRUE(ui->listBannerCreated.empty());
    EXPECT_TRUE(zrp->isConnected);
}

// Covers the tracking client's whole life: messages queued while offline, registration first on
// connecting, then the queue in its original order, no double connection, incoming messages, and
// the drop.
TEST_F(TelemetrySioTest, TrackingClientRegistersThenSendsWhatWaited) {
    GamePlayManager* session = GamePlayManager::getInstance();
    MySocketIO* my = MySocketIO::getInstance();
    GameConfigManager::getInstance()->urlLogGame = url();  // named, not yet connected
    session->emitSIO("event", R"({"n":1})");
    session->emitSIO("changeScene", R"({"n":2})");
    ASSERT_EQ(my->listPendingEmit.size(), 2u);

    ASSERT_TRUE(connectTracking()) << server().transcript();
    EXPECT_EQ(my->sioClient->getTag(), "Log Event Socket");
    EXPECT_TRUE(session->checkSIO());
    EXPECT_TRUE(my->listPendingEmit.empty());
    std::vector<SeenEvent> seen = events(3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].name, "reginfo");
    EXPECT_EQ(JsonUtil::getString(seen[0].arg, "provider"), "unknown");
    // In this client the first argument of emitSIO() becomes the socket event name, so the two
    // queued messages arrive under different names. The behaviour client sends everything under
    // "event".
    EXPECT_EQ(seen[1].name, "event");
    EXPECT_EQ(seen[1].argText(), R"({"n":1})");
    EXPECT_EQ(seen[2].name, "changeScene");

    // Connected or connecting: no second connection.
    const size_t open = engine::network::SocketIO::openClientCount();
    EXPECT_FALSE(my->reconnectSIO());
    my->startSIO();
    EXPECT_EQ(engine::network::SocketIO::openClientCount(), open);

    // The server's "event" messages reach the session's notice handler.
    serverSends(my->sioClient, "event", R"("not a notice")");
    ASSERT_TRUE(pump([] { return engine::LogSink::getInstance().contains("notice event is not a JSON object"); }));

    // After the server drops it: offline, nothing sent, the pointer let go.
    my->sioClient->emit("close_me", "");
    ASSERT_TRUE(pump([my] { return !my->isConnected; }));
    EXPECT_EQ(my->sioClient, nullptr);
    EXPECT_FALSE(session->checkSIO());
    // Frames after the drop give any late close callback the chance to run; the client must still
    // be offline afterwards.
    env.driver().frames(3);
    EXPECT_FALSE(my->isConnected);
}

TEST_F(TelemetrySioTest, TrackingMessagesGoOutOnlyWhileConnected) {
    GamePlayManager* session = GamePlayManager::getInstance();
    MySocketIO* my = MySocketIO::getInstance();
    // Offline: nothing is built, so nothing waits either.
    logIn();
    Tracking::logEvent();
    Tracking::sendTrackBanner(1, "b1", 4);
    EXPECT_TRUE(my->listPendingEmit.empty());
    // Only the name is cleared and isLogin stays true, so the calls that send nothing below are
    // held back by the empty name and not by that flag.
    session->user->username.clear();

    ASSERT_TRUE(connectTracking()) << server().transcript();
    ASSERT_EQ(events(1).size(), 1u);  // reginfo
    // Before a login: banner counts and banner kinds 1 and 2 only.
    Tracking::logEvent();
    Tracking::sendLeaveTable(5, 6);
    Tracking::logEventSuggestBanner(3, "b3");
    Tracking::logEventSuggestBanner(2, "b2");
    Tracking::sendTrackBanner(1, "b1", 4);
    logIn();
    session->loginType = "fb";
    Tracking::logEvent();
    Tracking::sendLeaveTable(123456789012LL, 5000);
    Tracking::logEventSuggestBanner(1, "b1");
    Tracking::logEventSuggestBanner(16, "b16");
    Tracking::sendTrackBanner(3, "b3", 2);
    Tracking::sendTrackBanner(9, "b9", 1);
    // Eleven calls were made since connecting and eight arrive. Missing are logEvent(),
    // sendLeaveTable() and the banner of kind 3, all made while the name was empty.
    std::vector<SeenEvent> seen = events(8);
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen[0].argText(), R"({"event":"closeBanner","id":"b2"})");
    EXPECT_EQ(seen[1].argText(), R"({"event":"showbanner","id":"b1","number":4})");
    EXPECT_EQ(seen[2].name, "changeScene");
    EXPECT_EQ(seen[2].argText(),
              R"({"username":"neo","userid":77,"operator":7000,"logged_in_game_host":"10.0.0.9","gameid":8802,"vip":3,)"
              R"("ag":123456789012,"lq":9,"useridprew":"","logintype":"fb","scene_name":"LOGINVIEW"})");
    EXPECT_EQ(seen[3].argText(), R"({"event":"leaveTable","ag":123456789012,"stake":5000,"aggift":0,"agdaily":0})");
    EXPECT_EQ(seen[4].argText(), R"({"event":"clickButtonShowPayment","id":"b1"})");
    EXPECT_EQ(seen[5].argText(), R"({"id":"b16"})");
    // Kind 16 has no event name of its own, so the message goes out with the id alone. The same
    // happens for kind 9 of sendTrackBanner() at the end.
    EXPECT_EQ(seen[6].argText(), R"({"event":"clickpayment","id":"b3","number":2})");
    EXPECT_EQ(seen[7].argText(), R"({"id":"b9","number":1})");
    // Starts at 3 because the message before it is the "changeScene" one.
    for (size_t i = 3; i < seen.size(); ++i) EXPECT_EQ(seen[i].name, "event");
    EXPECT_TRUE(quiet());
}

// The UI shell counts idle time for each client separately and starts it again after five seconds.
// Nothing in this test calls startSIO() itself, so every connection comes from that timer.
TEST_F(TelemetrySioTest, UiShellRestartsBothClientsFiveSecondsAfterADrop) {
    logIn();
    GameUIManager* ui = GameUIManager::getInstance();
    // A start that waits for the download (no login screen from the stored copies, which would log out).
    engine::KeyValueStore::getInstance()->setBoolForKey("loadconfig", true);
    ui->init();
    GameConfigManager::getInstance()->u_SIO = url();
    GameConfigManager::getInstance()->urlLogGame = url();
    ZRPSocketIO* zrp = ZRPSocketIO::getInstance();
    MySocketIO* my = MySocketIO::getInstance();

    // Idle from the start: the first attempt comes with the fifth second.
    env.driver().advance(4.8f);
    EXPECT_FALSE(zrp->isConnecting);
    EXPECT_FALSE(my->isConnecting);
    // Under load an attempt can already have connected by the check.
    env.driver().advance(0.4f);
    EXPECT_TRUE(zrp->isConnecting || zrp->isConnected);
    EXPECT_TRUE(my->isConnecting || my->isConnected);
    ASSERT_TRUE(pump([&] { return zrp->isConnected && my->isConnected; })) << server().transcript();

    // The server drops one, then the other: each comes back with the fifth
    // second of its own idle time.
    auto dropAndRestart = [&](engine::network::SIOClient* client, const std::function<bool()>& idle,
                              const std::function<bool()>& connecting, const std::function<bool()>& connected) {
        client->emit("close_me", "");
        ASSERT_TRUE(pump(idle));
        env.driver().advance(4.7f);
        EXPECT_TRUE(idle());
        env.driver().advance(0.4f);
        EXPECT_TRUE(connecting() || connected());
        ASSERT_TRUE(pump(connected)) << server().transcript();
    };
    dropAndRestart(
        zrp->sioClient, [&] { return !zrp->isConnected && !zrp->isConnecting; }, [&] { return zrp->isConnecting; },
        [&] { return zrp->isConnected; });
    // Dropping the behaviour client must not disturb the tracking client, and the same is checked
    // the other way round below.
    EXPECT_TRUE(my->isConnected);
    dropAndRestart(
        my->sioClient, [&] { return !my->isConnected && !my->isConnecting; }, [&] { return my->isConnecting; },
        [&] { return my->isConnected; });
    EXPECT_TRUE(zrp->isConnected);

    // "login" once per connection while logged in; "reginfo" at each.
    size_t logins = 0;
    size_t behaviourRegs = 0;
    size_t trackingRegs = 0;
    SeenEvent e;
    // Both clients report to the same server, so their events come mixed. The registrations are
    // told apart by form: the behaviour client puts "reginfo" inside an "event" message, the
    // tracking client uses it as the event name.
    while (nextEvent(e, 200)) {
        if (e.name == "event" && JsonUtil::getString(e.arg, "event") == "login") ++logins;
        if (e.name == "event" && JsonUtil::getString(e.arg, "event") == "reginfo") ++behaviourRegs;
        if (e.name == "reginfo") ++trackingRegs;
    }
    // Each client connected twice, at the start and after its drop. One "login" for each
    // connection shows that the pending flag is used up by sending and set again by the drop.
    EXPECT_EQ(logins, 2u);
    EXPECT_EQ(behaviourRegs, 2u);
    EXPECT_EQ(trackingRegs, 2u);
}

TEST_F(TelemetrySioTest, AServerThatIsNotThereLeavesTheClientsIdle) {
    ZRPSocketIO* zrp = ZRPSocketIO::getInstance();
    MySocketIO* my = MySocketIO::getInstance();
    // Both clients are pointed at a local port where no server of this test listens, so the
    // connection attempt fails.
    GameConfigManager::getInstance()->u_SIO = "http://127.0.0.1:1/";
    GameConfigManager::getInstance()->urlLogGame = "http://127.0.0.1:1/";
    zrp->startSIO();
    my->startSIO();
    // Waits for the failure itself: an error has to clear isConnecting, because the shell's
    // restart depends on the client counting as idle again.
    ASSERT_TRUE(pump([&] { return !zrp->isConnecting && !my->isConnecting; }));
    EXPECT_FALSE(zrp->isConnected);
    EXPECT_EQ(zrp->sioClient, nullptr);
    EXPECT_EQ(my->sioClient, nullptr);
    EXPECT_TRUE(engine::LogSink::getInstance().contains("ZRP SIO::onError received"));
    EXPECT_TRUE(engine::LogSink::getInstance().contains("SIO: EVENT SOCKET ERROR!"));
}

}  // namespace
}  // namespace telemetrytest
