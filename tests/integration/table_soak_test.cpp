// Seeded soak runs of each table: the local table server's script of the game
// plays rounds in-process on the test's clock, its messages reach the client
// as received game packets, and the client's requests go back to the script.
// On top of the script, a seeded random source adds joins, leaves, a watcher
// instead of the player, reconnects (a fresh snapshot and new rounds),
// missing and repeated "finish", repeated messages and taps on live widgets
// or anywhere. The table check runs after every step; a run reports each
// kind of violation once, with its seed and step.
#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "BinhScript.h"
#include "BohnScript.h"
#include "BoogyiScript.h"
#include "PokdengScript.h"
#include "RummyScript.h"
#include "ShowScript.h"
#include "TableServer.h"
#include "Vevi2Script.h"
#include "VeviPlusScript.h"
#include "core/CoreTestEnv.h"
#include "core/DelayEvtQueue.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"
#include "table/PlayerView.h"
#include "engine/scene/Label.h"
#include "games/baucua/BauCuaView.h"
#include "games/rummy/RummyGameView.h"
#include "games/binh/BinhGameView.h"
#include "games/bohn/BohnGameView.h"
#include "games/boogyi/BoogyiView.h"
#include "games/pokdeng/PokdengView.h"
#include "games/show/ShowView.h"
#include "games/slot/ReelCol.h"
#include "games/slot/SlotView.h"
#include "games/vevi2/Vevi2View.h"
#include "games/veviplus/VeviPlusGameView.h"
#include "invariants/TableInvariants.h"
#include "network/SocketReceive.h"
#include "protocol/Packets.h"
#include "support/JsonEscape.h"
#include "table/BoxBetMoney.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "ui/GameUIManager.h"

namespace {

namespace fb = com_cubeia_firebase_io_protocol;

// The script's side of the table, in-process: what it sends is kept for the
// soak to deliver.
class ScriptLink : public tableserver::TableLink {
public:
    explicit ScriptLink(int32_t gameId) : _gameId(gameId) {}
    void sendGame(const std::string& json) override { outbox.push_back(json); }
    void sendService(const std::string&) override {}
    int32_t tableId() const override { return 57; }
    int32_t gameId() const override { return _gameId; }
    const std::string& playerName() const override { return _player; }
    int64_t playerMoney() const override { return 200000; }

