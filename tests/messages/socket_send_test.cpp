// Requests on the wire, read back by the fake server's own codec: the worked
// frames, every builder's packet class and exact JSON text, the builders'
// side effects, and secrets kept out of the log while the server gets them.

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "FileFault.h"
#include "TempDir.h"
#include "core/CredentialStore.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "engine/assets/FileUtils.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Driver.h"
#include "fakeserver/FakeGameServer.h"
#include "messages/SocketSend.h"
#include "network/DefaultSocket.h"
#include "network/Socket.h"
#include "platform/JsonUtil.h"
#include "platform/ZRPSocketIO.h"
#include "table/Card.h"
#include "ui/GameUIManager.h"

using fakeserver::Bytes;
using fakeserver::FakeGameServer;
using fakeserver::Fields;
using fakeserver::Frame;

namespace {

// The packet class decides the envelope around the JSON. readRequest picks the field order by it,
// and each row of the builder table names the class it expects.
constexpr int kService = 101;
constexpr int kGame = 100;
// Must fit in one byte, because the worked game frame writes the table id as three zero bytes
// followed by this value.
constexpr int32_t kTable = 77;
// Wider than 32 bits, so the two ways the id travels can be told apart: JSON members such as the
// Id of sendDTConfirm carry 4294967338 whole, while the envelope keeps the low half, 42.
constexpr int64_t kPlayerId = (int64_t{1} << 32) + 42;  // travels as 42 in the game envelope
// This name is 39 characters long, the number that the worked service frame holds in the two
// length bytes before it. Another name changes that length and the frame's total too.
const char* const kContract = "com.corvix.services.api.ServiceContract";

// Joins the parts in order and adds nothing between them, so an expected frame can be listed field
// by field. Length prefixes must be given as parts of their own.
Bytes bytesOf(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Copies the bytes alone, with no terminator and no length in front.
Bytes ascii(const std::string& s) { return Bytes(s.begin(), s.end()); }

// One request as the server read it.
struct Sent {
    // Stays -1 when no frame arrives, which matches neither kService nor kGame, so the class check
    // fails as well as the envelope check.
    int classId = -1;
    std::string json;
    std::string envelopeFault;  // empty when the envelope holds its fixed values
};

// Takes one frame from the server and unpacks it by its class. Faults come back as text instead of
// failing here, so the caller can report them beside the name of the call that sent the packet.
Sent readRequest(FakeGameServer& server) {
    Sent sent;
    Frame frame;
    if (!server.expectFrame(frame)) {
        sent.envelopeFault = "no frame: " + server.failure();
        return sent;
    }
    sent.classId = frame.classId;
    Fields fields(frame.body);
    // Starts at -1 while the wire must hold 0, so a field that was never read cannot pass for a
    // good one.
    int32_t last = -1;
    if (frame.classId == kService) {
        int32_t pid = 0, seq = 0;
        int8_t idtype = 0;
        std::string service;
        // The reads run in wire order and && stops at the first that fails, so reordering them
        // would misread the fields that follow. Asking for nothing left over also refuses a frame
        // with extra bytes at its end.
        const bool ok = fields.i32(pid) && fields.i32(seq) && fields.str(service) && fields.i8(idtype) &&
                        fields.bytes(sent.json) && fields.i32(last) && fields.left() == 0;
        // The pid of this envelope is the fixed 11111, not the player's id, and seq is expected to
        // be 1 on each service packet rather than to count up.
        if (!ok || pid != 11111 || seq != 1 || service != kContract || idtype != 1 || last != 0)
            sent.envelopeFault = "service envelope";
    } else if (frame.classId == kGame) {
        int32_t tableid = 0, pid = 0;
        const bool ok = fields.i32(tableid) && fields.i32(pid) && fields.bytes(sent.json) && fields.i32(last) &&
                        fields.left() == 0;
        // The table id and the player id come from the session values that SetUp stores. The id
        // has lost its upper half here: 2^32 + 42 arrives as 42.
        if (!ok || tableid != kTable || pid != 42 || last != 0) sent.envelopeFault = "game envelope";
    } else {
        // Other classes are only named, not unpacked. The join-table packet, class 30, would end
        // here, so its bytes are compared whole in the worked-frames test.
        sent.envelopeFault = "class " + std::to_string(frame.classId);
    }
    return sent;
}

// The socket, session, stores and log are singletons that outlive a test, so the fixture brings
// them back to a known state: disconnected, an empty queue, a fixed player at a fixed table and a
// cleared log.
class SocketSendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Never deleted, so the folder object lasts as long as the process and the stores can go
        // on using its path after the last test. The path is set before the stores are reset, so
        // they start afresh from this folder.
        static testsupport::TempDir* writable = new testsupport::TempDir();
        engine::FileUtils::getInstance()->setWritablePath(writable->path());
        engine::KeyValueStore::resetForTests();
        CredentialStore::resetForTests();
    }

    // The order matters: the driver exists before the socket schedules its dispatch, and the
    // session is reset before its values are filled in, or the reset would wipe them.
    void SetUp() override {
        driver = std::make_unique<engine::testing::Driver>();
        socket = Socket::getInstance();
        socket->scheduleDispatch();
        // The socket may still hold a connection or queued requests from an earlier test.
        disconnect();
        GameUIManager::getInstance()->resetForTests();
        GamePlayManager* session = GamePlayManager::getInstance();
        session->resetForTests();
        // These values show up in the expected packets: tableId and pid in the game envelope,
        // username with vip 7 as the tag Tiger#07, and od as the day 3 of sendPromotionDay.
        session->tableId = kTable;
        session->curGameId = 1001;
        session->user->pid = kPlayerId;
        session->user->username = "Tiger";
        session->user->vip = 7;
        session->user->od = 3;
        // Comes last, so lines logged during the set-up cannot satisfy a test's search of the log.
        engine::LogSink::getInstance().clear();
    }

