// Telemetry with no server: the mirror's buffers (none without a configured
// server, capped otherwise), the tracking client's capped pending list, and
// the analytics events handed to the Java side once per run.
#include <string>
#include <vector>

#include "TelemetryTestEnv.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/base/Log.h"
#include "platform/JavaBridgeCodes.h"
#include "platform/Tracking.h"

namespace telemetrytest {
namespace {

using Strings = std::vector<std::string>;

rapidjson::Document object(const std::string& text) {
    rapidjson::Document doc;
    // EXPECT, because the fatal ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(JsonUtil::parse(text, doc)) << text;
    return doc;
}

TEST_F(TelemetryTest, MirrorKeepsNothingWithoutAServerAndCapsItsBufferOtherwise) {
    ZRPSocketIO* zrp = ZRPSocketIO::getInstance();
    engine::LogSink& log = engine::LogSink::getInstance();

    // No "u_SIO": nothing is kept, one log line.
    for (int i = 0; i < 3; ++i) zrp->emitSIOWithValue(object(R"({"evt":"uag"})"), "ServiceTransportPacket", false);
    EXPECT_TRUE(zrp->listDataResend.empty());
    // Three packets but a single line: the notice is not repeated for each packet dropped.
    EXPECT_EQ(log.count("no behaviour server configured"), 1u);
    // Nothing else needs the server either: events are dropped quietly.
    zrp->emitSIOCCC("test", "ClickShop_LOBBYVIEW");
    zrp->emitLogin();
    zrp->emitUpdateInfo();
    EXPECT_TRUE(zrp->isLoginPending);

    // With a server configured, but offline: capped, oldest dropped, one line.
    GameConfigManager::getInstance()->u_SIO = "http://127.0.0.1:1/";
    // Each packet sent with true takes two entries, the detailed one first. Half the cap plus 10
    // packets is therefore 20 entries too many, which pushes out packets e0 to e9 and leaves e10
    // at the front. The last one is e209, so there are 210 packets and the cap is 400.
    const size_t packets = ZRPSocketIO::kMaxDataResend / 2 + 10;
    for (size_t i = 0; i < packets; ++i) {
        zrp->emitSIOWithValue(object(R"({"evt":"e)" + std::to_string(i) + R"(","pass":"pw"})"), "GameTransportPacket",
                              true);
    }
    ASSERT_EQ(zrp->listDataResend.size(), ZRPSocketIO::kMaxDataResend);
    EXPECT_EQ(log.count("resend buffer full"), 1u);
    const DataResend& oldest = zrp->listDataResend.front();
    EXPECT_EQ(oldest.data, R"({"evt":"e10"})");  // and without "pass"
    EXPECT_TRUE(oldest.isDetail);
    EXPECT_TRUE(oldest.isSendData);
    EXPECT_EQ(oldest.name, "GameTransportPacket");
    // The clock of the test driver has not moved, so the entry bears its starting time.
    EXPECT_EQ(oldest.timestamp, engine::testing::Driver::EPOCH_MILLIS);
    // The last entry is the second of its pair, the one without detail.
    EXPECT_FALSE(zrp->listDataResend.back().isDetail);

    // A mirror of something that is not an object is dropped.
    zrp->emitSIOWithValue(object("[1]"), "GameTransportPacket", false);
    EXPECT_EQ(zrp->listDataResend.size(), ZRPSocketIO::kMaxDataResend);
    // The size alone proves nothing here, as a full buffer keeps its size when an entry is added.
    // That e209 is still last shows that "[1]" was not stored.
    EXPECT_EQ(zrp->listDataResend.back().data, R"({"evt":"e209"})");
}

TEST_F(TelemetryTest, TrackingClientKeepsNothingWithoutAServer) {
    MySocketIO* my = MySocketIO::getInstance();
    for (int i = 0; i < 3; ++i) my->emitSIO("event", std::to_string(i));
    EXPECT_TRUE(my->listPendingEmit.empty());
    // Once the configuration names a server, events wait for the connection.
    GameConfigManager::getInstance()->urlLogGame = "http://127.0.0.1:1/";
    my->emitSIO("event", "kept");
    // ASSERT, since front() on an empty list is undefined.
    ASSERT_EQ(my->listPendingEmit.size(), 1u);
    // The three events sent before the address was set are gone for good; only the later one
    // waits.
    EXPECT_EQ(my->listPendingEmit.front().second, "kept");
}

TEST_F(TelemetryTest, TrackingClientKeepsAtMostItsCapOfPendingEvents) {
    MySocketIO* my = MySocketIO::getInstance();
    GameConfigManager::getInstance()->urlLogGame = "http://127.0.0.1:1/";
    // The events are numbered from 0, and five more than the cap are sent. Numbers 0 to 4 are
    // dropped, so "5" is at the front, and the five drops share one log line.
    for (size_t i = 0; i < MySocketIO::kMaxPendingEmit + 5; ++i) my->emitSIO("event", std::to_string(i));
    ASSERT_EQ(my->listPendingEmit.size(), MySocketIO::kMaxPendingEmit);
    EXPECT_EQ(my->listPendingEmit.front().second, "5");
    EXPECT_EQ(engine::LogSink::getInstance().count("the oldest are dropped"), 1u);
    // No URL: starting does nothing.
    GameConfigManager::getInstance()->urlLogGame.clear();
    my->startSIO();
    EXPECT_FALSE(my->isConnecting);
    // Without an address startSIO() stops before it creates a client, so no connection attempt is
    // left behind.
    EXPECT_EQ(my->sioClient, nullptr);
    ZRPSocketIO::getInstance()->startSIO();
    EXPECT_FALSE(ZRPSocketIO::getInstance()->isConnecting);
    EXPECT_TRUE(engine::LogSink::getInstance().contains("ZRP SIO: Bo da hoac dang tim kiem co hoi!"));
}

// --- analytics events -------------------------------------------------------

class AnalyticsTest : public TelemetryTest {
protected:
    void SetUp() override {
        // This override replaces the base version, so the base set-up has to be called by name,
        // before the session values are filled in.
        TelemetryTest::SetUp();
        GameConfigManager::getInstance()->deviceId = "dev-1";
        GamePlayManager* session = GamePlayManager::getInstance();
        session->user->pid = 77;
        session->user->vip = 3;
        // ag is larger than 32 bits can hold, so narrowing it on the way to the event would show.
        // The other values all differ, so two swapped parameters would show as well.
        session->user->ag = 123456789012LL;
        session->curGameId = 1001;
    }

