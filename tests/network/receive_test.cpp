// Received packets without a server: game messages held, replayed, counted
// and routed by game id; join and leave answers; the login profile; bad
// input dropped. Game time moves only when the Director is stepped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ConfigLoader.h"
#include "core/CoreTestEnv.h"
#include "core/CredentialStore.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/LoginView.h"
#include "messages/HandleServicePacket.h"
#include "network/GamePacketHold.h"
#include "network/SocketReceive.h"
#include "platform/JsonUtil.h"
#include "platform/TrackingManager.h"
#include "protocol/Packets.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "ui/GameUIManager.h"
#include "ui/UiCallLog.h"

namespace fb = com_cubeia_firebase_io_protocol;

namespace {

// handled() finds game messages by this exact start of a log line. If the handler's wording
// changes, handled() turns empty, and the tests that expect nothing handled would still pass.
const char* kPrefix = "GameTransportPacket: ";

// Packet payload fields hold raw bytes. The text is copied as it stands, with no terminating zero
// added.
std::vector<unsigned char> bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

// Fixture that feeds packets to a SocketReceive and judges the outcome from the session, the UI
// manager, the driver's log and the commands sent out. The scene, ui and session pointers are
// borrowed; only env is owned. Nothing moves in time until a test calls advance(), so a message
// that was held stays held for as long as the test wants.
class ReceiveTest : public ::testing::Test {
protected:
    // The order matters: the environment comes first because the assets and the driver are reached
    // through it, and the text asset is written before loadLookupData() so that the lookup can
    // find it. The root node must be in the scene before a test adds a table to it.
    void SetUp() override {
        env = std::make_unique<CoreTestEnv>();
        // Short marker texts let a test tell which message was picked without depending on real
        // wording. A join refused with code -6, for example, must show "T-full".
        env->assets().write(res::CONFIG_TEXT_EN_JSON,
                            R"({"ConfigClient":{"err_table_another_table":"T-another","err_table_full":"T-full",)"
                            R"("err_table_vip":"T-vip","err_table_chip":"T-chip","err_table_when_join":"T-join",)"
                            R"("show_join_error":"T-show","poker_confirm":"OK"}})");
        ConfigLoader::getInstance()->loadLookupData();
        scene = env->driver().runEmptyScene();
        ui = GameUIManager::getInstance();
        ui->rootNode = engine::Node::create();
        scene->addChild(ui->rootNode, 10);
        session = GamePlayManager::getInstance();
        // One entry with no delay and no texts is the idle state, in which an arriving message is
        // handled at once. hold() also relies on this entry, since it writes to front().
        session->listDelayEvt.emplace_back(0.f);
        // This tick counts holds down and replays held messages. Its 0.1 s interval sets the
        // replay rate that the timing tests below calculate with.
        scene->schedule([s = session](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
        SocketReceive::installGamePacketHandler();
        session->user->username = "ann";
        UiCallLog::clear();
    }
    void TearDown() override {
        UiCallLog::clear();
        env.reset();
    }

    // Opens a plain GameView, not the screen of a particular game, so game dispatchers that need
    // their own screen still refuse it. An earlier table is not removed from the root node: a test
    // that opens several has to detach each one itself.
    GameView* openTable(int gameId, int state = 0) {
        session->curGameId = gameId;
        GameView* table = GameView::create();
        table->gameState = state;
        ui->rootNode->addChild(table);
        ui->gameView = table;
        return table;
    }
    // The player is seated but does not become the user's own seat. A test that needs that assigns
    // the returned pointer to myPlayer.
    Player* seat(GameView* table, const std::string& name) {
        Player* p = Player::create();
        p->name = name;
        table->addPlayer(p);
        return p;
    }
    // Takes the full path of a received packet, so the arrival rules decide whether the text is
    // handled now, held or dropped.
    void arrive(const std::string& text) {
        fb::GameTransportPacket packet;
        packet.gamedata = bytes(text);
        receiver.handlePacket(&packet);
    }
    // Changes only the delay of the front entry and keeps its texts. The queue must not be empty.
    void hold(float seconds) { session->listDelayEvt.front().timeDelay = seconds; }
    // Texts handled so far (at once or replayed), in order.
    std::vector<std::string> handled() const {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start of the line, so it is a prefix test.
        // What follows the prefix is the message text exactly as it arrived.
        for (const std::string& line : env->driver().logLines())
            if (line.rfind(kPrefix, 0) == 0) out.push_back(line.substr(std::string(kPrefix).size()));
        return out;
    }
    // An empty string means that no dialog is listed, so it can't be confused with one of the
    // marker texts.
    std::string lastDialog() const {
        return ui->listDialog.empty() ? std::string() : ui->listDialog.back()->getMessage();
    }

    std::unique_ptr<CoreTestEnv> env;
    engine::Scene* scene = nullptr;
    GameUIManager* ui = nullptr;
    GamePlayManager* session = nullptr;
    SocketReceive receiver;
};

// With no table open, a dispatcher refuses the message with a log line of its own, and that line
// shows where the message went. Game id 4242 covers the case where no dispatcher is found.
TEST_F(ReceiveTest, RoutesEveryGameIdToItsDispatcher) {
    const std::vector<std::pair<int, std::string>> routes = {
        {1001, "ERROR: GAME NULL IN PARSER VEVI2"},   {1004, "ERROR: GAME NULL IN PARSER VEVIPLUS"},
        {8802, "ERROR: GAME NULL IN PARSER POKDENG"}, {8808, "ERROR: GAME NULL IN PARSER XITO"},
        {8810, "ERROR: GAME NULL IN PARSER Boogyi"},  {8807, "ERROR: GAME NULL IN PARSER BOHN"},
        {8044, "ERROR: GAME NULL IN PARSER BINH"},    {8819, "ERROR: GAME NULL IN PARSER RUMMY"},
        {8818, "ERROR: GAME NULL IN PARSER Slot"},    {8803, "ERROR: GAME NULL IN PARSER BAU CUA"},
        {4242, "game message of game 4242 reaches no dispatcher"},
    };
    for (const auto& [gameId, line] : routes) {
        session->curGameId = gameId;
        // The log keeps growing through the test, so the check is for exactly one new line, not
        // for its mere presence.
        const size_t before = env->driver().logCount(line);
        arrive(R"({"evt":"bm","M":100})");
        EXPECT_EQ(env->driver().logCount(line), before + 1) << gameId;
    }
    // With a table open the dispatcher sees the message itself (a plain
    // table screen is not a Vevi2 one, so it goes no further).
    openTable(1001);
    // The loop has already logged this line once for game 1001, hence the fresh count before the
    // next message.
    const size_t refused = env->driver().logCount("ERROR: GAME NULL IN PARSER VEVI2");
    arrive(R"({"evt":"bm","M":100})");
    EXPECT_TRUE(env->driver().logContains("evt: bm"));
    EXPECT_EQ(env->driver().logCount("ERROR: GAME NULL IN PARSER VEVI2"), refused + 1);
}

TEST_F(ReceiveTest, HeldMessagesReplayOnePerTickInArrivalOrder) {
    openTable(8802);
    hold(4.5f);
    arrive(R"({"evt":"a"})");
    arrive(R"({"evt":"b"})");
    arrive(R"({"evt":"c"})");
    EXPECT_TRUE(handled().empty());
    ASSERT_EQ(session->listDelayEvt.size(), 1u);
    EXPECT_EQ(session->listDelayEvt.front().listEvt.size(), 3u);
    // Of the 4.5 s hold about 0.2 s is left after this step, so nothing may have been replayed
    // yet.
    env->driver().advance(4.3f);
    EXPECT_TRUE(handled().empty());
    env->driver().advance(0.3f);  // hold over; one replay per 0.1 s tick
    // At 4.6 s the hold is just over. How many ticks fall after its end depends on how they line
    // up, so the count is only bounded here; the exact order is checked after another 0.5 s.
    EXPECT_GE(handled().size(), 1u);
    EXPECT_LE(handled().size(), 3u);
    env->driver().advance(0.5f);
    EXPECT_EQ(handled(), (std::vector<std::string>{R"({"evt":"a"})", R"({"evt":"b"})", R"({"evt":"c"})"}));
    // Idle again: the next one goes at once.
    arrive(R"({"evt":"d"})");
    EXPECT_EQ(handled().back(), R"({"evt":"d"})");
}

// Past the held bound nothing is lost: the hold ends early, the oldest go at
// once, and the rest replay in arrival order.
TEST_F(ReceiveTest, HeldMessagesPastTheBoundEndTheHoldAndAreAllHandledInOrder) {
    openTable(8802);
    // The driver is not stepped while the messages arrive, so this hold can't run out by itself.
    // If it ends, the bound ended it.
    hold(50.f);
    // The first kMaxHeldTexts messages fill the queue, and each of the 44 after them pushes out
    // one old text. That makes m0 to m43 handled on arrival.
    const size_t count = GamePacketHold::kMaxHeldTexts + 44;
    std::vector<std::string> sent;
    for (size_t i = 0; i < count; ++i) {
        sent.push_back(R"({"evt":"m)" + std::to_string(i) + R"("})");
        arrive(sent.back());
        // Checked after each arrival, because room has to be made before the new text is added,
        // not some time later.
        ASSERT_LE(session->listDelayEvt.front().listEvt.size(), GamePacketHold::kMaxHeldTexts) << i;
    }
    EXPECT_EQ(handled(), std::vector<std::string>(sent.begin(), sent.begin() + 44));
    // The delay is already 0, yet later arrivals still joined the queue: while the front entry has
    // unplayed texts, a new message goes behind them. Without that rule the newest messages would
    // overtake the held ones.
    EXPECT_FLOAT_EQ(session->listDelayEvt.front().timeDelay, 0.f);
    EXPECT_TRUE(env->driver().logContains("the hold ends early and the oldest 1 are handled now"));
    // One text is replayed per 0.1 s tick, so a full queue needs kMaxHeldTexts ticks. The extra
    // second is slack for tick alignment.
    env->driver().advance(0.1f * static_cast<float>(GamePacketHold::kMaxHeldTexts) + 1.f);
    EXPECT_EQ(handled(), sent);
}

// A game without a table screen of its own: its dispatcher leaves the hold
// to the table (the dispatchers of the built tables release it when they drop
// a result that reaches another kind of screen).
TEST_F(ReceiveTest, FinishHoldsWhatFollowsAndCountsTheRound) {
    openTable(8818);
    arrive(R"({"evt":"finish"})");
    EXPECT_EQ(handled().size(), 1u);
    // The result itself puts a long delay on the front entry, so that the messages after it wait
    // until the table has shown it.
    EXPECT_GE(session->listDelayEvt.front().timeDelay, 100.f);
    EXPECT_EQ(session->countGamePlayed, 1);
    EXPECT_EQ(GameConfigManager::getInstance()->countGameNo, 1);
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // Rounds are counted in memory and in the store. The first key carries the user name given in
    // SetUp, the second the game id, so a change to either key format loses the stored counts.
    EXPECT_EQ(store->getIntegerForKey("ann_GAME_NO", 0), 1);
    EXPECT_EQ(store->getIntegerForKey("count_played_id_8818", 0), 1);
    arrive(R"({"evt":"stable"})");
    EXPECT_EQ(handled().size(), 1u);  // held behind the result
    EXPECT_EQ(session->listDelayEvt.front().listEvt.size(), 1u);
}

TEST_F(ReceiveTest, FinishOnAnEmptyQueueCreatesTheEntryFirst) {
    openTable(8818);
    // Taking front() of an empty vector is undefined, so the handler has to add an entry before it
    // can write the delay. The new entry then carries exactly 100 s.
    session->listDelayEvt.clear();
    SocketReceive::handleGameTransportPacketWithStr(R"({"evt":"finish"})");
    ASSERT_EQ(session->listDelayEvt.size(), 1u);
    EXPECT_FLOAT_EQ(session->listDelayEvt.front().timeDelay, 100.f);
}

namespace {

// Chat bubbles on the table showing the text.
size_t bubbles(GameView* table, const std::string& text) {
    // Looks two levels down: children of the table named "ChatBubble", then their direct Label
    // children. The text must match whole, and labels are counted, so a bubble drawn twice gives
    // 2.
    size_t count = 0;
    for (engine::Node* child : table->getChildren()) {
        if (child->getName() != "ChatBubble") continue;
        for (engine::Node* part : child->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(part); label != nullptr && label->getString() == text)
                ++count;
    }
    return count;
}

}  // namespace

TEST_F(ReceiveTest, ChatFromASeatedPlayerPassesTheHold) {
    GameView* table = openTable(1001);
    seat(table, "bob");
    // Time stands still for the whole test, so the hold never ends, and a growing handled() means
    // that a message went past it.
    hold(4.5f);
    arrive(R"({"evt":"chattable","Name":"bob","NName":"","Data":"hi"})");
    EXPECT_EQ(handled().size(), 1u);
    // Between two spectators: shown at once, then held like any other.
    arrive(R"({"evt":"chattable","Name":"x","NName":7,"Data":"yo"})");
    // The count stays at 1 because neither "x" nor 7 is seated at this point. The numeric NName
    // must not break the lookup either.
    EXPECT_EQ(handled().size(), 1u);
    // Each shows its bubble once, at its arrival.
    EXPECT_EQ(bubbles(table, "hi"), 1u);
    EXPECT_EQ(bubbles(table, "yo"), 1u);
    // A seated target given as a number counts too; bare names are repaired.
    seat(table, "7");
    arrive(R"({"evt":"chattable","Name":x, "NName":7,"Data":"z"})");
    EXPECT_EQ(handled().size(), 2u);
}

// A leave notice counts as ours when its Name is the user's name or the table id as text. "ann"
// sets 7 and "55" sets 9, while "someone" leaves the 9 alone. All three messages are still held at
// the end, so the reason can't have come from a replay.
TEST_F(ReceiveTest, LeaveReasonIsTakenAtArrivalEvenWhenHeld) {
    GameView* table = openTable(8802);
    table->tableId = 55;
    hold(4.5f);
    arrive(R"({"evt":"ltable","Name":"ann","errorCode":7})");
    EXPECT_EQ(session->leaveReason, 7);
    arrive(R"({"evt":"ltable","Name":"55","errorCode":9})");
    EXPECT_EQ(session->leaveReason, 9);
    arrive(R"({"evt":"ltable","Name":"someone","errorCode":3})");
    EXPECT_EQ(session->leaveReason, 9);
    EXPECT_TRUE(handled().empty());
}

TEST_F(ReceiveTest, HeldWithoutATableIsDropped) {
    hold(3.f);
    arrive(R"({"evt":"a"})");
    // Steps past the 3 s hold to show that the message was discarded, not merely postponed.
    env->driver().advance(4.f);
    EXPECT_TRUE(handled().empty());
    EXPECT_TRUE(env->driver().logContains("game message dropped: held with no table open"));
}

TEST_F(ReceiveTest, RoundsCountedByGame) {
    // In each row, state becomes the table's gameState and mySeat puts "ann" in the user's own
    // seat. The fields before and expected are countGamePlayed ahead of and after the message.
    struct Case {
        const char* what;
        int gameId;
        int state;
        bool mySeat;
        int before;
        int vip;
        const char* message;
        int expected;
    };
    // What counts as a played round differs by game. For Bohn the result is a JSON list inside a
    // string: M of 100 for "ann" counts, M of 0 does not. For game 8808 with one round already
    // counted, VIP 1 goes from 1 to 2, while VIP 0 jumps to -100.
    const Case cases[] = {
        {"Pokdeng watching", 8802, 2, false, 0, 1, R"({"evt":"finish"})", 0},
        {"Binh playing", 8044, 1, false, 0, 1, R"({"evt":"finish"})", 1},
        {"Vevi2 named", 1001, 0, false, 0, 1, R"({"evt":"finish","declarePlayerTransferList":[{"userName":"x"},{"userName":"ann"}]})", 1},
        {"Vevi2 not named", 1001, 0, false, 0, 1, R"({"evt":"finish","declarePlayerTransferList":[{"userName":"x"}]})", 0},
        {"Bohn won", 8807, 0, true, 0, 1, R"({"evt":"finish","data":"[{\"N\":\"ann\",\"M\":100},{\"N\":\"x\",\"M\":5}]"})", 1},
        {"Bohn zero", 8807, 0, true, 0, 1, R"({"evt":"finish","data":"[{\"N\":\"ann\",\"M\":0}]"})", 0},
        {"Bau Cua data not a list", 8803, 0, true, 0, 1, R"({"evt":"finish","data":"{\"N\":\"ann\"}"})", 0},
        {"Boogyi no seat", 8810, 2, false, 0, 1, R"({"evt":"finish","data":"[{\"N\":\"ann\",\"M\":9}]"})", 0},
        {"Show second round, VIP 0", 8808, 0, false, 1, 0, R"({"evt":"finish","declarePacketsTrans":[{"userName":"ann"}]})", -100},
        {"Show second round, VIP 1", 8808, 0, false, 1, 1, R"({"evt":"finish","declarePacketsTrans":[{"userName":"ann"}]})", 2},
        // The machine counts a spin when it takes its result, not the routing.
        {"slot answer", 8818, 0, false, 0, 1, R"({"evt":"slotViews"})", 0},
    };
    for (const Case& c : cases) {
        GameView* table = openTable(c.gameId, c.state);
        if (c.mySeat) table->myPlayer = seat(table, "ann");
        session->countGamePlayed = c.before;
        session->user->vip = c.vip;
        // A finish leaves a long delay behind, so each row starts from a single idle entry.
        session->listDelayEvt.assign(1, DELAYEVT(0.f));
        SocketReceive::handleGameTransportPacketWithStr(c.message);
        EXPECT_EQ(session->countGamePlayed, c.expected) << c.what;
        // openTable() adds a new table on each pass. The old one is detached and the UI pointer
        // cleared so that no row sees the table of the row before.
        table->removeFromParent();
        ui->gameView = nullptr;
    }
}

TEST_F(ReceiveTest, BadGameMessagesChangeNothing) {
    openTable(8802);
    const std::vector<std::string> bad = {
        "", "{", R"({"evt":)", R"({"evt":12})", R"([1,2])", R"({"M":1})", R"("finish")",
        R"({"evt":"finish","declarePacketsTrans":"x"})" /* valid: counted below, not bad */,
    };
    // The bound i + 1 < size leaves out the last text, which is valid and is sent separately
    // below.
    for (size_t i = 0; i + 1 < bad.size(); ++i) arrive(bad[i]);
    EXPECT_EQ(session->countGamePlayed, 0);
    EXPECT_EQ(GameConfigManager::getInstance()->countGameNo, 0);
    // The open table is a plain one, so a message that got as far as the dispatcher would have
    // logged this error. Its absence shows that bad input stops earlier.
    EXPECT_FALSE(env->driver().logContains("ERROR: GAME NULL"));
    EXPECT_GE(env->driver().logCount("game message dropped: not a JSON object with a text \"evt\""), 6u);
    session->curGameId = 8808;
    session->user->vip = 1;
    // The finish is still routed and raises countGameNo to 1. Only the search for the user in
    // declarePacketsTrans finds nothing, because a string stands where a list is expected.
    arrive(bad.back());  // a wrong-typed list counts nothing extra
    EXPECT_EQ(session->countGamePlayed, 0);
    EXPECT_EQ(GameConfigManager::getInstance()->countGameNo, 1);
}

TEST_F(ReceiveTest, FirstPacketAfterALongBackgroundResetsTheQueue) {
    // Two delayed entries, one with an unplayed text, stand for a queue gone stale in the
    // background. The whole queue must be replaced by one idle entry, and "x" is discarded, not
    // replayed.
    session->listDelayEvt.assign(2, DELAYEVT(50.f));
    session->listDelayEvt[1].listEvt = {"x"};
    GameConfigManager::getInstance()->isReconnectAfterBg = true;
    // A ping carries no game message, which shows that the reset hangs on the arrival of a packet
    // and not on its kind. The flag is cleared as well, so the next packet does not wipe the queue
    // again.
    fb::PingPacket ping(1);
    receiver.handlePacket(&ping);
    ASSERT_EQ(session->listDelayEvt.size(), 1u);
    EXPECT_TRUE(session->listDelayEvt.front().listEvt.empty());
    EXPECT_FLOAT_EQ(session->listDelayEvt.front().timeDelay, 0.f);
    EXPECT_FALSE(GameConfigManager::getInstance()->isReconnectAfterBg);
    EXPECT_TRUE(env->driver().logContains("qua thoi gian cho phep"));
}

TEST_F(ReceiveTest, JoinAnswersByCode) {
    // Join answers are ignored until the profile has been taken, so the test has to set this flag
    // itself.
    session->isLogin = true;
    // Codes -5 to -8 have texts of their own; 0 and -1 both fall back to the general join error.
    // Status 1 makes the answer a refusal even when the code is 0.
    const std::vector<std::pair<int, std::string>> codes = {
        {-5, "T-another"}, {-6, "T-full"}, {-7, "T-vip"}, {-8, "T-chip"}, {0, "T-join"}, {-1, "T-join"}};
    for (const auto& [code, text] : codes) {
        fb::JoinResponsePacket join;
        join.tableid = 9;
        join.status = 1;
        join.code = code;
        receiver.handlePacket(&join);
        EXPECT_EQ(lastDialog(), text) << code;
        EXPECT_EQ(ui->gameView, nullptr);
    }
    // A refusal after a table-creation click reports the failure, once per kind.
    TrackingManager::resetForTests();
    TrackingManager::SendTracking(ClickCreateTable, "");
    // The click reports an event too. Clearing the commands leaves only what the refusal sends.
    env->clearCommands();
    fb::JoinResponsePacket refused;
    refused.status = 1;
    receiver.handlePacket(&refused);
    size_t failures = 0;
    // This is a substring match, so the plain event name and the one with a suffix after an
    // underscore both count.
    for (const std::string& command : env->commands())
        failures += command.find("ANDROID_CreateTableFail") != std::string::npos ? 1 : 0;
    EXPECT_EQ(failures, 2u);  // CreateTableFail and CreateTableFail_
    session->curGameId = 8802;  // a game with a table screen
    fb::JoinResponsePacket ok;
    ok.tableid = 77;
    ok.status = 0;
    receiver.handlePacket(&ok);
    EXPECT_NE(ui->gameView, nullptr);
    EXPECT_EQ(session->tableId, 77);
    // A second answer while the table is open is dropped.
    ok.tableid = 78;
    receiver.handlePacket(&ok);
    EXPECT_EQ(session->tableId, 77);
}

// isLogin is not set here, unlike in JoinAnswersByCode. An answer that would otherwise open the
// table must leave both the view and the session's table id untouched.
TEST_F(ReceiveTest, JoinBeforeTheProfileIsDropped) {
    fb::JoinResponsePacket ok;
    ok.tableid = 77;
    receiver.handlePacket(&ok);
    EXPECT_EQ(ui->gameView, nullptr);
    EXPECT_EQ(session->tableId, 0);
}

TEST_F(ReceiveTest, LeaveAnswers) {
    session->curGameId = 8802;
    session->curStake = 5000;
    session->leaveReason = 2;
    fb::LeaveResponsePacket refused;
    refused.tableid = 9;
    refused.status = 1;
    receiver.handlePacket(&refused);
    // A refused leave must record nothing, or a later close would report a departure that did not
    // happen.
    EXPECT_TRUE(ui->leavePacketJson.empty());

    fb::LeaveResponsePacket left;
    left.tableid = 9;
    receiver.handlePacket(&left);  // no table open: stored all the same
    // Only tableid comes from the packet. The game id, stake and reason are taken from the session
    // as they stand when the answer arrives.
    EXPECT_EQ(ui->leavePacketJson, R"({"tableid":9,"curGameID":8802,"stake":5000,"reason":2})");

    openTable(8802);
    session->isEnoughAg = false;
    session->user->ag = 100;  // not out of money: the home screen's check leaves the flag
    // The same answer with a table open also closes it, shows the game list and sets isEnoughAg
    // back to true.
    receiver.handlePacket(&left);
    EXPECT_EQ(ui->gameView, nullptr);
    EXPECT_NE(ui->gameListView, nullptr);
    EXPECT_TRUE(session->isEnoughAg);
    EXPECT_TRUE(ui->leavePacketJson.empty());  // handed to telemetry as the table closed
}

// Unreadable service data is logged and goes no further, while a readable message with an unknown
// evt runs through to "Done". A snapshot parameter's value arrives as bytes and is logged as text.
TEST_F(ReceiveTest, ServiceAndSnapshotPackets) {
    fb::ServiceTransportPacket bad;
    bad.servicedata = bytes("{not json");
    receiver.handlePacket(&bad);
    EXPECT_TRUE(env->driver().logContains("Error parse handleServiceTransportPacket"));
    fb::ServiceTransportPacket unknown;
    unknown.servicedata = bytes(R"({"evt":"no-such-evt","idevt":999})");
    receiver.handlePacket(&unknown);
    EXPECT_TRUE(env->driver().logContains("Done"));

    fb::TableSnapshotListPacket list;
    fb::TableSnapshotPacket snapshot;
    fb::Param param;
    param.key = "stake";
    param.type = 1;
    param.value = bytes("500");
    snapshot.params.push_back(param);
    list.snapshots.push_back(snapshot);
    receiver.handlePacket(&list);
    EXPECT_TRUE(env->driver().logContains("=====>handleTableSnapshotPacket key: stake   type: 1  500"));
}

// --- the login profile ---

namespace {

// Builds the outer message as the handler expects it, with the profile as JSON text inside a
// string and not as a nested object. The evt and profile strings are copied into the document's
// allocator; the auth literal is only referenced, which is fine because it outlives the document.
void applyLogin(const std::string& profileJson, const std::string& evt = "0") {
    rapidjson::Document doc(rapidjson::kObjectType);
    auto& a = doc.GetAllocator();
    doc.AddMember("evt", rapidjson::Value(evt.c_str(), a), a);
    doc.AddMember("auth", "tok-secret", a);
    doc.AddMember("data", rapidjson::Value(profileJson.c_str(), a), a);
    HandleServicePacket::handleDataLogin(doc);
}

}  // namespace

TEST_F(ReceiveTest, LoginProfileFillsTheRecords) {
    applyLogin(R"({"VIP":1,"NM":305,"AG":5000000000,"chipbank":7,"levelExp":250,"maxLevelExp":1000,)"
               R"("LQ":12,"Username":"ann","vippoint":3,"PD":9000000000,"gameid":8802,"Mobile":"0123",)"
               R"("LQ0":1.5,"Group":4,"markLevel":6,"ListDP":"1_500;;2_700"})");
    const User* u = session->user;
    EXPECT_TRUE(session->isLogin);
    EXPECT_EQ(u->auth, "tok-secret");
    EXPECT_EQ(u->vip, 1);
    // NM packs two mail counts: 305 gives 305 / 100 = 3 for gold and the remainder 5 for system.
    // With 99 the split is 0 and 99.
    EXPECT_EQ(u->countMailGold, 3);
    EXPECT_EQ(u->countMailSystem, 5);
    // This amount does not fit in 32 bits, so a narrowing anywhere on the way would show here.
    EXPECT_EQ(u->ag, 5000000000LL);
    EXPECT_EQ(u->pd, 9000000000LL);
    // 250 * 100 / 1000 = 25. The result is cut, not rounded: 999 of 1000 gives 99 further down.
    EXPECT_EQ(u->levelPercent, 25);
    EXPECT_EQ(u->lq, 12);
    EXPECT_EQ(u->lqInt, 12);
    // The list is split at both "_" and ";", and empty pieces stay. The double ";;" therefore
    // leaves an empty string in the middle, which keeps the later positions in place.
    EXPECT_EQ(u->listDP, (std::vector<std::string>{"1", "500", "", "2", "700"}));
    GameConfigManager* config = GameConfigManager::getInstance();
    EXPECT_EQ(config->phoneNumber, "0123");
    EXPECT_FLOAT_EQ(config->lq0, 1.5f);
    EXPECT_EQ(config->markLevel_0, 6);
    // The login token is stored on the user but must not turn up in the log.
    EXPECT_FALSE(env->driver().logContains("tok-secret"));

    // Missing keys read as 0; markLevel without a value keeps the old one.
    applyLogin(R"({"NM":99,"levelExp":999,"maxLevelExp":1000,"AG":"lots","markLevel":null})");
    EXPECT_EQ(u->countMailGold, 0);
    EXPECT_EQ(u->countMailSystem, 99);
    EXPECT_EQ(u->levelPercent, 99);
    // A text where a number is expected reads as 0, and so does a key that is absent.
    EXPECT_EQ(u->ag, 0);
    EXPECT_EQ(u->vip, 0);
    EXPECT_TRUE(u->listDP.empty());
    EXPECT_EQ(config->markLevel_0, 6);

    applyLogin(R"({"levelExp":5,"maxLevelExp":0})");
    // A maximum of 0 must give 0 percent and not divide by zero.
    EXPECT_EQ(u->levelPercent, 0);
}

TEST_F(ReceiveTest, LoginProfileRefusedWhole) {
    // Gives the records known values first. Later rows with a readable VIP carry 3, so a profile
    // applied in part before its bad key was met would change these values.
    applyLogin(R"({"VIP":2,"AG":10})");
    // 4294967296 is 2^32, one more than an unsigned 32-bit value can hold. 18446744073709551615 is
    // 2^64 - 1, beyond the range of a signed 64-bit value.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"0", R"({"VIP":3,"AG":99,"NM":4294967296})"},        // 32-bit key too wide
        {"0", R"({"VIP":3,"AG":18446744073709551615})"},       // 64-bit key too wide
        {"0", "[1,2]"},                                        // not an object
        {"0", "{trunc"},                                       // not JSON
        {"1", R"({"VIP":3,"AG":99})"},                         // not a login answer
    };
    for (const auto& [evt, profile] : refused) {
        applyLogin(profile, evt);
        EXPECT_EQ(session->user->vip, 2) << profile;
        EXPECT_EQ(session->user->ag, 10) << profile;
    }
}

TEST_F(ReceiveTest, GuestLoginStoresItsCredentialsProtected) {
    // The credentials come from the session, not from the profile, and have to be in place before
    // the login answer is applied.
    session->isPlayNow = true;
    session->userName = "Te.1_dev";
    session->password = "guest-secret";
    applyLogin(R"({"VIP":1})");
    EXPECT_EQ(CredentialStore::getCredential("USER_PLAY_NOW_RODUDOR"), "Te.1_dev");
    EXPECT_EQ(CredentialStore::getCredential("PASS_PLAY_NOW_RODUDOR"), "guest-secret");
    // Reads the same key around CredentialStore to see what was really written. The password must
    // come back through the store but not appear in plain text in the raw value.
    const std::string raw = engine::KeyValueStore::getInstance()->getStringForKey("PASS_PLAY_NOW_RODUDOR", "");
    EXPECT_EQ(raw.find("guest-secret"), std::string::npos);
}

// --- analytics of the first login of a process ---

namespace {

// The analytics events handed to the Java side, without "ANDROID_".
std::vector<std::string> analyticsIn(const std::vector<std::string>& commands) {
    std::vector<std::string> events;
    for (const std::string& command : commands) {
        const size_t at = command.find("\"ANDROID_");
        if (at == std::string::npos) continue;
        // The opening quote and "ANDROID_" make up 9 characters, so the name starts at at + 9 and
        // runs to the next quote. With the quote at 0, "ANDROID_LoginFail" closes at 18 and gives
        // the 9 letters of LoginFail. Only the first event of a command is taken.
        const size_t end = command.find('"', at + 9);
        events.push_back(command.substr(at + 9, end - at - 9));
    }
    return events;
}

}  // namespace

TEST_F(ReceiveTest, FirstLoginOfAFreshProcessReportsItsOwnKind) {
    auto analytics = [this] { return analyticsIn(env->commands()); };
    // Events in sent must appear and those in notSent must not; others are tolerated. The before
    // list holds clicks made earlier in the same run, which change how the login answer is
    // reported.
    struct Case {
        const char* name;
        bool playNow;
        bool facebook;
        bool success;
        std::vector<TRACKING_TYPE> before;  // events reported earlier in the run
        std::vector<std::string> sent;
        std::vector<std::string> notSent;
    };
    // These events answer a play-now or table-creation click. Without such a click in the run, a
    // login must not send them. The 1001 suffix matches the game id set in the loop.
    const std::vector<std::string> clicksAnswered = {"ClickPlayNowSuccess", "ClickPlayNowSuccess_1001",
                                                     "CreateTableSuccess", "CreateTableSuccess_1001"};
    // Takes its first list by value, so clicksAnswered stays unchanged and can be shared between
    // rows.
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Case> cases = {
        {"account", false, false, true, {}, {"LoginSuccess"}, with({"RegisterSuccess"}, clicksAnswered)},
        {"account refused", false, false, false, {}, {"LoginFail"}, with({"RegisterFail"}, clicksAnswered)},
        {"guest", true, false, true, {}, {"LoginPlayNowSuccess"}, clicksAnswered},
        {"guest refused", true, false, false, {}, {"LoginPlayNowFail"}, clicksAnswered},
        {"Facebook", false, true, true, {}, {"FacebookSuccess"}, clicksAnswered},
        {"Facebook refused", false, true, false, {}, {"FacebookFail"}, clicksAnswered},
        // What an earlier click in the same run still changes.
        {"account after a registration", false, false, true, {RegisterClick}, {"RegisterSuccess"}, {"LoginSuccess"}},
        {"account refused after a registration", false, false, false, {RegisterClick}, {"RegisterFail"},
         {"LoginFail"}},
        {"after a play-now click", false, false, true, {ClickPlayNow},
         {"ClickPlayNowSuccess", "ClickPlayNowSuccess_1001", "LoginSuccess"}, {"CreateTableSuccess"}},
        {"after a table-creation click", false, false, true, {ClickCreateTable},
         {"CreateTableSuccess", "CreateTableSuccess_1001", "LoginSuccess"}, {"ClickPlayNowSuccess"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackingManager::resetForTests();  // a new process: nothing reported yet
        for (TRACKING_TYPE type : c.before) TrackingManager::SendTracking(type, "");
        // Drops what the earlier clicks reported, so the lists below are compared only with what
        // the login answer sends.
        env->clearCommands();
        session->curGameId = 1001;
        session->isPlayNow = c.playNow;
        session->isLoginFacebook = c.facebook;
        session->userName = "ann";
        // The view is created again only when it is gone, since an earlier row's login may have
        // closed it.
        if (ui->loginView == nullptr) {
            ui->loginView = LoginView::create();
            ui->rootNode->addChild(ui->loginView);
        }

        fb::LoginResponsePacket answer;
        answer.pid = c.success ? 42 : 0;
        answer.status = c.success ? 0 : 1;
        answer.code = c.success ? 0 : -1;
        answer.message = c.success ? "" : "refused";
        // Only an accepted answer carries data, with the profile again as an escaped string. A
        // refused one has to be reported from its status and the session's login flags alone.
        if (c.success) answer.data = bytes(R"({"evt":"0","auth":"t","data":"{\"VIP\":1,\"Username\":\"ann\"}"})");
        receiver.handlePacket(&answer);

        const std::vector<std::string> events = analytics();
        for (const std::string& event : c.sent) EXPECT_THAT(events, ::testing::Contains(event));
        for (const std::string& event : c.notSent) EXPECT_THAT(events, ::testing::Not(::testing::Contains(event)));
    }

    // The profile alone, as the first thing of a run, is a login too.
    TrackingManager::resetForTests();
    env->clearCommands();
    session->isPlayNow = false;
    session->isLoginFacebook = false;
    applyLogin(R"({"VIP":1})");
    // ElementsAre demands exactly this one event, so a second report or a stray click answer would
    // fail, unlike with the Contains checks above.
    EXPECT_THAT(analytics(), ::testing::ElementsAre("LoginSuccess"));
}