    // The driver goes last, after the socket and the session have been put back, the reverse of
    // its place in SetUp.
    void TearDown() override {
        disconnect();
        GamePlayManager::getInstance()->resetForTests();
        driver.reset();
    }

    // Closes the connection and then empties the queue, so a request left waiting by one test
    // cannot go out on the next test's connection.
    void disconnect() {
        socket->commonSocket->closeSocket();
        socket->emptyRequestQueue();
    }

    // The client connects before the server accepts, which works within one thread because the
    // system completes the connection for a listening port. The ASSERT macros require a function
    // returning void, and they leave only this helper, not the test that called it.
    void connectTo(FakeGameServer& server) {
        socket->connect("127.0.0.1", server.port());
        ASSERT_TRUE(socket->isConnected);
        ASSERT_TRUE(server.accept()) << server.failure();
    }

    std::unique_ptr<engine::testing::Driver> driver;
    // Points at the singleton; the fixture does not own it.
    Socket* socket = nullptr;
};

TEST_F(SocketSendTest, TheWorkedFramesGoOutByteForByte) {
    FakeGameServer server;
    connectTo(server);

    SocketSend::sendUAG();
    Frame frame;
    ASSERT_TRUE(server.expectFrame(frame)) << server.failure();
    // The leading length counts itself and the class byte: 5 + 4 (pid) + 4 (seq) + 2 + 39 (name) +
    // 1 (idtype) + 4 + 13 (JSON) + 4 = 76.
    EXPECT_EQ(frame.bytes, bytesOf({{0, 0, 0, 76, 101},
                                    {0x00, 0x00, 0x2B, 0x67},  // pid 11111
                                    {0, 0, 0, 1},              // seq
                                    {0, 39},
                                    ascii(kContract),
                                    {1},  // idtype
                                    {0, 0, 0, 13},
                                    ascii(R"({"evt":"uag"})"),
                                    {0, 0, 0, 0}}));

    SocketSend::sendRaise(5000);
    ASSERT_TRUE(server.expectFrame(frame)) << server.failure();
    // The first 42 is the frame's length, 5 + 4 + 4 + 4 + 21 + 4, and only by chance equals the
    // player id further on. A change to kPlayerId must touch the second one alone.
    EXPECT_EQ(frame.bytes, bytesOf({{0, 0, 0, 42, 100},
                                    {0, 0, 0, kTable},
                                    {0, 0, 0, 42},  // the low 32 bits of the player id
                                    {0, 0, 0, 21},
                                    ascii(R"({"M":5000,"evt":"bm"})"),
                                    {0, 0, 0, 0}}));

    SocketSend::sendJoinTable(1234);
    ASSERT_TRUE(server.expectFrame(frame)) << server.failure();
    // Neither envelope is used here: the 14 bytes are the length, class 30, the table id (1234 is
    // 0x04D2, high byte first), one byte 0xFF and four zero bytes.
    EXPECT_EQ(frame.bytes, (Bytes{0, 0, 0, 14, 30, 0, 0, 0x04, 0xD2, 0xFF, 0, 0, 0, 0}));
    EXPECT_TRUE(engine::LogSink::getInstance().contains("login table ID 1234 \n"));
}

