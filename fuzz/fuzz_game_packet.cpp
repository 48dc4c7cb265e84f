
// Arbitrary bytes as a received game message: byte 0 picks the current game
// (ten games and one unknown id), byte 1 whether a table screen is open and
// whether a hold runs (unless the table's own hold, a result's, still runs
// from an earlier input; and for the slot machine whether an idle machine is
// left idle); the rest is the message text. It passes arrival,
// holding, the replay tick, the common fields and routing. Any unchecked
// RapidJSON read stops the process (RapidJsonConfig.h).
//
// Vevi2 (byte 0 picking 1001) gets its own table screen: seven seats, a
// banker and a round under way (bets, the deal, the squeeze, the banker's
// options) and its chat filled to its cap. Its text is a sequence: each line
// is a message, followed by one 0.25 s engine frame (with the session's
// replay tick); a line "+N" runs the engine N x 0.25 s on instead (at most 80
// a line, and 30 s in all for an input), in frames of up to 1 s with the
// replay tick every 0.25 s, so one input can play a round on ("finish", then
// the next countdown, its bets and its deal). After the input the engine runs
// 6 s more, so the delayed steps (the result, a draw
// turn 5 s on, retries, the squeeze countdown, chips) run too. The screen
// is built again every 1,000 Vevi2 inputs; when an input has emptied its
// seats, the round is staged again on the same screen (a snapshot seats
// it afresh), or on a new one if the screen has left.
//
// Vevi Plus (byte 0 picking 1004) gets the same: its own table screen with
// nine seats and a round under way (the bet phase, bets, the deal, the
// squeeze open) and its chat filled to its cap, the same line and "+N"
// format, the 6 s run-out, and a new screen every 1,000 of its inputs.
//
// Pokdeng (byte 0 picking 8802) too: its own table screen with nine seats
// and a round against the house dealer under way (the bet phase, bets, the
// deal, a pok and a draw turn, its chat log full), in the same format.
//
// Show (byte 0 picking 8808) gets the same again: its own table screen with
// five seats and a game under way (the deal, a first bet, a turn for the
// local player), the same line and "+N" format and the 6 s run-out.
//
// Boogyi (byte 0 picking 8810) gets the same again: its own table screen
// with five seats, a banker and a round under way (bets, the deal, the
// arranging overlay open) and its chat log already holding as many rows as
// it keeps, so a round's result or a chat line replaces the oldest.
//
// Bohn (byte 0 picking 8807) gets the same: its own table screen with five
// seats and a round under way (the pot, offers and an accepted bet, the
// deal, a Vevi hand), the line and "+N" format, the run-out, and a new
// screen every 1,000 of its inputs.
//
// Binh (byte 0 picking 8044) gets the same too: its own table screen with
// four seats and a round under way (the deal done, the arranging panel open
// with two cards picked and the countdown running), the same line and "+N"
// format, the 6 s run-out, and a new screen every 1,000 of its inputs.
//
// The slot machine (byte 0 picking 8818) gets its own screen too: configured
// by "ctable" (five reels, twenty pay lines, three bet levels) and mid-spin
// (a spin sent by a tap on the spin button, the reels turning). An input
// that finds the machine idle taps spin first, as its player would, unless
// byte 1 has bit 2 set; the money is topped up first when it cannot pay the
// highest stake. The same line and "+N" format and the 6 s run-out follow.
//
// Bau Cua (byte 0 picking 8803) gets the same: its own table screen with four
// seats, a round under way (the "stable" snapshot, "startgame", betting open,
// a tap on a gate, bets placed and the countdown running), the same format,
// the run-out, and a new screen every 1,000 of its inputs or when an input has
// emptied its seats.
//
// Rummy (byte 0 picking 8819) gets the same: its own table screen with four
// seats and a hand in play (the deal grouped, a discard taken by another
// seat, an open pile, the local player's draw and his turn under way), the
// same format, the run-out, and a new screen every 1,000 of its inputs or
// when an input has emptied its seats.
//
// The ten tables are built once; only the one an input picks is in the
// running scene (the others wait outside it, paused), so a frame costs one
// table. Built with FUZZ_GAME_TABLE=<index in kGames>, the binary runs that
// one game only (fuzz_game_vevi2 .. fuzz_game_baucua, and fuzz_game_other for
// the id without a table), builds only its table and ignores byte 0; its
// seeds are in fuzz/corpus/<target>/. fuzz_game_packet runs them all.
//
// After every step (a line and its frame, the run-out) checkTableStep runs
// the table check of the test support on the open table
// (VEVI_FUZZ_TABLE_CHECK=0 in the environment turns it off).
//
// A check failure often needs what earlier inputs left on the table. With
// VEVI_FUZZ_KEEP_INPUTS=<folder> each table keeps the inputs it ran since it
// was built, and a failure writes them to that folder as 00001, 00002, ...
// (the failing one last), so that
//   fuzz_game_<table> -detect_leaks=0 <folder>/*
// plays the table's sequence again in a new process (what lies outside the
// table, such as the session's money, may still differ).
#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/ResourcePaths.h"
#include "core/User.h"
#include "invariants/TableInvariants.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Driver.h"
#include "games/baucua/BauCuaJsonParser.h"
#include "games/baucua/BauCuaView.h"
#include "games/boogyi/BoogyiView.h"
#include "games/boogyi/HandlerBoogyiData.h"
#include "games/bohn/BohnGameView.h"
#include "games/bohn/BohnJsonParser.h"
#include "games/binh/BinhGameView.h"
#include "games/binh/BinhJsonParser.h"
#include "games/vevi2/Vevi2Data.h"
#include "games/pokdeng/HandlerPokdengData.h"
#include "games/pokdeng/PokdengView.h"
#include "games/rummy/RummyGameView.h"
#include "games/rummy/RummyJsonParser.h"
#include "games/vevi2/Vevi2View.h"
#include "games/show/ShowJson.h"
#include "games/show/ShowView.h"
#include "games/slot/HandlerSlotData.h"
#include "games/slot/SlotView.h"
#include "games/veviplus/VeviPlusGameView.h"
#include "games/veviplus/VeviPlusJsonParse.h"
#include "network/SocketReceive.h"
#include "platform/JavaCall.h"
#include "platform/JsonUtil.h"
#include "protocol/Packets.h"
#include "scratch_folder.h"
#include "table/ChatHistory.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "ui/GameUIManager.h"