    std::vector<std::string> outbox;

private:
    int32_t _gameId;
    std::string _player = "ann";
};

struct Table {
    const char* name;
    int32_t gameId;
    std::function<std::unique_ptr<tableserver::GameScript>(uint32_t)> script;
    std::function<GameView*()> screen;
};

void quiet(const std::string&) {}

template <class Script>
std::function<std::unique_ptr<tableserver::GameScript>(uint32_t)> scriptOf() {
    return [](uint32_t seed) { return std::make_unique<Script>(seed, quiet); };
}

const Table kTables[] = {
    {"Vevi2", 1001, scriptOf<tableserver::Vevi2Script>(), [] { return static_cast<GameView*>(Vevi2View::create()); }},
    {"VeviPlus", 1004, scriptOf<tableserver::VeviPlusScript>(),
     [] { return static_cast<GameView*>(VeviPlusGameView::create()); }},
    {"Pokdeng", 8802, scriptOf<tableserver::PokdengScript>(),
     [] { return static_cast<GameView*>(PokdengView::create()); }},
    {"Show", 8808, scriptOf<tableserver::ShowScript>(), [] { return static_cast<GameView*>(ShowView::create()); }},
    {"Boogyi", 8810, scriptOf<tableserver::BoogyiScript>(), [] { return static_cast<GameView*>(BoogyiView::create()); }},
    {"Bohn", 8807, scriptOf<tableserver::BohnScript>(), [] { return static_cast<GameView*>(BohnGameView::create()); }},
    {"Binh", 8044, scriptOf<tableserver::BinhScript>(), [] { return static_cast<GameView*>(BinhGameView::create()); }},
    {"Rummy", 8819, scriptOf<tableserver::RummyScript>(), [] { return static_cast<GameView*>(RummyGameView::create()); }},
};

const Table& tableOf(int32_t gameId) {
    for (const Table& t : kTables)
        if (t.gameId == gameId) return t;
    return kTables[0];
}

// One soak run: a table, a seed, whether the local user only watches.
struct SoakRun {
    int32_t gameId;
    uint32_t seed;
    bool watcher;
    // Joins and leaves of other seats; off, the seats stay as the script
    // seats them (reconnects, repeats, drops and taps still come).
    bool seatChanges = true;
};

std::ostream& operator<<(std::ostream& os, const SoakRun& r) {
    return os << tableOf(r.gameId).name << "_seed" << r.seed << (r.watcher ? "_watcher" : "")
              << (r.seatChanges ? "" : "_steadySeats");
}

// What a run found: each kind of violation (its text up to the first digit)
// once, with the step it first showed at.
// The soak's own events (joins, leaves, reconnects, dropped and repeated
// messages) of the last steps go with each first finding.
struct Findings {
    std::vector<std::string> first;
    std::set<std::string> kinds;
    std::vector<std::string> trail;
    size_t total = 0;
    std::vector<std::string> taps;
    void event(int step, const std::string& what) {
        const bool tap = what.rfind("tap ", 0) == 0;
        std::vector<std::string>& ring = tap ? taps : trail;
        ring.push_back(std::to_string(step) + " " + what);
        if (ring.size() > (tap ? 3u : 6u)) ring.erase(ring.begin());
    }
    void add(uint32_t seed, int step, const std::string& what) {
        ++total;
        std::string kind = what.substr(0, what.find_first_of("0123456789("));
        if (!kinds.insert(kind).second) return;
        std::string line = "seed " + std::to_string(seed) + " step " + std::to_string(step) + ": " + what + "\n    after:";
        for (const std::string& t : trail) line += " [" + t + "]";
        for (const std::string& t : taps) line += " [" + t + "]";
        first.push_back(line);
    }
};

class TableSoak : public ::testing::TestWithParam<SoakRun> {
protected:
    static constexpr int kSteps = 1500;      // 0.1 s of game time each
    static constexpr float kStep = 0.1f;
    static constexpr int64_t kStepMillis = 100;