TEST_F(SocketSendTest, EveryBuilderSendsItsPacketClassAndExactText) {
    // Not passed to any call below. sendRegPlayNow reads it from the store, and its row expects it
    // as oldpass.
    CredentialStore::setCredential("PASS_PLAY_NOW_RODUDOR", "guest-pw");
    const std::string rodudor = "\xe1\x80\x99\xe1\x80\x84\xe1\x80\xba\xe1\x80\xb9";
    // The Binh builders take Card pointers while the packet carries codes, so these rows check the
    // way from code to Card and back.
    auto cards = [](std::vector<int> codes) {
        std::vector<Card*> list;
        for (int code : codes) list.push_back(Card::createWithCode(code));
        return list;
    };
    // Thirteen codes out of numeric order, so a builder that sorted the hand before sending would
    // fail its row.
    const std::vector<int> hand = {1, 14, 27, 40, 2, 15, 28, 41, 3, 16, 29, 42, 4};

    // The call is kept as a function and not run while the table is built, because it has to
    // happen after the connection is up and one packet at a time.
    struct Row {
        const char* call;
        std::function<void()> send;
        int classId;
        std::string json;
    };
    // Lambdas that use rodudor, cards or hand capture them by reference, so those locals must stay
    // declared before this table. Amounts and ids such as 10000000000 and 5000000001 do not fit in
    // 32 bits, so a builder that narrowed them would fail.
    const std::vector<Row> rows = {
        // games, tables and the table lobby
        {"sendSelectGame", [] { SocketSend::sendSelectGame(8802); }, kService, R"({"evt":"selectG2","gameid":8802})"},
        {"sendPlayNow", [] { SocketSend::sendPlayNow(1001); }, kService, R"({"gameid":1001,"evt":"searchT"})"},
        {"sendPlayBet", [] { SocketSend::sendPlayBet(5000, 0); }, kService, R"({"evt":"playnow","D":0,"M":5000,"S":0})"},
        {"sendCreateTable", [] { SocketSend::sendCreateTable(10000000000LL); }, kService,
         R"({"idevt":1,"M":10000000000})"},
        {"sendChangeTable", [] { SocketSend::sendChangeTable(5000, 12); }, kService,
         R"({"idevt":2,"M":5000,"idtable":12})"},
        {"sendPCTable", [] { SocketSend::sendPCTable(); }, kService, R"({"evt":"pctable"})"},
        {"sendLogout", [] { SocketSend::sendLogout(); }, kService, R"({"evt":"logout"})"},
        {"sendBackGame", [] { SocketSend::sendBackGame(); }, kGame, R"({"evt":"autoExit"})"},
        {"sendReadyGame", [] { SocketSend::sendReadyGame(); }, kGame, R"({"evt":"rtable"})"},
        {"sendStartGame", [] { SocketSend::sendStartGame(); }, kGame, R"({"evt":"sgame"})"},
        {"sendChat", [] { SocketSend::sendChat("Tiger", "hello"); }, kGame,
         R"({"evt":"chattable","Name":"Tiger","NName":"","Data":"hello","T":""})"},
        {"sendChat in Rodudor", [&] { SocketSend::sendChat("Tiger", rodudor.c_str()); }, kGame,
         R"({"evt":"chattable","Name":"Tiger","NName":"","Data":")" + rodudor + R"(","T":""})"},
        {"sendChat without a text", [] { SocketSend::sendChat("Tiger", nullptr); }, kGame,
         R"({"evt":"chattable","Name":"Tiger","NName":"","Data":"","T":""})"},
        {"sendChatEmo to the table", [] { SocketSend::sendChatEmo("Tiger", "", "*e3"); }, kGame,
         R"({"evt":"chattable","Name":"Tiger","NName":"","Data":"","T":"*e3"})"},
        {"sendChatEmo at a seat", [] { SocketSend::sendChatEmo("Tiger", "Lion", "*f2"); }, kGame,
         R"({"evt":"chattable","Name":"Tiger","NName":"Lion","Data":"","T":"*f2"})"},
        {"sendInvitesListRequest", [] { SocketSend::sendInvitesListRequest(20000); }, kService,
         R"({"evt":"ivp","T":0,"AG":20000})"},
        {"sendInviteRequest", [] { SocketSend::sendInviteRequest(99, 20000); }, kService,
         R"({"evt":"ivp","T":1,"OID":99,"AG":20000})"},
        // account and profile
        {"getStatus", [] { SocketSend::getStatus(); }, kService, R"({"idevt":200})"},
        {"sendAvatar", [] { SocketSend::sendAvatar(7); }, kService, R"({"evt":"changea","A":7})"},
        {"sendChangeName", [] { SocketSend::sendChangeName("Lion"); }, kService, R"({"evt":"RUF","U":"Lion"})"},
        {"sendChangePass", [] { SocketSend::sendChangePass("old1", "new2"); }, kService,
         R"({"evt":"changepass","OP":"old1","NP":"new2"})"},
        {"sendRegPlayNow", [] { SocketSend::sendRegPlayNow("neo", "pw"); }, kService,
         R"({"idevt":202,"name":"neo","pass":"pw","oldpass":"guest-pw"})"},
        {"getLevelBase", [] { SocketSend::getLevelBase(12); }, kService, R"({"evt":"LevelBase","level":12})"},
        {"upVip", [] { SocketSend::upVip(); }, kService, R"({"evt":"uvip","vip":1})"},
        {"sendUAG", [] { SocketSend::sendUAG(); }, kService, R"({"evt":"uag"})"},
        {"sendVerifyNumber", [] { SocketSend::sendVerifyNumber("0912345678", ""); }, kService,
         R"({"evt":"mobile","N":"0912345678","T":""})"},
        {"sendShareScreenshotSuccess", [] { SocketSend::sendShareScreenshotSuccess(); }, kService,
         R"({"evt":"shareImageFb"})"},
        // mail and private messages
        {"getMails", [] { SocketSend::getMails(12); }, kService, R"({"evt":"15","T":12,"P":0})"},
        {"sendReadMail", [] { SocketSend::sendReadMail(31); }, kService, R"({"evt":"15","T":1,"ID":31})"},
        {"getArrGold", [] { SocketSend::getArrGold({31}); }, kService, R"({"evt":"15","T":2,"Arr":[31]})"},
        {"sendDeleteMail", [] { SocketSend::sendDeleteMail(31); }, kService, R"({"evt":"15","T":3,"Arr":[31]})"},
        {"sendFeedBack", [] { SocketSend::sendFeedBack("Admin", "hi"); }, kService,
         R"({"evt":"15","T":7,"NN":"Admin","D":"hi"})"},
        {"sendGetMessList", [] { SocketSend::sendGetMessList(); }, kService, R"({"evt":"messagelist"})"},
        {"sendReadMessList", [] { SocketSend::sendReadMessList("1234"); }, kService,
         R"({"evt":"messagedetail","Id":"1234"})"},
        {"sendDeleteMessList", [] { SocketSend::sendDeleteMessList("1234"); }, kService,
         R"({"evt":"messagedeleteall","Id":"1234"})"},
        {"sendMessToFriend", [] { SocketSend::sendMessToFriend("1234", "Lion", "yo"); }, kService,
         R"({"evt":"message","Id":"1234","AG":"0","I":"0","N":"Lion","Msg":"yo"})"},
        {"sendMessToFriend without an id", [] { SocketSend::sendMessToFriend("", "Lion", "yo"); }, kService,
         R"({"evt":"message","AG":"0","I":"0","N":"Lion","Msg":"yo"})"},
        // world, game and VIP chat
        {"getChatWorld", [] { SocketSend::getChatWorld(); }, kService, R"({"evt":"getChatWorld"})"},
        {"getChatGame", [] { SocketSend::getChatGame(1001); }, kService, R"({"evt":"getChatGame","GameId":1001})"},
        {"getChatWorldVip", [] { SocketSend::getChatWorldVip(); }, kService, R"({"evt":"chatVIP","act":"get"})"},
        {"sendChatWorldVip", [] { SocketSend::sendChatWorldVip("hey"); }, kService,
         R"({"evt":"chatVIP","act":"chat","D":"hey"})"},
        {"sendChatWorld world", [] { SocketSend::sendChatWorld("hey", 1); }, kService,
         R"({"evt":"16","T":1,"N":"Tiger#07","D":"hey"})"},
        {"sendChatWorld game", [] { SocketSend::sendChatWorld("hey", 2); }, kService,
         R"({"evt":"16","T":2,"N":"Tiger#07","D":"hey","GameId":1001})"},
        // friends
        {"sendListFollowRequest", [] { SocketSend::sendListFollowRequest(); }, kService, R"({"evt":"followlist"})"},
        {"sendSearchFriendRequest", [] { SocketSend::sendSearchFriendRequest("Li"); }, kService,
         R"({"evt":"followfind","id":"Li"})"},
        {"sendFollow", [] { SocketSend::sendFollow("Lion", "1234"); }, kService,
         R"({"evt":"follow","N":"Lion","Id":"1234"})"},
        {"sendFollowByName", [] { SocketSend::sendFollowByName("Lion"); }, kService,
         R"({"evt":"followbyname","N":"Lion"})"},
        {"sendUnfollow", [] { SocketSend::sendUnfollow("1234"); }, kService, R"({"evt":"unfollow","Id":"1234"})"},
        // rankings
        {"sendTopRichRequest", [] { SocketSend::sendTopRichRequest(); }, kService, R"({"evt":"toprich"})"},
        {"sendTopVipRequest", [] { SocketSend::sendTopVipRequest(); }, kService, R"({"idevt":400})"},
        {"getTopGameNew", [] { SocketSend::getTopGameNew(8044, 0); }, kService,
         R"({"evt":"topgamer_new","Gameid":8044,"Typeid":0})"},
        // rewards and offers
        {"sendPromotionInfo", [] { SocketSend::sendPromotionInfo(); }, kService, R"({"evt":"promotion_info"})"},
        {"sendPromotinOline", [] { SocketSend::sendPromotinOline(); }, kService, R"({"evt":"promotion_online"})"},
        {"sendPromotinGold", [] { SocketSend::sendPromotinGold(3, 5000000000LL); }, kService,
         R"({"evt":"promotion","T":3,"G":5000000000})"},
        {"sendPromotionDay", [] { SocketSend::sendPromotionDay(); }, kService, R"({"evt":"dp","day":3})"},
        {"sendOfferRequest", [] { SocketSend::sendOfferRequest(); }, kService, R"({"evt":"payPkg"})"},
        {"sendPigRequest", [] { SocketSend::sendPigRequest(); }, kService, R"({"evt":"pigBank"})"},
        {"sendJoinGameSlot", [] { SocketSend::sendJoinGameSlot(); }, kService, R"({"evt":"luckyJoin"})"},
        {"sendGiftCode", [] { SocketSend::sendGiftCode("ABC123"); }, kService, R"({"evt":"GiftCode","C":"ABC123"})"},
        // wallet and chip safe
        {"sendIAPResult", [] { SocketSend::sendIAPResult("sd", "sg"); }, kService,
         R"({"evt":"iap","signedData":"sd","signature":"sg"})"},
        {"getInfoKet", [] { SocketSend::getInfoKet(); }, kService, R"({"idevt":300})"},
        {"sendGuiTien", [] { SocketSend::sendGuiTien(1000); }, kService, R"({"idevt":301,"chip":1000})"},
        {"sendRutTien", [] { SocketSend::sendRutTien(1000); }, kService, R"({"idevt":302,"chip":1000})"},
        {"sendGoldWithID", [] { SocketSend::sendGoldWithID(5000000001LL, 250); }, kService,
         R"({"idevt":"303","toid":5000000001,"chip":250})"},
        {"getHistoryKet", [] { SocketSend::getHistoryKet(); }, kService, R"({"idevt":500})"},
        {"sendDT", [] { SocketSend::sendDT(50000, 2); }, kService, R"({"evt":"cashOut","CashValue":50000,"telco":2})"},
        {"sendDTConfirm", [] { SocketSend::sendDTConfirm(50000, "0911", 5); }, kService,
         R"({"evt":"cashOut","Id":4294967338,"CashValue":50000,"WaveID":"0911","telco":5})"},
        {"sendDTHistory", [] { SocketSend::sendDTHistory(); }, kService,
         R"({"evt":"cashOutHistory","userid":4294967338})"},
        {"sendRejectCashout", [] { SocketSend::sendRejectCashout(1, 9); }, kService,
         R"({"evt":"rejectCashout","status":1,"id":9})"},
        {"sendRejectItem", [] { SocketSend::sendRejectItem(10000.f, 9, 4); }, kService,
         R"({"evt":"useCard","Id":9,"decide":4,"CashValue":10000.0})"},
        // Vevi2, Vevi Plus, Pokdeng
        {"sendRaise", [] { SocketSend::sendRaise(5000); }, kGame, R"({"M":5000,"evt":"bm"})"},
        {"sendRecieveCard", [] { SocketSend::sendRecieveCard("1"); }, kGame, R"({"evt":"ac","A":"1"})"},
        {"sendSelectOpitonBanhVevi2", [] { SocketSend::sendSelectOpitonBanhVevi2("2"); }, kGame,
         R"({"evt":"cdco","opt":"2"})"},
        {"sendFinishVevi2Request", [] { SocketSend::sendFinishVevi2Request(); }, kGame, R"({"evt":"dealer_done"})"},
        {"sendTipDealer", [] { SocketSend::sendTipDealer(); }, kGame, R"({"evt":"tip"})"},
        // Show
        {"sendRaiseShow", [] { SocketSend::sendRaiseShow(2500); }, kGame, R"({"evt":"pRaise","chip":2500})"},
        {"sendCallShow", [] { SocketSend::sendCallShow(); }, kGame, R"({"evt":"pCall"})"},
        {"sendCheckShow", [] { SocketSend::sendCheckShow(); }, kGame, R"({"evt":"pCheck"})"},
        {"sendFoldShow", [] { SocketSend::sendFoldShow(); }, kGame, R"({"evt":"pFold"})"},
        {"sendAllinShow", [] { SocketSend::sendAllinShow(); }, kGame, R"({"evt":"pAllin"})"},
        {"sendSwapRequestShow", [] { SocketSend::sendSwapRequestShow("false"); }, kGame,
         R"({"evt":"cs","isChange":"false"})"},
        // Bohn, Boogyi and the jackpot
        {"sendMakeBet", [] { SocketSend::sendMakeBet(2, "Lion"); }, kGame,
         R"({"evt":"make_bet","recvBet":"Lion","amount":2})"},
        {"sendAcceptBet", [] { SocketSend::sendAcceptBet(2, "Lion"); }, kGame,
         R"({"evt":"accept_bet","makeBet":"Lion","amount":2})"},
        {"sendReceiveAllBet", [] { SocketSend::sendReceiveAllBet("Tiger"); }, kGame,
         R"({"evt":"accept_all","name":"Tiger"})"},
        {"sendDrawCard", [] { SocketSend::sendDrawCard(true); }, kGame, R"({"evt":"draw_card","confirm":true})"},
        {"sendBetBoogyi", [] { SocketSend::sendBetBoogyi(3000000000LL); }, kGame,
         R"({"evt":"make_bet","amount":3000000000})"},
        {"sendCardBoogyi", [] { SocketSend::sendCardBoogyi({5, 18, 31}); }, kGame,
         R"({"evt":"sort","arr":[5,18,31]})"},
        {"sendUpdateJackPot", [] { SocketSend::sendUpdateJackPot(); }, kService, R"({"evt":"updatejackpot"})"},
        {"sendHistoryJackpot", [] { SocketSend::sendHistoryJackpot(); }, kService, R"({"evt":"jackpothistory"})"},
        // Binh
        {"sendSoBaiBinh", [&] { SocketSend::sendSoBaiBinh(cards(hand), false); }, kGame,
         R"({"evt":"fsc","Arr":[1,14,27,40,2,15,28,41,3,16,29,42,4],"Auto":false})"},
        {"sendDeclareBinh", [&] { SocketSend::sendDeclareBinh(cards(hand), true); }, kGame,
         R"({"evt":"declare","Arr":[1,14,27,40,2,15,28,41,3,16,29,42,4],"Auto":true})"},
        {"sendXepLaiBinh", [] { SocketSend::sendXepLaiBinh(); }, kGame, R"({"evt":"ufsc"})"},
        // Rummy
        {"sendBocBai", [] { SocketSend::sendBocBai(); }, kGame, R"({"evt":"bc"})"},
        {"sendAnBai_TaLa", [] { SocketSend::sendAnBai_TaLa(17); }, kGame, R"({"evt":"ac","C":17})"},
        {"sendDanhBai_Rummy", [] { SocketSend::sendDanhBai_Rummy({17, 17}); }, kGame, R"({"evt":"dc","C":[17,17]})"},
        {"sendFinish_Rummy", [] { SocketSend::sendFinish_Rummy(-1); }, kGame, R"({"evt":"nd","C":-1})"},
        {"sendDeclare_Rummy", [] { SocketSend::sendDeclare_Rummy({{1, 2, 3}, {14, 27, 40}}); }, kGame,
         R"({"evt":"declare","Arr":[[1,2,3],[14,27,40]]})"},
        {"sendCancelDeclare_Rummy", [] { SocketSend::sendCancelDeclare_Rummy(); }, kGame,
         R"({"evt":"cfd","confirm":false})"},
        {"sendFold", [] { SocketSend::sendFold(); }, kGame, R"({"evt":"bd"})"},
        // Bau Cua and the slot machine
        {"betXocDia", [] { SocketSend::betXocDia("1000", "3"); }, kGame, R"({"evt":"bet","M":"1000","N":"3"})"},
        {"sendSpinSlot", [] { SocketSend::sendSpinSlot(500, true); }, kGame,
         R"({"evt":"spin","singleLineBet":500,"isFreeSpin":true})"},
    };

    FakeGameServer server;
    connectTo(server);
    for (const Row& row : rows) {
        // The game-chat row expects GameId 1001 although the first row selects game 8802, so the
        // id is put back before each call.
        GamePlayManager::getInstance()->curGameId = 1001;  // some builders move the current game
        row.send();
        // Reading straight after the call ties the frame to its row. A builder that sent two
        // packets would push the later rows one frame out of step, and one that sent none leaves
        // the row with a "no frame" fault.
        const Sent sent = readRequest(server);
        // EXPECT rather than ASSERT, so one wrong row does not hide the results of those after it.
        EXPECT_EQ(sent.classId, row.classId) << row.call;
        EXPECT_EQ(sent.json, row.json) << row.call;
        EXPECT_EQ(sent.envelopeFault, "") << row.call;
    }
    // An extra packet from an earlier row would spoil the next read, but one from the last row has
    // no read after it and shows only here.
    EXPECT_TRUE(server.expectSilence(50));  // one packet per call
}

// No server is connected in this test, so what it checks is what the builders do besides sending:
// stored settings, session fields, log lines and the saved purchases.
TEST_F(SocketSendTest, BuildersKeepTheirStateEvenWhenNothingReachesTheWire) {
    GamePlayManager* session = GamePlayManager::getInstance();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // Any value other than -100 would do; it shows that upVip, and not the session's starting
    // state, set the counter checked below.
    session->countGamePlayed = 5;
    session->isLoggingIn = true;  // the reconnect below must not start a real login

    SocketSend::sendSelectGame(8819);
    SocketSend::sendAvatar(11);
    SocketSend::upVip();
    // The default of 0 differs from 8819, so a key that was never written fails the check.
    EXPECT_EQ(store->getIntegerForKey("curGameId", 0), 8819);
    EXPECT_EQ(session->user->avatarId, 11);
    EXPECT_TRUE(engine::LogSink::getInstance().contains("avata id:   11"));
    EXPECT_EQ(session->countGamePlayed, -100);

    // A purchase report while disconnected: the slot is kept and a reconnect starts.
    const long long pid = kPlayerId;
    // A count of 1 means slot 0 is taken. The next purchase must therefore go to slot 1 and raise
    // the count to 2.
    store->setIntegerForKey(SocketSend::iapCountKey(pid), 1);
    // The exact key texts matter because purchases are looked up by them after a restart; with a
    // changed key, those already saved under the old one would not be found.
    EXPECT_EQ(SocketSend::iapCountKey(42), "42_iap_count");
    EXPECT_EQ(SocketSend::iapSignedDataKey(42, 0), "42_signdata_0");
    EXPECT_EQ(SocketSend::iapSignatureKey(42, 0), "42_signature_0");
    // Cleared first, so the true checked below can only come from the purchase report.
    session->isReconnected = false;
    SocketSend::sendIAPResult("receipt-b", "sig-b");
    EXPECT_EQ(store->getIntegerForKey(SocketSend::iapCountKey(pid), 0), 2);
    EXPECT_EQ(store->getStringForKey(SocketSend::iapSignedDataKey(pid, 1)), "receipt-b");
    EXPECT_EQ(store->getStringForKey(SocketSend::iapSignatureKey(pid, 1)), "sig-b");
    EXPECT_TRUE(session->isReconnected);

    // A damaged count does not address a negative slot.
    store->setIntegerForKey(SocketSend::iapCountKey(pid), -4);
    SocketSend::sendIAPResult("receipt-c", "sig-c");
    // The count of -4 is treated as 0: receipt-c goes to slot 0 and the count becomes 1.
    EXPECT_EQ(store->getIntegerForKey(SocketSend::iapCountKey(pid), 0), 1);
    EXPECT_EQ(store->getStringForKey(SocketSend::iapSignedDataKey(pid, 0)), "receipt-c");

    // Every request was still logged, and nothing was queued for later.
    EXPECT_TRUE(engine::LogSink::getInstance().contains(R"(====> SEND SERVICE DATA ====> {"evt":"selectG2","gameid":8819})"));
    // Game packets are logged under a heading of their own, so one of them is tried while
    // disconnected as well.
    SocketSend::sendRaise(10);
    EXPECT_TRUE(engine::LogSink::getInstance().contains(R"(====> SEND GAME DATA ====> {"M":10,"evt":"bm"})"));
    EXPECT_TRUE(socket->requestQueue.empty());
}

// A purchase reported while the settings file takes no writes: its slot is
// held, the log says so, and once the file takes writes again a normal start
// finds the purchase beside the login saved before. A credential stored
// meanwhile reports the failure and goes in with it (with no descriptor left
// the device key cannot be read, so it is not stored at all).
TEST_F(SocketSendTest, APurchaseOutlivesASettingsFileThatTakesNoWrites) {
    using testsupport::FileFault;
    // When lifted is false the child ends with the fault still in force. The purchase then existed
    // only in its memory, and the next start must find the old state and nothing of the new.
    struct Case {
        const char* what;
        FileFault::Kind kind;
        bool lifted;
    };
    const Case cases[] = {
        {"no descriptors", FileFault::NoDescriptors, true},
        {"file cannot grow", FileFault::FileCannotGrow, true},
        {"read-only folder", FileFault::ReadOnlyFolder, true},
        {"file cannot grow to the end", FileFault::FileCannotGrow, false},
    };
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Kept so the suite's folder can be put back at the end; the tests after this one share the
    // same singletons.
    const std::string suiteFolder = files->getWritablePath();
    // Plays the part of a program start: both stores forget what they hold in memory, so the next
    // read has to come from the file.
    auto restart = [] {
        engine::KeyValueStore::resetForTests();
        CredentialStore::resetForTests();
    };
    // Fetched once and used across the restarts below, so resetForTests must leave the instance
    // where it is and reset only its contents.
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    GamePlayManager::getInstance()->isLoggingIn = true;  // the reconnect must not start a real login
    const long long pid = kPlayerId;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir folder;
        // The path changes before the restart, so the stores come up on this case's empty folder
        // and not on the files of the case before.
        files->setWritablePath(folder.path());
        restart();
        // Saved while the file still works. It must survive each kind of fault, which shows that a
        // later write does not replace the file with only the new values.
        ASSERT_TRUE(CredentialStore::setCredential("userAcc", "saved-user"));
        // A purchase the server has not confirmed yet: the new one takes the
        // next slot. (With no descriptor left the file cannot even be read,
        // so there the count starts from nothing.)
        const bool readable = c.kind != FileFault::NoDescriptors;
        // The slot that the new purchase must take: 1 behind receipt-0, or 0 where no count can be
        // read.
        const int first = readable ? 1 : 0;
        if (readable) {
            // Fills slot 0 by hand in the layout sendIAPResult uses: data and signature under
            // index 0, then a count of 1.
            ASSERT_TRUE(store->setStringForKey(SocketSend::iapSignedDataKey(pid, 0), "receipt-0"));
            ASSERT_TRUE(store->setStringForKey(SocketSend::iapSignatureKey(pid, 0), "sig-0"));
            ASSERT_TRUE(store->setIntegerForKey(SocketSend::iapCountKey(pid), 1));
        }
        restart();
        // Folder permissions do not bind some users, root for one, and then there would be no
        // fault to test. The case is passed over with a printed note, because GTEST_SKIP would
        // leave the whole test and drop the cases after it.
        if (c.kind == FileFault::ReadOnlyFolder &&
            !FileFault::canLockFolder(folder.path(), engine::KeyValueStore::kFileName)) {
            std::cout << "[ SKIPPED  ] " << c.what
                      << ": this file system cannot make a folder read-only for this user\n";
            continue;
        }
        // The fault is applied in a child, so running out of descriptors or file size does not
        // harm the test process. Only a number comes back, which is why each failing step returns
        // its own. What the child held in memory is lost when it ends, so the parent sees just
        // what reached the file.
        const int result = testsupport::runInChild([&] {
            // A set clock lets the child pass the retry interval by moving the time on instead of
            // waiting.
            engine::Clock::setMillis(1000000);
            // Only prepares the fault; it takes hold at apply(), so the request and the restart in
            // between still run normally.
            FileFault fault(c.kind, folder.path());
            // A request sent first: the sanitizers check a packet's type with
            // descriptors of their own when they first see it. Then the store
            // starts afresh, as at start-up.
            SocketSend::sendUAG();
            restart();
            // 10 says that the fault itself could not be set up, as distinct from 11 to 14, which
            // tell of the stores' behaviour.
            if (!fault.apply()) return 10;
            SocketSend::sendIAPResult("receipt-h", "sig-h");
            if (!engine::LogSink::getInstance().contains("held in memory until the file takes it")) return 11;
            // The purchase must be readable in its slot within the same run, even though the file
            // has not taken it.
            if (store->getStringForKey(SocketSend::iapSignedDataKey(pid, first)) != "receipt-h") return 12;
            // True would tell the caller that the credential is on disk, so success is the wrong
            // answer while the fault lasts.
            if (CredentialStore::setCredential("REG_LOGIN_PLAY_NOW_RODUDOR", "2")) return 13;
            // Ends here with the value held in memory only; the checks in the parent then expect
            // the new slot to be empty.
            if (!c.lifted) return 0;
            fault.lift();
            engine::Clock::advanceMillis(engine::KeyValueStore::kRetryMillis);
            // This is the only store call after the clock moves on, so the new attempt at the file
            // hangs on it. An empty path means that the store still has no file.
            return store->getFilePath().empty() ? 14 : 0;
        });
        // A folder's permissions live on disk and outlast the child, which may have returned
        // before lifting them. They are undone before the ASSERT below, since that would leave the
        // test with the folder still locked.
        if (c.kind == FileFault::ReadOnlyFolder)
            FileFault::lockFolder(folder.path(), engine::KeyValueStore::kFileName, false);
        ASSERT_EQ(result, 0);
        // From here on the checks read what the file holds, not what this process remembers from
        // before the child ran.
        restart();
        EXPECT_EQ(CredentialStore::getCredential("userAcc"), "saved-user");
        // With a readable file the count goes from 1 to 2 if the fault was lifted and stays 1 if
        // not. With no descriptors it starts from nothing and ends at 1.
        EXPECT_EQ(store->getIntegerForKey(SocketSend::iapCountKey(pid), 0), first + (c.lifted ? 1 : 0));
        if (readable) {
            EXPECT_EQ(store->getStringForKey(SocketSend::iapSignedDataKey(pid, 0)), "receipt-0");
            EXPECT_EQ(store->getStringForKey(SocketSend::iapSignatureKey(pid, 0)), "sig-0");
        }
        // A lost purchase must leave its slot empty, in step with the count, and not half written.
        EXPECT_EQ(store->getStringForKey(SocketSend::iapSignedDataKey(pid, first)), c.lifted ? "receipt-h" : "");
        EXPECT_EQ(store->getStringForKey(SocketSend::iapSignatureKey(pid, first)), c.lifted ? "sig-h" : "");
        // True for the cannot-grow and read-only cases that were lifted. There setCredential
        // returned false, yet the value was held and written together with the purchase.
        const bool sealed = c.lifted && c.kind != FileFault::NoDescriptors;
        EXPECT_EQ(CredentialStore::getCredential("REG_LOGIN_PLAY_NOW_RODUDOR"), sealed ? "2" : "");
        // Drops what the stores hold from this folder before the folder object goes out of scope.
        restart();
    }
    files->setWritablePath(suiteFolder);
}

TEST_F(SocketSendTest, TheServerGetsTheSecretsAndTheLogNone) {
    // The only secret here that no call is given: sendRegPlayNow takes it from the store and sends
    // it as oldpass.
    CredentialStore::setCredential("PASS_PLAY_NOW_RODUDOR", "guest-secret-4");
    FakeGameServer server;
    connectTo(server);
    // Cleared after the credential is stored and the connection made, so the scan below covers the
    // lines of the five calls.
    engine::LogSink::getInstance().clear();

    // Each private value contains the word "secret", so a single search of a log line catches any
    // of them, and its number tells which one is missing from the wire.
    SocketSend::sendChangePass("old-secret-1", "new-secret-2");
    SocketSend::sendRegPlayNow("neo", "reg-secret-3");
    SocketSend::sendIAPResult("receipt-secret-5", "sig-secret-6");
    SocketSend::sendGiftCode("gift-secret-7");
    SocketSend::sendVerifyNumber("phone-secret-8", "");

    std::string onTheWire;
    // One read for each of the five calls. The texts are joined because the search need not know
    // which request carries which value.
    for (int i = 0; i < 5; ++i) onTheWire += readRequest(server).json;
    for (const char* secret : {"old-secret-1", "new-secret-2", "reg-secret-3", "guest-secret-4", "receipt-secret-5",
                               "sig-secret-6", "gift-secret-7", "phone-secret-8"}) {
        // Shows that the values were really sent. Without it, builders that dropped them would
        // pass the log check below for the wrong reason.
        EXPECT_NE(onTheWire.find(secret), std::string::npos) << secret;
    }
    for (const std::string& line : engine::LogSink::getInstance().lines())
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    engine::LogSink& log = engine::LogSink::getInstance();
    // Masking keeps the member names and their order and replaces only the values, so the log
    // still shows which request went out.
    EXPECT_TRUE(log.contains(R"(====> SEND SERVICE DATA ====> {"evt":"changepass","OP":"***","NP":"***"})"));
    EXPECT_TRUE(log.contains(R"({"idevt":202,"name":"neo","pass":"***","oldpass":"***"})"));
    EXPECT_TRUE(log.contains(R"({"evt":"iap","signedData":"***","signature":"***"})"));
    EXPECT_TRUE(log.contains(R"({"evt":"GiftCode","C":"***"})"));
    // The empty T is logged as the empty text it is, while the number beside it is masked.
    EXPECT_TRUE(log.contains(R"({"evt":"mobile","N":"***","T":""})"));
}

// Private texts reach the server only: the request lines, the one-line note
// of a private message and the telemetry mirror's records all leave them out.
TEST_F(SocketSendTest, PrivateTextsReachTheServerButNeitherTheLogNorTheMirror) {
    GameConfigManager::getInstance()->u_SIO = "http://127.0.0.1:9";  // records wait for it, unsent
    ZRPSocketIO* mirror = ZRPSocketIO::getInstance();
    // The records are counted at the end, so the list has to start empty.
    mirror->resetForTests();
    FakeGameServer server;
    connectTo(server);
    engine::LogSink::getInstance().clear();

    // Written raw, this name would break the log line in two, and the second half would begin with
    // "NoiDung", looking like an entry of its own.
    SocketSend::sendMessToFriend("42", "bob\nNoiDung: forged", "message-secret-1");
    SocketSend::sendFeedBack("Admin", "feedback-secret-2");
    SocketSend::sendDTConfirm(50000, "wave-secret-3", 5);

    std::string onTheWire;
    for (int i = 0; i < 3; ++i) onTheWire += readRequest(server).json;
    for (const char* secret : {"message-secret-1", "feedback-secret-2", "wave-secret-3"})
        EXPECT_NE(onTheWire.find(secret), std::string::npos) << secret;
    engine::LogSink& log = engine::LogSink::getInstance();
    for (const std::string& line : log.lines()) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        // A newline is accepted only as the last character, since some messages end with one, such
        // as "login table ID 1234 \n". Anywhere else it means that text from a request split the
        // line.
        const size_t newline = line.find('\n');
        EXPECT_TRUE(newline == std::string::npos || newline + 1 == line.size()) << "a broken line: " << line;
        // rfind with position 0 can match only at the start of the line, so this asks whether the
        // line begins with the word; the escaped name in the middle of a line is allowed.
        EXPECT_NE(line.rfind("NoiDung", 0), 0u) << "a forged line: " << line;
    }
    // In this raw literal \n is a backslash and an n, so the name must be logged in its
    // JSON-escaped form. The note names the receiver and leaves out the message.
    EXPECT_TRUE(log.contains(R"(private message sent to {"N":"bob\nNoiDung: forged","Id":"42"})"));
    EXPECT_TRUE(log.contains(R"({"evt":"15","T":7,"NN":"Admin","D":"***"})"));
    // Only WaveID is masked; the amount and telco around it stay readable.
    EXPECT_TRUE(log.contains(R"("CashValue":50000,"WaveID":"***","telco":5})"));
    // Three calls with two records each. The ASSERT also keeps the loop below from passing over an
    // empty list.
    ASSERT_EQ(mirror->listDataResend.size(), 6u);  // a detail and a bare record of each
    for (const DataResend& record : mirror->listDataResend)
        EXPECT_EQ(record.data.find("secret"), std::string::npos) << record.data;
    // The fixture resets neither the mirror nor the configured address, so both are put back here
    // for the tests that follow.
    mirror->resetForTests();
    GameConfigManager::getInstance()->u_SIO.clear();
}

// The mirror's copy differs from the log's text: the secret members are left out altogether, name
// and value, where the log writes *** in their place.
TEST_F(SocketSendTest, TheMirrorCopyLeavesSecretsOut) {
    rapidjson::Document request;
    ASSERT_TRUE(JsonUtil::parse(R"({"evt":"changepass","OP":"a","NP":"b"})", request));
    rapidjson::Document copy;
    SocketSend::redactedCopy(request, copy);
    EXPECT_EQ(JsonUtil::toString(copy), R"({"evt":"changepass"})");
    // redactedCopy must build its result in the second document and leave the first untouched, so
    // the caller still has the full request with its secrets.
    EXPECT_EQ(JsonUtil::toString(request), R"({"evt":"changepass","OP":"a","NP":"b"})");  // unchanged
}

}  // namespace