namespace fb = com_cubeia_firebase_io_protocol;

namespace {

const int kGames[] = {1001, 1004, 8802, 8808, 8810, 8807, 8044, 8819, 8818, 8803, 4242};
constexpr int kGameCount = sizeof kGames / sizeof kGames[0];

// FUZZ_GAME_TABLE, when defined, is the index in kGames of the one game this
// binary runs (byte 0 is then ignored); without it byte 0 picks the game.
#ifdef FUZZ_GAME_TABLE
constexpr int kOnlyGame = FUZZ_GAME_TABLE;
static_assert(kOnlyGame >= 0 && kOnlyGame < kGameCount, "FUZZ_GAME_TABLE is an index in kGames");
#else
constexpr int kOnlyGame = -1;
#endif
bool builds(int game) { return kOnlyGame < 0 || kGames[kOnlyGame] == game; }
int gameOf(uint8_t first) { return kGames[kOnlyGame >= 0 ? kOnlyGame : first % kGameCount]; }

SocketReceive* receiver = nullptr;
GameView* table = nullptr;
engine::testing::Driver* driver = nullptr;
Vevi2View* vevi2 = nullptr;
int vevi2Inputs = 0;
VeviPlusGameView* veviplus = nullptr;
int veviplusInputs = 0;
PokdengView* pokdeng = nullptr;
int pokdengInputs = 0;
ShowView* show = nullptr;
int showInputs = 0;
BoogyiView* boogyi = nullptr;
int boogyiInputs = 0;
BohnGameView* bohn = nullptr;
int bohnInputs = 0;
BinhGameView* binh = nullptr;
int binhInputs = 0;
SlotView* slot = nullptr;
int slotInputs = 0;
BauCuaView* baucua = nullptr;
int baucuaInputs = 0;

constexpr size_t kMaxLines = 64;
constexpr int kMaxFramesPerLine = 80;
// Quarter seconds the "+N" lines of one input may run in all, and the most
// of them one frame takes (a timer fires at most once a frame, so each
// delayed step still runs).
constexpr int kMaxQuartersPerInput = 120;
constexpr int kMaxQuartersPerFrame = 4;
// After an input the engine runs this long more, in this many frames.
constexpr float kRunOutSeconds = 6.f;
constexpr int kRunOutFrames = 6;

// One engine frame of a scripted table, after the session's replay tick in
// steps of 0.25 s (a tick replays at most one held message).
void tableFrame(float dt = 0.25f) {
    for (float ticked = 0.f; ticked < dt - 0.001f; ticked += 0.25f)
        GamePlayManager::getInstance()->scheduleUpdateTime(dt - ticked < 0.25f ? dt - ticked : 0.25f);
    driver->director()->mainLoop(dt);
}

// The one place the table check runs after every step of an input (a message
// and its frame, a "+N" run, the run-out): a broken rule stops the run with
// its texts, as a crash would. VEVI_FUZZ_TABLE_CHECK=0 in the environment
// turns it off.
const bool tableCheckOn = [] {
    const char* value = std::getenv("VEVI_FUZZ_TABLE_CHECK");
    return value == nullptr || std::string(value) != "0";
}();
// VEVI_FUZZ_KEEP_INPUTS: the folder, and per game the inputs its table ran
// since it was built (the running one last).
const char* const keptFolder = std::getenv("VEVI_FUZZ_KEEP_INPUTS");
std::vector<std::string> keptInputs[kGameCount];
// VEVI_FUZZ_TRACE in the environment prints each step of a scripted input
// before it runs, to follow a replay of kept inputs.
const bool traceOn = std::getenv("VEVI_FUZZ_TRACE") != nullptr;
std::vector<std::string>* keptNow = nullptr;

void writeKeptInputs() {
    if (keptFolder == nullptr || keptNow == nullptr) return;
    size_t written = 0;
    for (size_t i = 0; i < keptNow->size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/%05zu", i + 1);
        if (FILE* out = std::fopen((std::string(keptFolder) + name).c_str(), "wb")) {
            const std::string& input = (*keptNow)[i];
            if (std::fwrite(input.data(), 1, input.size(), out) == input.size()) ++written;
            std::fclose(out);
        }
    }
    std::fprintf(stderr, "table check: %zu of %zu inputs since the table was built written to %s\n", written,
                 keptNow->size(), keptFolder);
}

void checkTableStep(GameView* open) {
    if (!tableCheckOn || open == nullptr) return;
    const std::vector<std::string> broken = checkTableInvariants(open);
    if (broken.empty()) return;
    for (const std::string& text : broken) std::fprintf(stderr, "table check: %s\n", text.c_str());
    writeKeptInputs();
    std::abort();
}

// The one table in the running scene: the others wait outside it, paused,
// so a frame costs only the table under test.
GameView* staged = nullptr;
void stage(GameView* view) {
    if (view == staged) return;
    if (staged != nullptr && staged->getParent() != nullptr) staged->removeFromParentAndCleanup(false);
    staged = view;
    if (view != nullptr && view->getParent() == nullptr) driver->scene()->addChild(view);
}

// A table screen built earlier leaves the scene and is let go.
template <class View>
void dropTable(View*& view) {
    if (view == nullptr) return;
    GameUIManager::getInstance()->gameView = nullptr;
    if (staged == view) staged = nullptr;
    view->removeFromParent();
    view->release();
    view = nullptr;
}

// "+N": the number of frames, else -1.
int framesOf(const std::string& line) {
    if (line.size() < 2 || line.size() > 3 || line[0] != '+') return -1;
    int n = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] < '0' || line[i] > '9') return -1;
        n = 10 * n + (line[i] - '0');
    }
    return n < kMaxFramesPerLine ? n : kMaxFramesPerLine;
}