    void SetUp() override {
        env = std::make_unique<CoreTestEnv>();
        engine::FileUtils::getInstance()->setResourceRoot(VEVI_PLACEHOLDER_ASSETS_DIR);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("img/card/sprites.plist");
        engine::LogSink::getInstance().setStderrEnabled(false);
        scene = env->driver().runEmptyScene();
        session = GamePlayManager::getInstance();
        scene->schedule([s = session](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
        receiver = std::make_unique<SocketReceive>();
    }
    void TearDown() override {
        GameUIManager::getInstance()->gameView = nullptr;
        receiver.reset();
        env.reset();
    }

    void deliver(const std::string& json) {
        fb::GameTransportPacket packet;
        packet.gamedata.assign(json.begin(), json.end());
        receiver->handlePacket(&packet);
        tracker->received(json);
    }

    // A snapshot from the script, turned into a watcher's one when only
    // watching: "vtable", with the script's last seat left out so that the
    // watcher's own place fits on the table.
    std::string asSeen(const std::string& json) const {
        if (!GetParam().watcher || tableinvariants::evtOf(json) != "stable") return json;
        rapidjson::Document outer, data;
        outer.Parse(json.c_str(), json.size());
        if (outer.HasParseError() || !outer.IsObject() || !outer.HasMember("data") || !outer["data"].IsString())
            return json;
        data.Parse(outer["data"].GetString());
        if (data.HasParseError() || !data.IsObject() || !data.HasMember("ArrP") || !data["ArrP"].IsArray())
            return json;
        if (!data["ArrP"].Empty()) data["ArrP"].PopBack();
        return R"({"evt":"vtable","data":")" + escaped(textOf(data)) + R"("})";
    }
    static std::string textOf(const rapidjson::Value& value) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        value.Accept(writer);
        return buffer.GetString();
    }

    static std::string jtable(const std::string& name) {
        return R"({"evt":"jtable","data":")" +
               escaped(R"({"N":")" + name +
                       R"(","AG":500000,"FId":0,"Av":2,"VIP":1,"level":4,"isStart":true,"sIP":"1.2.3.4","id":9})") +
               R"("})";
    }

    // A watcher takes a place of his own at a full table: the server's last
    // seat leaves it (the script still plays that seat).
    void makeRoom(GameView* view) {
        while (view->players.size() > view->getViewPos().size()) {
            Player* last = nullptr;
            for (Player* seat : view->players)
                if (seat != nullptr && seat->name != session->user->username) last = seat;
            if (last == nullptr) return;
            const size_t before = view->players.size();
            deliver(R"({"evt":"ltable","Name":")" + last->name + R"("})");
            if (view->players.size() == before) return;
        }
    }

    // A tap on a live widget of the screen (most of the time) or anywhere.
    // Returns what was tapped (a widget's name, or "point").
    std::string tapSomewhere(std::mt19937& random, GameView* view) {
        std::uniform_int_distribution<int> coin(0, 99);
        if (coin(random) < 70) {
            std::vector<engine::ui::Widget*> live;
            for (engine::ui::Widget* w : env->driver().findAllOf<engine::ui::Widget>(view)) {
                bool shown = w->isRunning() && w->isEnabled() && w->isTouchEnabled();
                for (engine::Node* n = w; shown && n != nullptr; n = n->getParent()) shown = n->isVisible();
                // Leaving the table ends the run's screen: the menu stays closed.
                if (shown && w->getName() != "btnMenu") live.push_back(w);
            }
            if (!live.empty()) {
                engine::ui::Widget* w = live[std::uniform_int_distribution<size_t>(0, live.size() - 1)(random)];
                std::string name = w->getName();
                for (engine::Node* n = w->getParent(); name.empty() && n != nullptr; n = n->getParent())
                    if (!n->getName().empty()) name = "(a widget in " + n->getName() + ")";
                if (name.empty()) {
                    const engine::Vec2 c = engine::testing::Driver::worldCenter(w);
                    name = "(a widget at " + std::to_string(static_cast<int>(c.x)) + "," +
                           std::to_string(static_cast<int>(c.y)) + ")";
                }
                env->driver().tap(w);
                return name;
            }
        }
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        env->driver().tap(engine::Vec2(std::uniform_real_distribution<float>(0.f, size.width)(random),
                                       std::uniform_real_distribution<float>(0.f, size.height * 0.9f)(random)));
        return "point";
    }

    Findings soak() {
        const SoakRun run = GetParam();
        const Table& table = tableOf(run.gameId);
        std::mt19937 random(run.seed);
        std::uniform_int_distribution<int> percent(0, 999);
        session->curGameId = run.gameId;
        session->listDelayEvt.assign(1, DELAYEVT(0.f));
        session->user->username = run.watcher ? "zed" : "ann";
        session->user->ag = 200000;
        Findings found;
        GameView* view = table.screen();
        EXPECT_NE(view, nullptr);
        if (view == nullptr) return found;
        scene->addChild(view);
        GameUIManager::getInstance()->gameView = view;

        tableinvariants::SentRequests requests;
        tracker = std::make_unique<tableinvariants::RoundTracker>(run.gameId);
        const tableinvariants::TableRules* rules = tableinvariants::rulesFor(run.gameId);
        bool watching = false;
        ScriptLink link(run.gameId);
        std::unique_ptr<tableserver::GameScript> script = table.script(run.seed);
        script->onJoined(link);
        const std::vector<std::string> newcomers = {"hal", "ivy", "jon", "kim"};
        int64_t millis = 0, joinedAt = 0;

        for (int step = 0; step < kSteps; ++step) {
            millis += kStepMillis;
            // Now and then: a reconnect, a join, a leave, a tap.
            const int roll = percent(random);
            if (roll < 1) {
                found.event(step, "reconnect");
                script->onJoined(link);
                joinedAt = millis;
            } else if (roll < 13 && run.seatChanges) {
                // The server seats a newcomer only while the table has room.
                if (view->players.size() < view->getViewPos().size()) {
                    const std::string& name =
                        newcomers[std::uniform_int_distribution<size_t>(0, newcomers.size() - 1)(random)];
                    found.event(step, "join " + name);
                    deliver(jtable(name));
                }
            } else if (roll < 23 && run.seatChanges && !view->players.empty()) {
                Player* seat = view->players[std::uniform_int_distribution<size_t>(0, view->players.size() - 1)(random)];
                if (seat != nullptr && seat->name != session->user->username) {
                    found.event(step, "leave " + seat->name + (view->gameState == 1 ? " mid-round" : ""));
                    deliver(R"({"evt":"ltable","Name":")" + seat->name + R"("})");
                }
            } else if (roll < 80) {
                const std::string tapped = tapSomewhere(random, view);
                if (tapped != "point") found.event(step, "tap " + tapped);
            }
            script->onTick(link, millis - joinedAt);
            std::vector<std::string> outbox;
            outbox.swap(link.outbox);
            for (const std::string& json : outbox) {
                const std::string message = asSeen(json);
                const std::string evt = tableinvariants::evtOf(message);
                if (evt == "vtable") watching = true;
                // A game that seats its watchers at the next round start.
                if (watching && rules != nullptr && rules->roundStartSeatsWatcher && rules->roundStarts.count(evt) != 0)
                    watching = false;
                // The deal of the script's own seat goes to that seat alone.
                if (watching && evt == "lc") continue;
                const bool finish = evt == "finish";
                const int dice = percent(random);
                if (finish && dice < 60) {  // a missing "finish"
                    found.event(step, "finish dropped");
                    continue;
                }
                deliver(message);
                if ((finish && dice < 160) || dice < 8) {  // repeated
                    found.event(step, "repeated " + tableinvariants::evtOf(message));
                    deliver(message);
                }
                makeRoom(view);
            }
            env->driver().advance(kStep);

            tableinvariants::CheckContext context;
            context.gameId = run.gameId;
            context.sent = requests.take();
            context.watching = watching;
            context.round = tracker->round();
            for (const std::string& what : checkTableInvariants(view, context)) found.add(run.seed, step, what);
            for (const std::string& json : context.sent) script->onGamePacket(link, json);
            if (GameUIManager::getInstance()->gameView.get() != view) break;  // the screen closed
        }
        return found;
    }

    std::unique_ptr<CoreTestEnv> env;
    engine::Scene* scene = nullptr;
    GamePlayManager* session = nullptr;
    std::unique_ptr<SocketReceive> receiver;
    std::unique_ptr<tableinvariants::RoundTracker> tracker;
};

