/*
 * Drives the table screen from JSON messages and reads back what it shows and sends. SetUp fills
 * the asset folder, prepares the shared session and opens the screen; a test then usually calls
 * seats, deal and finish in that order. These build a message with withData and pass it to msg,
 * which goes straight to the parser, while arrive takes the longer way through the receiver. Touch
 * helpers act at the screen's own slot positions. Sent requests are recovered from the shared log,
 * so TearDown has to empty it.
 */
#pragma once
// A real Binh table screen on a stepped engine: opened as the UI shell
// opens it, the card sheet's frames at 100 x 140, seats from a snapshot (the
// local "ann" first), the session's 0.1 s queue tick on the scene, messages
// handed to the dispatcher directly (msg) or through arrival and the hold
// (arrive), and readers of the game requests sent.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "../../messages/DispatchTestEnv.h"
#include "../../table/WidgetTestSupport.h"
#include "BinhAssets.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "games/binh/BinhGameView.h"
#include "games/binh/BinhJsonParser.h"
#include "network/SocketReceive.h"
#include "platform/JsonUtil.h"
#include "protocol/Packets.h"
#include "support/JsonEscape.h"
#include "table/Player.h"
#include "ui/GameUIManager.h"

class BinhTest : public ::testing::Test {
protected:
    static GamePlayManager* session() { return GamePlayManager::getInstance(); }
    engine::testing::Driver& driver() { return env.core().driver(); }