void deliver(const std::string& text) {
    fb::GameTransportPacket packet;
    packet.gamedata.assign(text.begin(), text.end());
    receiver->handlePacket(&packet);
    (void)SocketReceive::newString(text);
}

// The table chat filled to its cap, as after a long sitting, with rows like
// those the table's rounds add (row adds one): a round's rows and chat lines
// then take the place of as many old rows, so an input that ends a round
// frees what it adds.
template <typename AddRow>
void fillChat(ChatHistory* chat, AddRow row) {
    if (chat == nullptr) return;
    for (size_t i = 0; i < ChatHistory::kMaxRows; ++i) row(chat);
}
// A long line and three cards, as a Vevi round's result adds.
void fillChat(ChatHistory* chat) {
    const std::string line(160, 'x');
    fillChat(chat, [&line](ChatHistory* c) { c->addChatWithCards(line, {1, 2, 3}, true); });
}

void feed(const std::string& json) {
    rapidjson::Document doc;
    if (JsonUtil::parse(json, doc)) Vevi2Data::vevi2Data(doc);
}

// The engine run on for a while in frames of at most 1 s, as an input's
// "+N" lines run (a 1/60 s step would take sixty times the frames).
void runFor(float seconds) {
    const float most = 0.25f * static_cast<float>(kMaxQuartersPerFrame);
    for (float left = seconds; left > 0.001f; left -= most) driver->director()->mainLoop(std::min(left, most));
}

// The Vevi2 round on the open screen: seven seats by a snapshot, a banker,
// bets, the deal, the squeeze and the banker's options.
void stageVevi2Round() {
    GamePlayManager* session = GamePlayManager::getInstance();
    session->curGameId = 1001;
    session->listDelayEvt.assign(1, DELAYEVT(0.f));
    GameUIManager::getInstance()->gameView = vevi2;
    std::string seats;
    for (const char* n : {"ann", "bob", "cat", "dan", "eve", "fay", "gus"})
        seats += std::string(seats.empty() ? "" : ",") + R"({\"N\":\")" + n + R"(\",\"AG\":200000,\"level\":3})";
    feed(R"({"evt":"stable","data":"{\"M\":1000,\"Id\":57,\"T\":15,\"waitTime\":12000,\"bankerWaitTime\":12000,\"ArrP\":[)" +
         seats + R"(]}"})");
    feed(R"({"evt":"banker_info","userName":"bob","pot":500000,"gameRemain":3,"ag":400000})");
    feed(R"({"evt":"startdealer","timeAction":15000,"dealerName":"bob"})");
    runFor(1.1f);
    feed(R"({"evt":"bm","playerName":"cat","chipBet":2000})");
    feed(R"({"evt":"lc","arr":[12,40],"rate":1,"score":5,"cardType":""})");
    runFor(2.0f);
    feed(R"({"evt":"cVevi","userName":"dan","score":8,"rate":2,"arr":[7,27]})");
    feed(R"({"evt":"cdco","timeAction":12000,"optTransfers":[{"opt":1,"isDisable":false}]})");
    GameUIManager::getInstance()->gameView = nullptr;
}