TEST_P(TableSoak, EveryStepKeepsTheTableInvariants) {
    const Findings found = soak();
    std::ostringstream report;
    for (const std::string& line : found.first) report << "\n  " << line;
    EXPECT_EQ(found.total, 0u) << GetParam() << ":" << report.str();
}

// A table screen of one game played by its script, message by message, for
// the focused cases below.
class ScriptedTable : public ::testing::Test {
protected:
    void SetUp() override {
        env = std::make_unique<CoreTestEnv>();
        engine::FileUtils::getInstance()->setResourceRoot(VEVI_PLACEHOLDER_ASSETS_DIR);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("img/card/sprites.plist");
        engine::LogSink::getInstance().setStderrEnabled(false);
        engine::Scene* scene = env->driver().runEmptyScene();
        scene->schedule([](float dt) { GamePlayManager::getInstance()->scheduleUpdateTime(dt); }, 0.1f,
                        "session_tick");
        receiver = std::make_unique<SocketReceive>();
    }
    void TearDown() override {
        GameUIManager::getInstance()->gameView = nullptr;
        receiver.reset();
        env.reset();
    }
    // Opens the screen of gameId and seats the script's table.
    void open(int32_t gameId, uint32_t seed) {
        const Table& table = tableOf(gameId);
        GamePlayManager* session = GamePlayManager::getInstance();
        session->curGameId = gameId;
        session->listDelayEvt.assign(1, DELAYEVT(0.f));
        session->user->username = "ann";
        session->user->ag = 200000;
        view = table.screen();
        ASSERT_NE(view, nullptr);
        env->driver().scene()->addChild(view);
        GameUIManager::getInstance()->gameView = view;
        link = std::make_unique<ScriptLink>(gameId);
        script = table.script(seed);
        script->onJoined(*link);
        flush();
        context.gameId = gameId;
    }
    void flush() {
        std::vector<std::string> outbox;
        outbox.swap(link->outbox);
        for (const std::string& json : outbox) {
            fb::GameTransportPacket packet;
            packet.gamedata.assign(json.begin(), json.end());
            receiver->handlePacket(&packet);
        }
    }
    // Plays 0.1 s steps until done holds (at most limitMs of game time).
    template <class Done>
    bool playUntil(Done done, int64_t limitMs = 60000) {
        for (int64_t end = millis + limitMs; millis < end; ) {
            if (done()) return true;
            millis += 100;
            script->onTick(*link, millis);
            flush();
            env->driver().advance(0.1f);
            for (const std::string& json : requests.take()) script->onGamePacket(*link, json);
        }
        return done();
    }
    static bool live(const engine::ui::Widget* w) {
        if (w == nullptr || !w->isRunning() || !w->isEnabled() || !w->isTouchEnabled()) return false;
        for (const engine::Node* n = w; n != nullptr; n = n->getParent())
            if (!n->isVisible()) return false;
        return true;
    }
    static bool has(const std::vector<std::string>& found, const std::string& rule) {
        return std::any_of(found.begin(), found.end(), [&](const std::string& f) { return f.rfind(rule, 0) == 0; });
    }