    // The order matters: assets, card frames and texts come before the screen that uses them, and
    // the session has its player before the screen opens.
    void SetUp() override {
        writeBinhAssets(env.core().assets());
        widgettest::registerCardFrames(env);
        widgettest::loadTexts(env, R"("binh_lung":"FOUL","binh_culu":"Full house","binh_culu_bonus":"Full house +%d",
            "binh_tuquy_bonus":"Four %s %d","binh_mauthau":"High","binh_doi":"Pair","binh_xam":"Three",
            "txt_waiting_game":"Waiting")");
        session()->user->username = "ann";
        session()->user->ag = 200000;
        session()->curGameId = 8044;
        // The session is shared between tests, so assign replaces whatever the list held with a
        // single entry built from 0.
        session()->listDelayEvt.assign(1, DELAYEVT(0.f));
        // The session's queue moves only while the driver advances the scene, about ten times per
        // engine second.
        driver().scene()->schedule([s = session()](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
        SocketReceive::installGamePacketHandler();
        view = BinhGameView::create();
        ASSERT_NE(view, nullptr);
        // A fixed seed, set before the screen is shown, makes its random choices repeat from run
        // to run.
        view->rng.seed(7);
        env.show(view);
        // Publishes the open screen for code that looks up the current table in the manager.
        // TearDown clears this pointer before it removes the screen.
        GameUIManager::getInstance()->gameView = view;
    }
    // Runs even when SetUp stopped at a failed assertion, so view may still be null here. Clearing
    // the log keeps this test's requests out of the next test's counts.
    void TearDown() override {
        GameUIManager::getInstance()->gameView = nullptr;
        if (view != nullptr) view->removeFromParent();
        view = nullptr;
        engine::LogSink::getInstance().clear();
    }

public:

protected:
    // Takes effect at once, with no queue or hold. A text that doesn't parse fails the test and
    // leaves only this helper.
    void msg(const std::string& json) {
        rapidjson::Document doc;
        ASSERT_TRUE(JsonUtil::parse(json, doc)) << json;
        BinhJsonParser::handleBinhGameData(doc);
    }
    // Doesn't step the driver, so a message that is held back waits until the test advances time
    // itself.
    void arrive(const std::string& json) {
        com_cubeia_firebase_io_protocol::GameTransportPacket packet;
        packet.gamedata.assign(json.begin(), json.end());
        receiver.handlePacket(&packet);
    }
    // The name is inserted unescaped, so it must not contain quotes or backslashes.
    static std::string seatJson(const std::string& name, long long money) {
        return R"({"N":")" + name + R"(","AG":)" + std::to_string(money) +
               R"(,"FId":0,"Av":1,"VIP":1,"level":3,"isStart":true})";
    }
    // The body travels as JSON text inside the string field data, hence the escaping. Fields in
    // outer land beside data and must begin with a comma: "lc", "[1,2]" and ",\"T\":60" give
    // {"evt":"lc","data":"[1,2]","T":60}.
    static std::string withData(const std::string& evt, const std::string& body, const std::string& outer = "") {
        return R"({"evt":")" + evt + R"(","data":")" + escaped(body) + "\"" + outer + "}";
    }
    // Seats the named players ("ann" first when listed).
    void seats(const std::vector<std::string>& names = {"ann", "bob", "cat", "dan"}, long long money = 200000,
               const std::string& extra = "") {
        std::string list;
        for (const std::string& n : names) list += (list.empty() ? "" : ",") + seatJson(n, money);
        // Unlike the outer argument of withData, extra goes inside the body, after the player
        // list; it too must begin with a comma. All players get the same money.
        msg(withData("stable", R"({"M":1000,"Id":57,"T":60,"ArrP":[)" + list + "]" + extra + "}"));
    }
    // The deal of the local codes (13 by default); steps until the panel is open.
    void deal(const std::vector<int>& codes = kHand, int turn = 60) {
        std::string list;
        for (int c : codes) list += (list.empty() ? "" : ",") + std::to_string(c);
        msg(withData("lc", "[" + list + "]", ",\"T\":" + std::to_string(turn)));
        // These 3.6 seconds have already passed when deal returns, so a test that measures time
        // counts from there.
        driver().advance(3.6f);
    }
    // Entries are complete JSON objects, normally from entry. Time isn't advanced, so animations
    // started by the result are still at their beginning.
    void finish(const std::vector<std::string>& entries) {
        std::string list;
        for (const std::string& e : entries) list += (list.empty() ? "" : ",") + e;
        msg(withData("finish", "[" + list + "]"));
    }
    // A result entry; wins are "name:score" pairs.
    static std::string entry(const std::string& name, long long m, int p1, int p2, int p3,
                             const std::vector<std::string>& wins = {}, bool foul = false, int mb = 0,
                             const std::string& extra = "") {
        // Splits at the first colon and copies the score unquoted, so "bob:-3" becomes
        // {"Name":"bob","Score":-3}. A pair without a colon would produce broken JSON.
        std::string w;
        for (const std::string& s : wins) {
            const size_t colon = s.find(':');
            w += (w.empty() ? "" : ",") +
                 (R"({"Name":")" + s.substr(0, colon) + R"(","Score":)" + s.substr(colon + 1) + "}");
        }
        // The three row bonuses are fixed at 0 and the cards shown are those of kHand, whoever the
        // entry is for. Further fields come in through extra, with a leading comma.
        return R"({"N":")" + name + R"(","M":)" + std::to_string(m) + R"(,"BL":)" + (foul ? "true" : "false") +
               R"(,"MB":)" + std::to_string(mb) + R"(,"hesochi1":)" + std::to_string(p1) + R"(,"hesochi2":)" +
               std::to_string(p2) + R"(,"hesochi3":)" + std::to_string(p3) +
               R"(,"bonuschi1":0,"bonuschi2":0,"bonuschi3":0,"ArrCard":)" + codesJson(kHand) + R"(,"ArrWin":[)" + w +
               "]" + extra + "}";
    }

    static std::string codesJson(const std::vector<int>& codes) {
        std::string list;
        for (int c : codes) list += (list.empty() ? "" : ",") + std::to_string(c);
        return "[" + list + "]";
    }
    Player* seat(const std::string& name) const { return view->getPlayer(name); }
    Player* me() const { return view->myPlayer; }
    // Codes in the order of the player's card list, so a test can see a swap as well as a changed
    // card.
    std::vector<int> handCodes() const {
        std::vector<int> out;
        for (const auto& c : me()->listCard) out.push_back(c->code);
        return out;
    }
    // Where slot i sits on the screen.
    engine::Vec2 slotAt(int i) const { return view->listSortPos[static_cast<size_t>(i)]; }
    void tapSlot(int i) {
        driver().touchDown(slotAt(i));
        driver().touchUp(slotAt(i));
    }
    // Drags the card in slot from onto slot to in steps, then lets go.
    void dragSlot(int from, int to, bool release = true) {
        // Both points are read before the touch begins, so the path stays fixed even if the screen
        // moves things during the drag.
        const engine::Vec2 a = slotAt(from), b = slotAt(to);
        driver().touchDown(a);
        // Eight moves of one eighth of the way each; the last one, at 8/8, lands exactly on the
        // target.
        for (int i = 1; i <= 8; ++i) driver().touchMove(a + (b - a) * (static_cast<float>(i) / 8.f));
        // With release false the finger stays down, so a test can look at the screen in mid-drag
        // and lift it later.
        if (release) driver().touchUp(b);
    }

    // Game requests sent since the start, as JSON texts.
    static std::vector<std::string> sentJson() {
        // Must match the sender's log text exactly. If that wording changes, no request is found
        // and the counts drop to 0.
        const std::string prefix = "====> SEND GAME DATA ====> ";
        std::vector<std::string> out;
        for (const std::string& line : engine::LogSink::getInstance().lines()) {
            const size_t at = line.find(prefix);
            if (at != std::string::npos) out.push_back(line.substr(at + prefix.size()));
        }
        return out;
    }
    static size_t sent(const std::string& evt) {
        size_t n = 0;
        for (const std::string& json : sentJson()) {
            rapidjson::Document d;
            if (JsonUtil::parse(json, d) && JsonUtil::getString(d, "evt") == evt) ++n;
        }
        return n;
    }
    // The last request of evt parsed ("evt" missing when none was sent).
    static rapidjson::Document lastSent(const std::string& evt) {
        rapidjson::Document last;
        // An empty object lets callers ask for a field even when nothing was sent.
        last.SetObject();
        for (const std::string& json : sentJson()) {
            rapidjson::Document d;
            // Later matches replace earlier ones. Swap exchanges the allocators along with the
            // values, so the kept request stays valid after d is gone.
            if (JsonUtil::parse(json, d) && JsonUtil::getString(d, "evt") == evt) last.Swap(d);
        }
        return last;
    }
    static std::vector<int> arrOf(const rapidjson::Value& request) {
        std::vector<int> out;
        const rapidjson::Value* arr = JsonUtil::getArray(request, "Arr");
        for (size_t i = 0; i < JsonUtil::size(arr); ++i) out.push_back(JsonUtil::asInt(JsonUtil::at(arr, i)));
        return out;
    }
    static size_t logCount(const std::string& text) { return engine::LogSink::getInstance().count(text); }
    // Counts effect calls whose file name contains the text, so a short name also matches longer
    // ones.
    static size_t played(const std::string& file) {
        size_t n = 0;
        for (const auto& call :
             engine::AudioEngine::getInstance()->getCalls(engine::AudioEngine::CallKind::PLAY_EFFECT))
            n += call.file.find(file) != std::string::npos ? 1 : 0;
        return n;
    }
    // A node counts as shown only if it and its whole chain of parents are visible. Null skips the
    // loop and gives false.
    static bool shown(const engine::Node* node) {
        for (const engine::Node* n = node; n != nullptr; n = n->getParent())
            if (!n->isVisible()) return false;
        return node != nullptr;
    }
    // A missing label yields a readable text, so a comparison fails instead of crashing.
    std::string text(engine::Label* label) const { return label != nullptr ? label->getString() : "<null>"; }

    // A hand without a special hand: front 2c 7d 9a, middle 3a 3b 5c 8d Jb,
    // back 4a 4b 6c Td Qa (codes: rank + 13 x suit - 14).
    static const std::vector<int> kHand;

    // Declared first, so it is built before the receiver and destroyed after it.
    DispatchEnv env;
    SocketReceive receiver;
    BinhGameView* view = nullptr;
};

// Numbers the deck from 1 to 52, suit by suit: rank 2 of suit 1 gives 2 + 13 - 14 = 1, and the ace
// (14) of suit 4 gives 14 + 52 - 14 = 52.
inline int binhCode(int rank, int suit) { return rank + 13 * suit - 14; }

// Listed in slot order: three front, five middle, five back. The rows already rise, from high card
// 9 through a pair of threes to a pair of fours, so the deal as it stands is no foul.
inline const std::vector<int> BinhTest::kHand = {
    binhCode(2, 3),  binhCode(7, 4), binhCode(9, 1), binhCode(3, 1), binhCode(3, 2),  binhCode(5, 3), binhCode(8, 4),
    binhCode(11, 2), binhCode(4, 1), binhCode(4, 2), binhCode(6, 3), binhCode(10, 4), binhCode(12, 1)};