// A Vevi2 table with a round under way and its chat full.
void openVevi2() {
    dropTable(vevi2);
    vevi2 = Vevi2View::create();
    vevi2->retain();
    stage(vevi2);
    stageVevi2Round();
    fillChat(vevi2->chatHistory.get());
    vevi2Inputs = 0;
}

// An input emptied the seats: the round is staged again on the same screen
// (its chat still full), as a new snapshot seats a table afresh. A screen
// that left the scene or is on its way out is built again instead.
void reseatVevi2() {
    if (vevi2->getParent() == nullptr || vevi2->isLeaving) {
        openVevi2();
        return;
    }
    stageVevi2Round();
    if (vevi2->players.empty()) openVevi2();
}

void feedVeviPlus(const std::string& json) {
    rapidjson::Document doc;
    if (JsonUtil::parse(json, doc)) VeviPlusJsonParse::handleVeviPlusData(doc);
}

// A Vevi Plus table of nine with a round under way and the squeeze open.
void openVeviPlus() {
    dropTable(veviplus);
    GamePlayManager* session = GamePlayManager::getInstance();
    session->curGameId = 1004;
    session->listDelayEvt.assign(1, DELAYEVT(0.f));
    veviplus = VeviPlusGameView::create();
    veviplus->retain();
    stage(veviplus);
    GameUIManager::getInstance()->gameView = veviplus;
    std::string seats;
    for (const char* n : {"ann", "bob", "cat", "dan", "eve", "fay", "gus", "hal", "ivy"})
        seats += std::string(seats.empty() ? "" : ",") + R"({\"N\":\")" + n + R"(\",\"AG\":200000,\"level\":3})";
    feedVeviPlus(R"({"evt":"stable","data":"{\"M\":1000,\"Id\":61,\"T\":15,\"waitTime\":25000,\"ArrP\":[)" + seats +
                 R"(]}"})");
    feedVeviPlus(R"({"evt":"startdealer","T":15000})");
    feedVeviPlus(R"({"evt":"bm","N":"cat","AG":2000})");
    feedVeviPlus(R"({"evt":"lc","arr":[12,40],"rate":1,"score":5,"T":25000})");
    driver->advance(2.5f);
    fillChat(veviplus->chatHistory.get());
    GameUIManager::getInstance()->gameView = nullptr;
    veviplusInputs = 0;
}

void feedPokdeng(const std::string& json) {
    rapidjson::Document doc;
    if (JsonUtil::parse(json, doc)) HandlerPokdengData::handlePokdengData(doc);
}