    std::unique_ptr<CoreTestEnv> env;
    std::unique_ptr<SocketReceive> receiver;
    std::unique_ptr<ScriptLink> link;
    std::unique_ptr<tableserver::GameScript> script;
    tableinvariants::SentRequests requests;
    GameView* view = nullptr;
    int64_t millis = 0;
    tableinvariants::CheckContext context;
};

// The check itself, on a Pokdeng table dealt by its script: a clean table
// passes; a card moved beside another seat, a live bet button while
// watching, a round request between rounds and an unpaid money label fail.
class TableCheckRules : public ScriptedTable {
protected:
    Card* firstCard() const {
        for (Player* p : view->players)
            if (p != nullptr && p != view->myPlayer && !p->listCard.empty()) return p->listCard.front().get();
        return nullptr;
    }
};

TEST_F(TableCheckRules, EachRuleFlagsItsFault) {
    open(8802, 7);
    ASSERT_TRUE(playUntil([this] { return firstCard() != nullptr; }));
    playUntil([] { return false; }, 3000);  // the deal lands
    auto* pokdeng = dynamic_cast<PokdengView*>(view);
    ASSERT_NE(pokdeng, nullptr);
    ASSERT_GE(view->players.size(), 3u);
    Card* card = firstCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(checkTableInvariants(view, context), std::vector<std::string>());

    // A card drawn at another seat's place.
    const engine::Vec2 home = card->getPosition();
    Player* other = nullptr;
    for (Player* p : view->players)
        if (p != nullptr && p->listCard.empty() == false && p->listCard.front().get() != card) other = p;
    ASSERT_NE(other, nullptr);
    PlayerView* there = other->playerView;
    card->setPosition(card->getParent()->convertToNodeSpace(there->getParent()->convertToWorldSpace(there->getPosition())));
    EXPECT_TRUE(has(checkTableInvariants(view, context), "beside:"));
    card->setPosition(home);

    // A live bet button and a bet request while only watching; a bet between rounds.
    ASSERT_FALSE(pokdeng->listBetButton.empty());
    engine::ui::Button* bet = pokdeng->listBetButton.front();
    for (engine::Node* n = bet; n != nullptr; n = n->getParent()) n->setVisible(true);
    bet->setEnabled(true);
    bet->setTouchEnabled(true);
    context.watching = true;
    context.sent = {R"({"evt":"bm","M":1000})"};
    std::vector<std::string> found = checkTableInvariants(view, context);
    EXPECT_TRUE(has(found, "watcher: the game control")) << found.size();
    EXPECT_TRUE(has(found, "watcher: a watcher sent"));
    context.watching = false;
    context.round = tableinvariants::CheckContext::Round::Closed;
    EXPECT_TRUE(has(checkTableInvariants(view, context), "rounds: sent between rounds"));
    context.sent.clear();

    // Money shown that the seat does not hold, and a server figure not shown
    // (once no payment is pending).
    ASSERT_TRUE(playUntil([this] { return view->getNumberOfRunningActions() == 0; }));
    Player* seat = view->players.front();
    seat->money += 500;
    EXPECT_TRUE(has(checkTableInvariants(view, context), "money:"));
    seat->money -= 500;
    context.serverMoney[seat->name] = seat->money + 700;
    EXPECT_TRUE(has(checkTableInvariants(view, context), "money:"));
    context.pending[seat->name] = -700;
    EXPECT_FALSE(has(checkTableInvariants(view, context), "money:"));
    context.serverMoney.clear();
    context.pending.clear();

    // A bet box shown at a slot no seat holds; then at the place a seat left
    // empty this round, where it stays until the round's end.
    Player* leaver = nullptr;
    for (Player* p : view->players)
        if (p != view->myPlayer) leaver = p;
    ASSERT_NE(leaver, nullptr);
    const int held = pokdeng->slotOf(leaver);
    int empty = -1;
    for (int k = 1; k < static_cast<int>(pokdeng->listBoxBet.size()) && empty < 0; ++k) {
        bool taken = false;
        for (Player* p : view->players) taken = taken || pokdeng->slotOf(p) == k;
        if (!taken && pokdeng->listBoxBet[static_cast<size_t>(k)] != nullptr) empty = k;
    }
    ASSERT_GE(empty, 0);
    pokdeng->listBoxBet[static_cast<size_t>(empty)]->setValue(1000);
    EXPECT_TRUE(has(checkTableInvariants(view, context), "beside: widget"));
    pokdeng->listBoxBet[static_cast<size_t>(empty)]->setValue(0);
    view->gameState = 1;
    pokdeng->listBoxBet[static_cast<size_t>(held)]->setValue(1000);
    link->outbox.push_back(R"({"evt":"ltable","Name":")" + leaver->name + R"("})");
    flush();
    EXPECT_FALSE(has(checkTableInvariants(view, context), "beside: widget"));
    // A seat that left this round excuses its own place only.
    pokdeng->listBoxBet[static_cast<size_t>(empty)]->setValue(1000);
    EXPECT_TRUE(has(checkTableInvariants(view, context), "beside: widget"));
}