    // The parameters of every log-event command handed to the Java side.
    std::vector<Strings> logEvents() const {
        std::vector<Strings> out;
        // Goes through the commands in the order they were handed over, so the first entry of the
        // result is the first event sent.
        for (const std::string& command : env.commands()) {
            rapidjson::Document doc;
            // The Java side gets other commands too. One that does not parse, or that has no
            // functionName and so yields -1, is passed over.
            if (!JsonUtil::parse(command, doc) || JsonUtil::getInt(doc, "functionName", -1) != JAVA_FN_LOG_EVENT)
                continue;
            Strings params;
            const rapidjson::Value* list = JsonUtil::getArray(doc, "params");
            for (size_t i = 0; i < JsonUtil::size(list); ++i)
                params.push_back(JsonUtil::asString(JsonUtil::at(list, i)));
            out.push_back(params);
        }
        return out;
    }
};

TEST_F(AnalyticsTest, EachTypeCarriesItsValues) {
    struct Case {
        TRACKING_TYPE type;
        std::string msg;
        Strings params;
    };
    // The first parameter is the event name and the last lists the names of the values in between,
    // in the same order. LoginFail with "x" gains both the value and the name msg. JoinTable_ adds
    // the current game to the event name, ClickCloseBannerOffer adds its message there, and
    // ClickProfile leaves the message out.
    const Case cases[] = {
        {AppLauncher, "", {"ANDROID_AppLauncher", "dev-1", "deviceId"}},
        {LoginFail, "", {"ANDROID_LoginFail", "dev-1", "deviceId"}},
        {LoginFail, "x", {"ANDROID_LoginFail", "dev-1", "x", "deviceId,msg"}},
        {RegisterFail, "taken", {"ANDROID_RegisterFail", "dev-1", "77", "taken", "deviceId,userID,msg"}},
        {LoginSuccess, "", {"ANDROID_LoginSuccess", "dev-1", "77", "3", "123456789012", "deviceId,userID,vip,ag"}},
        {JoinTable_, "", {"ANDROID_JoinTable_1001", "dev-1", "77", "1001", "deviceId,userID,gameID"}},
        {UserActive, "", {"ANDROID_UserActive", "dev-1", "77", "1001", "deviceId,userID,gameID"}},
        {ClickPlayNowFail, "", {"ANDROID_ClickPlayNowFail", "dev-1", "1001", "deviceId,gameID"}},
        {IAP_Success, "", {"ANDROID_IAP_Success", "dev-1", "77", "3", "deviceId,userID,vip"}},
        {IAP_Success, "chip_1", {"ANDROID_IAP_Success", "dev-1", "77", "3", "chip_1", "deviceId,userID,vip,itemID"}},
        {TRACKING_CLICK_PAYMENT_BUTTON, "", {"ANDROID_ClickPaymentButton", "dev-1", "77", "3", "deviceId,userID,vip"}},
        {ClickCloseBannerOffer, "17", {"ANDROID_ClickCloseBannerOffer_17", "dev-1", "77", "deviceId,userID"}},
        {ClickProfile, "ignored", {"ANDROID_ClickProfile", "dev-1", "77", "deviceId,userID"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(TrackingManager::toStringTrackingType(c.type) + " / " + c.msg);
        // LoginFail and IAP_Success occur twice in the table, and a type goes only once per run,
        // so their second case needs fresh switches. The commands are cleared too, so that exactly
        // one event is expected.
        TrackingManager::resetForTests();
        env.clearCommands();
        TrackingManager::SendTracking(c.type, c.msg);
        const std::vector<Strings> sent = logEvents();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], c.params);
    }
}

TEST_F(AnalyticsTest, EachTypeGoesOncePerRun) {
    EXPECT_TRUE(TrackingManager::isTracking(RegisterClick, false, ""));  // no switches yet: nothing reported
    EXPECT_TRUE(TrackingManager::isTracking(ClickCloseBannerOffer, false, ""));
    // 77 is past the last switch and is refused even before the switches exist.
    EXPECT_FALSE(TrackingManager::isTracking(static_cast<TRACKING_TYPE>(77), false, ""));
    // The first send creates the switches, all on, and turns off only its own; RegisterClick is
    // still on afterwards.
    TrackingManager::SendTracking(AppLauncher, "");
    EXPECT_TRUE(TrackingManager::isTracking(RegisterClick, false, ""));
    TrackingManager::SendTracking(RegisterClick, "");
    EXPECT_FALSE(TrackingManager::isTracking(RegisterClick, false, ""));
    // Both types were sent before, so this call and the next add no event.
    TrackingManager::SendTracking(RegisterClick, "");
    TrackingManager::SendTracking(AppLauncher, "");
    ASSERT_EQ(TrackingManager::listBoolTracking.size(), 77u);

    // A per-game type goes for the first game; the switch is off after it.
    TrackingManager::SendTracking(JoinTable_, "");
    GamePlayManager::getInstance()->curGameId = 8802;
    // The switch belongs to the type and not to the game, so a new game does not open it again.
    TrackingManager::SendTracking(JoinTable_, "");
    // Out of range: nothing.
    TrackingManager::SendTracking(static_cast<TRACKING_TYPE>(76), "");
    EXPECT_EQ(TrackingManager::toStringTrackingType(static_cast<TRACKING_TYPE>(76)), "");
    EXPECT_EQ(TrackingManager::isTracking(static_cast<TRACKING_TYPE>(77), false, ""), false);

    const std::vector<Strings> sent = logEvents();
    // Seven sends were made, and three got through.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0][0], "ANDROID_AppLauncher");
    EXPECT_EQ(sent[1][0], "ANDROID_RegisterClick");
    EXPECT_EQ(sent[2][0], "ANDROID_JoinTable_1001");
}

TEST_F(AnalyticsTest, PerGameMemoryAnswersOncePerGameAndKey) {
    // Creates the switches first, because until then isTracking() answers true for a listed type
    // whatever was asked before.
    TrackingManager::SendTracking(AppLauncher, "");
    GamePlayManager* session = GamePlayManager::getInstance();
    // With true as second argument the question itself records the current game under the key, so
    // the same question on the next line gets false.
    EXPECT_TRUE(TrackingManager::isTracking(PlayGame_, true, "ANDROID_PlayGame_1001"));
    EXPECT_FALSE(TrackingManager::isTracking(PlayGame_, true, "ANDROID_PlayGame_1001"));
    session->curGameId = 8802;
    EXPECT_TRUE(TrackingManager::isTracking(PlayGame_, true, "ANDROID_PlayGame_1001"));
    // The list holds the games in the order they asked, one entry for each.
    EXPECT_EQ(TrackingManager::listGameIDWithKey["ANDROID_PlayGame_1001"], (std::vector<int>{1001, 8802}));
    // A per-game event whose key was already recorded sends nothing and
    // leaves its switch on.
    EXPECT_TRUE(TrackingManager::isTracking(PlayGame_, true, "ANDROID_PlayGame_8802"));
    // The current game is 8802, so the event would be named ANDROID_PlayGame_8802, the key
    // recorded just above.
    TrackingManager::SendTracking(PlayGame_, "");
    // With false only the switch is read and nothing is recorded.
    EXPECT_TRUE(TrackingManager::isTracking(PlayGame_, false, ""));
    EXPECT_EQ(logEvents().size(), 1u);  // AppLauncher only
}

TEST_F(AnalyticsTest, TypeNamesFollowTheList) {
    EXPECT_EQ(TrackingManager::toStringTrackingType(AppLauncher), "AppLauncher");
    EXPECT_EQ(TrackingManager::toStringTrackingType(ClickSetting_Quit), "ClickSetting_Quit");
    // The text is not always the enumerator's own name, so a rename in the code need not change
    // what is reported.
    EXPECT_EQ(TrackingManager::toStringTrackingType(TRACKING_CLICK_PAYMENT_IAP), "ClickPaymentIAP");
    EXPECT_EQ(TrackingManager::toStringTrackingType(TRACKING_CLICK_PAYMENT_IAP_ITEM), "ClickPaymentIAPItem");
    EXPECT_EQ(TrackingManager::toStringTrackingType(IAP_Cancel), "IAP_Cancel");
    EXPECT_EQ(TrackingManager::toStringTrackingType(ClickCloseBannerOffer), "ClickCloseBannerOffer");
    // Pins the number, so that an entry added or removed earlier in the list, which could shift
    // the later ones, is noticed here.
    EXPECT_EQ(static_cast<int>(ClickCloseBannerOffer), 75);
    // A type added to the count without a text would give an empty name and fail with its number.
    for (int i = 0; i < TrackingManager::kTypeCount; ++i)
        EXPECT_FALSE(TrackingManager::toStringTrackingType(static_cast<TRACKING_TYPE>(i)).empty()) << i;
}

}  // namespace
}  // namespace telemetrytest