// A Pokdeng table of nine against the house with the deal done, a pok shown
// and a draw turn running.
void openPokdeng() {
    dropTable(pokdeng);
    GamePlayManager* session = GamePlayManager::getInstance();
    session->curGameId = 8802;
    session->listDelayEvt.assign(1, DELAYEVT(0.f));
    pokdeng = PokdengView::create();
    pokdeng->retain();
    stage(pokdeng);
    GameUIManager::getInstance()->gameView = pokdeng;
    std::string seats;
    for (const char* n : {"ann", "bob", "cat", "dan", "eve", "fay", "gus", "hal", "ivy"})
        seats += std::string(seats.empty() ? "" : ",") + R"({\"N\":\")" + n + R"(\",\"AG\":200000,\"level\":3})";
    feedPokdeng(R"({"evt":"stable","data":"{\"M\":1000,\"Id\":73,\"T\":15,\"ArrP\":[)" + seats + R"(]}"})");
    feedPokdeng(R"({"evt":"startdealer","Dealer":"SystemDealer","T":15000})");
    feedPokdeng(R"({"evt":"bm","N":"cat","AG":2000})");
    feedPokdeng(R"({"evt":"lc","arr":[12,40],"rate":1,"score":5})");
    feedPokdeng(R"({"evt":"pokpok","data":"[{\"N\":\"dan\",\"score\":9,\"rate\":2,\"arr\":[7,8]}]"})");
    feedPokdeng(R"({"evt":"timeout","NN":"bob","T":10000})");
    fillChat(pokdeng->chatHistory.get(), [](ChatHistory* c) { c->addAleftChat("cat left the table"); });
    driver->advance(2.5f);
    GameUIManager::getInstance()->gameView = nullptr;
    pokdengInputs = 0;
}

void feedShow(const std::string& json) {
    rapidjson::Document doc;
    if (JsonUtil::parse(json, doc)) ShowJson::handleShowGameData(doc);
}

// A Show table of five with a game dealt and the local player in turn.
void openShow() {
    dropTable(show);
    GamePlayManager* session = GamePlayManager::getInstance();
    session->curGameId = 8808;
    session->listDelayEvt.assign(1, DELAYEVT(0.f));
    show = ShowView::create();
    show->retain();
    stage(show);
    GameUIManager::getInstance()->gameView = show;
    std::string seats;
    for (const char* n : {"ann", "bob", "cat", "dan", "eve"})
        seats += std::string(seats.empty() ? "" : ",") + R"({\"N\":\")" + n + R"(\",\"chipStack\":100000,\"level\":3})";
    feedShow(R"({"evt":"stable","data":"{\"M\":1000,\"Id\":88,\"T\":15,\"ArrP\":[)" + seats + R"(]}"})");
    feedShow(R"({"evt":"lc","arr":[12,40],"cardType":""})");
    feedShow(R"({"evt":"bm","userName":"bob","m":1000})");
    feedShow(R"({"evt":"cab","userName":"bob","chipBet":0,"totalChipBet":0,"chipStack":100000,"pot":0,)"
             R"("status":"Check","nextName":"ann","timeAction":15000,"chipForCall":0})");
    driver->advance(2.5f);
    GameUIManager::getInstance()->gameView = nullptr;
    showInputs = 0;
}

void feedBoogyi(const std::string& json) {
    rapidjson::Document doc;
    if (JsonUtil::parse(json, doc)) HandlerBoogyiData::handleBoogyiData(doc);
}

// A Boogyi table of five with a banker, bets made and the overlay open.
void openBoogyi() {
    dropTable(boogyi);
    GamePlayManager* session = GamePlayManager::getInstance();
    session->curGameId = 8810;
    session->listDelayEvt.assign(1, DELAYEVT(0.f));
    boogyi = BoogyiView::create();
    boogyi->retain();
    stage(boogyi);
    GameUIManager::getInstance()->gameView = boogyi;
    std::string seats;
    for (const char* n : {"bob", "ann", "cat", "dan", "eve"})
        seats += std::string(seats.empty() ? "" : ",") + R"({\"N\":\")" + n + R"(\",\"chipStack\":200000,\"level\":3})";
    feedBoogyi(R"({"evt":"stable","data":"{\"M\":1000,\"Id\":88,\"T\":15,\"ownerName\":\"bob\",\"ArrP\":[)" + seats +
               R"(]}"})");
    feedBoogyi(R"({"evt":"start_bet","data":"15"})");
    feedBoogyi(R"({"evt":"make_bet","playerName":"cat","amount":2000})");
    feedBoogyi(R"({"evt":"lc","arr":[11,3,25,46,9]})");
    feedBoogyi(R"({"evt":"start_sort","data":"15"})");
    fillChat(boogyi->chatHistory.get(), [](ChatHistory* c) { c->addTextChat("gg", "bob", false); });
    driver->advance(2.5f);
    GameUIManager::getInstance()->gameView = nullptr;
    boogyiInputs = 0;
}

void feedBohn(const std::string& json) {
    rapidjson::Document doc;
    if (JsonUtil::parse(json, doc)) BohnJsonParser::handleBohnGameData(doc);
}

// A Bohn table of five with bets made and the cards dealt.
void openBohn() {
    GameUIManager::getInstance()->gameView = nullptr;
    dropTable(bohn);
    GamePlayManager* session = GamePlayManager::getInstance();
    session->curGameId = 8807;
    session->listDelayEvt.assign(1, DELAYEVT(0.f));
    bohn = BohnGameView::create();
    bohn->retain();
    stage(bohn);
    GameUIManager::getInstance()->gameView = bohn;
    std::string seats;
    for (const char* n : {"ann", "bob", "cat", "dan", "eve"})
        seats += std::string(seats.empty() ? "" : ",") + R"({\"N\":\")" + n + R"(\",\"AG\":200000,\"isStart\":true})";
    feedBohn(R"({"evt":"stable","data":"{\"M\":1000,\"Id\":71,\"T\":15,\"ArrP\":[)" + seats + R"(]}"})");
    feedBohn(R"({"evt":"start_bet","data":"15"})");
    feedBohn(R"({"evt":"make_bet","makeBet":"bob","recvBet":"ann","amount":2})");
    feedBohn(R"({"evt":"make_bet","makeBet":"ann","recvBet":"cat","amount":1})");
    feedBohn(R"({"evt":"accept_bet","data":"{\"makeBet\":\"dan\",\"recvBet\":\"eve\",\"amount\":1}"})");
    feedBohn(R"({"evt":"lc","arr":[2,3],"deckCount":40,"nextTurn":""})");
    feedBohn(R"({"evt":"has_Vevi","arr":[13,6],"nextTurn":"dan"})");
    driver->advance(2.5f);
    GameUIManager::getInstance()->gameView = nullptr;
    bohnInputs = 0;
}

void feedBinh(const std::string& json) {
    rapidjson::Document doc;
    if (JsonUtil::parse(json, doc)) BinhJsonParser::handleBinhGameData(doc);
}

// A Binh table of four, dealt, with the arranging panel open.
void openBinh() {
    dropTable(binh);
    GamePlayManager* session = GamePlayManager::getInstance();
    session->curGameId = 8044;
    session->listDelayEvt.assign(1, DELAYEVT(0.f));
    binh = BinhGameView::create();
    binh->retain();
    binh->rng.seed(1);
    stage(binh);
    GameUIManager::getInstance()->gameView = binh;
    std::string seats;
    for (const char* n : {"ann", "bob", "cat", "dan"})
        seats += std::string(seats.empty() ? "" : ",") + R"({\"N\":\")" + n + R"(\",\"AG\":200000,\"level\":3})";
    feedBinh(R"({"evt":"stable","data":"{\"M\":1000,\"Id\":57,\"T\":60,\"bonusScore\":[3,0,2,8,0,10,0,0,4,0,5],\"ArrP\":[)" +
             seats + R"(]}"})");
    feedBinh(R"({"evt":"lc","data":"[1,14,27,40,2,15,28,41,3,16,29,42,4]","T":60})");
    driver->advance(3.6f);
    for (int slot : {3, 9}) {
        const engine::Vec2 at = binh->getPositionSortCard(slot);
        driver->touchDown(at);
        driver->touchUp(at);
    }
    GameUIManager::getInstance()->gameView = nullptr;
    binhInputs = 0;
}

void feedSlot(const std::string& json) {
    rapidjson::Document doc;
    if (JsonUtil::parse(json, doc)) HandlerSlotData::handleSlotData(doc);
}

// The player's short press on the spin button.
void tapSpin() {
    const engine::Vec2 at = engine::testing::Driver::worldCenter(slot->btnSpin.get());
    driver->touchDown(at);
    driver->touchUp(at);
}

// Money for the highest stake (5,000 a line on twenty lines), as a balance
// asked for would bring.
void topUpSlotMoney() {
    User* user = GamePlayManager::getInstance()->user;
    if (user->ag >= 100000) return;
    user->ag = 900000;
    slot->showMoney(user->ag);
}

// A configured slot machine with a spin out and its reels turning.
void openSlot() {
    dropTable(slot);
    GamePlayManager* session = GamePlayManager::getInstance();
    session->curGameId = 8818;
    session->listDelayEvt.assign(1, DELAYEVT(0.f));
    slot = SlotView::create();
    slot->retain();
    stage(slot);
    GameUIManager::getInstance()->gameView = slot;
    std::string lines = "[[1,1,1,1,1],[0,0,0,0,0],[2,2,2,2,2]";
    for (int k = 3; k < 20; ++k) {
        lines += ",[";
        for (int c = 0; c < 5; ++c) lines += (c ? "," : "") + std::to_string((k + c) % 3);
        lines += "]";
    }
    lines += "]";
    feedSlot(R"({"evt":"ctable","data":"{\"M\":100,\"Id\":77,\"Time\":10,)"
             R"(\"views\":[[0,1,2],[3,4,5],[6,7,8],[9,10,0],[1,2,3]],\"payLine\":)" +
             lines + R"(,\"payTable\":[[0,0,5,10,20]],\"freeSpinCount\":0,\"singleLineBet\":0,)"
                     R"(\"MarkBet\":[100,1000,5000]}"})");
    topUpSlotMoney();
    tapSpin();
    driver->advance(0.5f);
    if (!slot->isSpinning) std::fprintf(stderr, "fuzz_game_packet: the slot machine's opening spin did not go out\n");
    GameUIManager::getInstance()->gameView = nullptr;
    slotInputs = 0;
}

void feedBauCua(const std::string& json) {
    rapidjson::Document doc;
    if (JsonUtil::parse(json, doc)) BauCuaJsonParser::handleBauCuaGameData(doc);
}

// A Bau Cua table of four with betting open, bets on the gates and the
// countdown running.
void openBauCua() {
    dropTable(baucua);
    GamePlayManager* session = GamePlayManager::getInstance();
    session->curGameId = 8803;
    session->listDelayEvt.assign(1, DELAYEVT(0.f));
    baucua = BauCuaView::create();
    baucua->retain();
    stage(baucua);
    GameUIManager::getInstance()->gameView = baucua;
    std::string seats;
    for (const char* n : {"ann", "bob", "cat", "dan"})
        seats += std::string(seats.empty() ? "" : ",") + R"({\"N\":\")" + n + R"(\",\"AG\":500000,\"level\":3})";
    feedBauCua(R"({"evt":"stable","data":"{\"M\":100,\"Id\":55,\"T\":0,\"ArrP\":[)" + seats + R"(]}"})");
    feedBauCua(R"({"evt":"startgame"})");
    driver->advance(5.2f);
    baucua->selectedBet = 1000;
    if (!baucua->listGate.empty()) driver->tap(baucua->listGate[0].get());
    feedBauCua(R"({"evt":"bet","N":"ann","Num":"4;7","M":"1000;500"})");
    feedBauCua(R"({"evt":"bet","N":"bob","Num":"9;5","M":"1234;2000"})");
    feedBauCua(R"({"evt":"bet","N":"cat","Num":"1;21","M":"100;50000"})");
    driver->advance(1.5f);
    if (!baucua->isCanBet || baucua->listChipOnTable.empty())
        std::fprintf(stderr, "fuzz_game_packet: the Bau Cua round did not open\n");
    GameUIManager::getInstance()->gameView = nullptr;
    baucuaInputs = 0;
}

// --- Rummy ---
RummyGameView* rummy = nullptr;
int rummyInputs = 0;

void feedRummy(const std::string& json) {
    rapidjson::Document doc;
    if (JsonUtil::parse(json, doc)) RummyJsonParser::handleRummyGameData(doc);
}

// A Rummy table of four: the hand dealt and grouped, bob's discard taken by
// cat, cat's discard on the open pile, and the player's draw in his turn.
void openRummy() {
    GameUIManager::getInstance()->gameView = nullptr;
    dropTable(rummy);
    GamePlayManager* session = GamePlayManager::getInstance();
    session->curGameId = RummyGameView::kGameId;
    session->listDelayEvt.assign(1, DELAYEVT(0.f));
    rummy = RummyGameView::create();
    rummy->retain();
    stage(rummy);
    GameUIManager::getInstance()->gameView = rummy;
    std::string seats;
    int id = 100;
    for (const char* n : {"ann", "bob", "cat", "dan"})
        seats += std::string(seats.empty() ? "" : ",") + R"({\"N\":\")" + n + R"(\",\"AG\":200000,\"id\":)" +
                 std::to_string(id++) + "}";
    feedRummy(R"({"evt":"stable","data":"{\"M\":100,\"Id\":81,\"T\":20,\"ArrP\":[)" + seats + R"(]}"})");
    feedRummy(R"({"evt":"lc","arr":[1,2,3,14,15,16,27,28,40,41,60,9,22],"Dealer":"dan","nextTurn":"bob"})");
    session->listDelayEvt.assign(1, DELAYEVT(0.f));
    driver->advance(4.f);
    feedRummy(R"({"evt":"dc","N":"bob","C":[20],"NN":"cat"})");
    feedRummy(R"({"evt":"ac","N":"cat","C":20})");
    feedRummy(R"({"evt":"dc","N":"cat","C":[45],"NN":"ann","T":20})");
    feedRummy(R"({"evt":"bc","N":"ann","C":33})");
    driver->advance(1.f);
    if (rummy->listGroup.empty() || rummy->listCardDiscard.empty() || rummy->myPlayer == nullptr ||
        rummy->myPlayer->listCard.size() != 14)
        std::fprintf(stderr, "fuzz_game_packet: the Rummy hand did not open\n");
    GameUIManager::getInstance()->gameView = nullptr;
    rummyInputs = 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The settings store commits each "finish" count with a sync to disk: in
    // memory the sync is a no-op, so it does not dominate the inputs that
    // finish a round.
    const char* writable = fuzzsupport::makeScratchFolder();
    if (writable != nullptr) {
        engine::FileUtils::getInstance()->setWritablePath(writable);
        // The catalogue's fonts, as an installed client has them: a label
        // finds its font instead of logging the miss anew at each label it
        // builds. Pictures and sounds stay missing, so the tables are built
        // as they were (and a found sound would be kept as playing).
        const std::filesystem::path assets = std::filesystem::path(writable) / "assets";
        for (const std::string* entry : res::catalogue()) {
            if (entry->size() < 4 || entry->compare(entry->size() - 4, 4, ".ttf") != 0) continue;
            std::error_code error;
            std::filesystem::create_directories((assets / *entry).parent_path(), error);
            if (FILE* out = std::fopen((assets / *entry).c_str(), "wb")) std::fclose(out);
        }
        engine::FileUtils::getInstance()->setResourceRoot(assets.string());
    }
    // The log keeps one line: an input then frees the lines it adds, so the
    // fuzzer's leak check has nothing to look at.
    engine::LogSink::getInstance().setStderrEnabled(false);
    engine::LogSink::getInstance().setCapacity(1);
    // Calls to the Java side go nowhere: no JVM in the fuzzer's process.
    JavaCall::setCommandSink([](const std::string&) {});
    receiver = new SocketReceive();
    driver = new engine::testing::Driver();
    driver->runEmptyScene();
    table = GameView::create();
    table->retain();
    Player* me = Player::create();
    me->name = "ann";
    table->addPlayer(me);
    table->myPlayer = me;
    GamePlayManager::getInstance()->user->username = "ann";
    GamePlayManager::getInstance()->user->vip = 1;
    // The loading screen makes the configuration before any table: its first
    // use loads the stored game id over the session's.
    (void)GameConfigManager::getInstance();
    if (builds(1001)) openVevi2();
    if (builds(1004)) openVeviPlus();
    if (builds(8802)) openPokdeng();
    if (builds(8808)) openShow();
    if (builds(8810)) openBoogyi();
    if (builds(8807)) openBohn();
    if (builds(8044)) openBinh();
    if (builds(8818)) openSlot();
    if (builds(8803)) openBauCua();
    if (builds(RummyGameView::kGameId)) openRummy();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    GamePlayManager* session = GamePlayManager::getInstance();
    session->curGameId = gameOf(data[0]);
    const bool isVevi2 = session->curGameId == 1001;
    const bool isVeviPlus = session->curGameId == 1004;
    const bool isPokdeng = session->curGameId == 8802;
    const bool isShow = session->curGameId == 8808;
    const bool isBoogyi = session->curGameId == 8810;
    const bool isBohn = session->curGameId == 8807;
    const bool isBinh = session->curGameId == 8044;
    const bool isSlot = session->curGameId == 8818;
    const bool isBauCua = session->curGameId == 8803;
    const bool isRummy = session->curGameId == RummyGameView::kGameId;
    const bool scripted =
        isVevi2 || isVeviPlus || isPokdeng || isShow || isBoogyi || isBohn || isBinh || isSlot || isBauCua || isRummy;
    if (isVevi2 && ++vevi2Inputs >= 1000) openVevi2();
    if (isVevi2 && vevi2->players.empty()) reseatVevi2();
    if (isVeviPlus && (++veviplusInputs >= 1000 || veviplus->players.empty())) openVeviPlus();
    if (isPokdeng && (++pokdengInputs >= 1000 || pokdeng->players.empty())) openPokdeng();
    if (isShow && (++showInputs >= 1000 || show->players.empty())) openShow();
    if (isBoogyi && (++boogyiInputs >= 1000 || boogyi->players.empty())) openBoogyi();
    if (isBohn && (++bohnInputs >= 1000 || bohn->players.empty())) openBohn();
    if (isBinh && (++binhInputs >= 1000 || binh->players.empty())) openBinh();
    if (isSlot && ++slotInputs >= 1000) openSlot();
    if (isBauCua && (++baucuaInputs >= 1000 || baucua->players.empty())) openBauCua();
    if (isRummy && (++rummyInputs >= 1000 || rummy->players.empty())) openRummy();
    if (keptFolder != nullptr && scripted) {
        // A table built for this input starts its list again.
        const int since = isVevi2      ? vevi2Inputs
                          : isVeviPlus ? veviplusInputs
                          : isPokdeng  ? pokdengInputs
                          : isShow     ? showInputs
                          : isBoogyi   ? boogyiInputs
                          : isBohn     ? bohnInputs
                          : isBinh     ? binhInputs
                          : isSlot     ? slotInputs
                          : isBauCua   ? baucuaInputs
                                       : rummyInputs;
        keptNow = &keptInputs[kOnlyGame >= 0 ? kOnlyGame : data[0] % kGameCount];
        if (since == 0) keptNow->clear();
        keptNow->emplace_back(reinterpret_cast<const char*>(data), size);
    }
    session->curGameId = gameOf(data[0]);
    GameView* open = isVevi2      ? static_cast<GameView*>(vevi2)
                     : isVeviPlus ? static_cast<GameView*>(veviplus)
                     : isPokdeng  ? static_cast<GameView*>(pokdeng)
                     : isShow     ? static_cast<GameView*>(show)
                     : isBoogyi   ? static_cast<GameView*>(boogyi)
                     : isBohn     ? static_cast<GameView*>(bohn)
                     : isBinh     ? static_cast<GameView*>(binh)
                     : isSlot     ? static_cast<GameView*>(slot)
                     : isBauCua   ? static_cast<GameView*>(baucua)
                     : isRummy    ? static_cast<GameView*>(rummy)
                                  : table;
    if (scripted) stage(open);
    GameUIManager::getInstance()->gameView = (data[1] & 1) != 0 ? open : nullptr;
    if (!scripted) table->gameState = (data[1] >> 1) % 3;
    if (isSlot && (data[1] & 4) == 0 && !slot->isSpinning) {
        // The player spins again (the tap reaches the screen without the
        // dispatcher's view set).
        topUpSlotMoney();
        tapSpin();
    }
    // A hold the table set itself (a result playing out holds later messages
    // until its end) runs on into this input, as it does in the session, so
    // no message lands in the middle of that result; byte 1's holds (at most
    // 1 s) are over by an input's end, so a hold still running is the table's.
    std::vector<DELAYEVT>& queue = session->listDelayEvt;
    if (queue.empty() || queue.front().timeDelay <= 0.f) {
        queue.assign(1, DELAYEVT((data[1] & 8) != 0 ? 0.3f : 0.f));
        if ((data[1] & 16) != 0) queue.emplace_back(1.f);
    }
    session->countGamePlayed = 0;

    const std::string text(data + 2, data + size);
    if (!scripted) {
        deliver(text);
        for (int i = 0; i < 6; ++i) session->scheduleUpdateTime(0.1f);
    } else {
        // A sequence of messages on the engine clock, then its delayed steps.
        size_t start = 0;
        int quartersLeft = kMaxQuartersPerInput;
        for (size_t lines = 0; start <= text.size() && lines < kMaxLines; ++lines) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(start, end - start);
            start = end + 1;
            const int frames = framesOf(line);
            if (traceOn) std::fprintf(stderr, "step: %.200s\n", line.c_str());
            if (frames < 0) {
                deliver(line);
                tableFrame();
            } else {
                for (int left = std::min(frames, quartersLeft); left > 0; left -= kMaxQuartersPerFrame) {
                    const int quarters = std::min(left, kMaxQuartersPerFrame);
                    quartersLeft -= quarters;
                    tableFrame(0.25f * static_cast<float>(quarters));
                }
            }
            checkTableStep(open);
        }
        // The run-out in a few long frames: a timer fires at most once a
        // frame, so each delayed step still runs, without 24 frames' cost;
        // the replay tick still runs every 0.25 s.
        if (traceOn) std::fprintf(stderr, "step: the run-out\n");
        for (int i = 0; i < kRunOutFrames; ++i) tableFrame(kRunOutSeconds / kRunOutFrames);
        checkTableStep(open);
    }
    GameUIManager::getInstance()->gameView = nullptr;
    // The audio backend's record of what played would grow with every input.
    engine::AudioEngine::getInstance()->clearCalls();
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