// The slot machine's and Bau Cua's own rules: a reel turning with no spin
// out, a money label below 0 and a clock below 0 are flagged.
TEST_F(TableCheckRules, SlotAndBauCuaRulesFlagTheirFaults) {
    GamePlayManager* session = GamePlayManager::getInstance();
    session->curGameId = 8818;
    SlotView* slot = SlotView::create();
    env->driver().scene()->addChild(slot);
    slot->genslot({{0, 1, 2}, {3, 4, 5}, {6, 7, 8}, {9, 10, 0}, {1, 2, 3}});
    ASSERT_EQ(slot->listReelCol.size(), 5u);
    EXPECT_EQ(checkTableInvariants(slot), std::vector<std::string>());
    slot->listReelCol[2]->spin();
    EXPECT_TRUE(has(checkTableInvariants(slot), "reels: reel 2 turns"));
    slot->isSpinning = true;
    slot->spinsSent = 1;
    EXPECT_EQ(checkTableInvariants(slot), std::vector<std::string>());
    slot->resultsTaken = 2;
    EXPECT_TRUE(has(checkTableInvariants(slot), "reels:"));
    slot->resultsTaken = 1;
    slot->lbMoney->setString("-5");
    EXPECT_TRUE(has(checkTableInvariants(slot), "money: the machine shows -5"));
    // Out of a spin the box shows the balance; a machine without five reels
    // takes no spin.
    slot->isSpinning = false;
    slot->listReelCol[2]->stopAllActionCol();
    slot->listReelCol[2]->isStop = true;
    session->user->ag = 4200;
    slot->showMoney(4200);
    EXPECT_EQ(checkTableInvariants(slot), std::vector<std::string>());
    session->user->ag = 9000;
    EXPECT_TRUE(has(checkTableInvariants(slot), "money: the machine's box shows 4,200"));
    slot->showMoney(9000);
    slot->removeFromParent();
    SlotView* bare = SlotView::create();
    env->driver().scene()->addChild(bare);
    bare->showMoney(9000);
    EXPECT_EQ(checkTableInvariants(bare), std::vector<std::string>());
    bare->isReady = true;
    EXPECT_TRUE(has(checkTableInvariants(bare), "reels: a machine of 0 reels is ready"));
    bare->removeFromParent();

    session->curGameId = 8803;
    BauCuaView* baucua = BauCuaView::create();
    env->driver().scene()->addChild(baucua);
    EXPECT_EQ(checkTableInvariants(baucua), std::vector<std::string>());
    baucua->timeCountDown = -1;
    EXPECT_TRUE(has(checkTableInvariants(baucua), "clock:"));
    baucua->timeCountDown = 0;
    baucua->lastWinningGates = {0, 21};
    EXPECT_TRUE(has(checkTableInvariants(baucua), "bounds: a winning gate index 21"));
    baucua->lastWinningGates.clear();
    // While betting runs the local chips make the round's bet total.
    baucua->isCanBet = true;
    baucua->myTotalBet = 1000;
    EXPECT_TRUE(has(checkTableInvariants(baucua), "bets: the local chips on the board make 0"));
    baucua->myTotalBet = 0;
    EXPECT_EQ(checkTableInvariants(baucua), std::vector<std::string>());
    baucua->removeFromParent();
}

// A table snapshot ends the round on show: the bet buttons of the round
// before it take no tap, and nothing is offered before the next round opens.
TEST_F(ScriptedTable, BohnSnapshotEndsTheOldRoundsBetButtons) {
    open(8807, 5);
    auto* bohn = dynamic_cast<BohnGameView*>(view);
    ASSERT_NE(bohn, nullptr);
    // The bet buttons beside the seats, the bet-all row and "Receive all".
    auto controls = [bohn] {
        std::vector<engine::ui::Widget*> out;
        for (auto& entry : bohn->betButtons)
            for (auto& button : entry.second) out.push_back(button.get());
        if (bohn->nodeBetAll != nullptr)
            for (engine::Node* child : bohn->nodeBetAll->getChildren())
                out.push_back(dynamic_cast<engine::ui::Widget*>(child));
        out.push_back(bohn->btnReceiveAll.get());
        return out;
    };
    auto anyLive = [&controls] {
        for (engine::ui::Widget* w : controls())
            if (live(w)) return true;
        return false;
    };
    ASSERT_TRUE(playUntil([bohn] { return !bohn->betButtons.empty() && live(bohn->betButtons.begin()->second[0].get()); }));
    std::vector<engine::Vec2> places;
    for (engine::ui::Widget* w : controls())
        if (live(w)) places.push_back(engine::testing::Driver::worldCenter(w));
    ASSERT_GE(places.size(), 3u);
    (void)requests.take();

    script->onJoined(*link);  // the table again, as after a reconnect
    flush();
    env->driver().advance(0.1f);
    EXPECT_FALSE(anyLive());
    for (const engine::Vec2& p : places) env->driver().tap(p);
    env->driver().advance(0.1f);
    for (const std::string& json : requests.take()) {
        const std::string evt = tableinvariants::evtOf(json);
        EXPECT_TRUE(evt != "make_bet" && evt != "accept_all" && evt != "accept_bet") << json;
    }
}

// Seat changes (joins and leaves of other seats), a watcher, and steady seats.
std::vector<SoakRun> seatChangeRuns(int32_t gameId) { return {{gameId, 1, false}, {gameId, 2, false}, {gameId, 3, false}}; }
std::vector<SoakRun> watcherRuns(int32_t gameId) { return {{gameId, 4, true, false}, {gameId, 7, true, false}}; }
std::vector<SoakRun> steadyRuns(int32_t gameId) { return {{gameId, 5, false, false}, {gameId, 6, false, false}}; }

std::string runName(const ::testing::TestParamInfo<SoakRun>& info) {
    std::ostringstream os;
    os << info.param;
    return os.str();
}

#define SOAK_RUNS(suite, runs, gameId) \
    INSTANTIATE_TEST_SUITE_P(suite, TableSoak, ::testing::ValuesIn(runs(gameId)), runName)

// Every table: seat changes mid-round, a watcher, and steady seats.
SOAK_RUNS(Vevi2SeatChanges, seatChangeRuns, 1001);
SOAK_RUNS(VeviPlusSeatChanges, seatChangeRuns, 1004);
SOAK_RUNS(PokdengSeatChanges, seatChangeRuns, 8802);
SOAK_RUNS(ShowSeatChanges, seatChangeRuns, 8808);
SOAK_RUNS(BoogyiSeatChanges, seatChangeRuns, 8810);
SOAK_RUNS(BohnSeatChanges, seatChangeRuns, 8807);
SOAK_RUNS(BinhSeatChanges, seatChangeRuns, 8044);

SOAK_RUNS(BohnWatcher, watcherRuns, 8807);
SOAK_RUNS(Vevi2Watcher, watcherRuns, 1001);
SOAK_RUNS(VeviPlusWatcher, watcherRuns, 1004);
SOAK_RUNS(ShowWatcher, watcherRuns, 8808);
SOAK_RUNS(BinhWatcher, watcherRuns, 8044);
SOAK_RUNS(PokdengWatcher, watcherRuns, 8802);
SOAK_RUNS(BoogyiWatcher, watcherRuns, 8810);

SOAK_RUNS(Vevi2SteadySeats, steadyRuns, 1001);
SOAK_RUNS(VeviPlusSteadySeats, steadyRuns, 1004);
SOAK_RUNS(PokdengSteadySeats, steadyRuns, 8802);
SOAK_RUNS(ShowSteadySeats, steadyRuns, 8808);
SOAK_RUNS(BoogyiSteadySeats, steadyRuns, 8810);
SOAK_RUNS(BohnSteadySeats, steadyRuns, 8807);
SOAK_RUNS(BinhSteadySeats, steadyRuns, 8044);
SOAK_RUNS(RummySeatChanges, seatChangeRuns, 8819);
SOAK_RUNS(RummyWatcher, watcherRuns, 8819);
SOAK_RUNS(RummySteadySeats, steadyRuns, 8819);

}  // namespace
