// Whole Boogyi rounds through the fake game server on 127.0.0.1, on the
// engine clock: the countdown to the round, the bet panel with its chips,
// slider and presets for a non-banker, "make_bet" broadcasts, the deal, the
// arranging overlay driven by taps and drags on the cards, "sort", every
// result kind on the seat ribbons, the result sequence with the hold that
// its last step releases, the jackpot payout, settlement, restored and
// watched tables, leaving with a running round, and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../table/SeatTestSupport.h"
#include "ClientFlowTest.h"
#include "core/ConfigLoader.h"
#include "core/DelayEvtQueue.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "fakeserver/FakeGameServer.h"
#include "games/boogyi/BoogyiView.h"
#include "platform/JsonUtil.h"
#include "support/ImageBytes.h"
#include "support/JsonEscape.h"
#include "table/BoxBetMoney.h"
#include "table/ChatHistory.h"
#include "table/Player.h"
#include "table/PlayerView.h"

namespace wire = fakeserver::packets;
using fakeserver::Body;
using fakeserver::Fields;
using fakeserver::Frame;

namespace {

// Every game frame the tests deliver is addressed to this table, and snapshot() repeats the number
// by hand as "Id":88, so a change here needs the same change there and in the "Table 88: 1K"
// check.
constexpr int kTable = 88;
// Ranks above ten for card(). The ace is the top rank, so the codes of a suit end with it: card(1,
// 2) is 1, card(1, A) is 13 and the next suit starts at card(2, 2), which is 14. The highest code
// is card(4, A), 52.
constexpr int A = 14, J = 11, Q = 12, K = 13;
// Card code of a suit (1..4) and rank (2..14, ace 14).
int card(int suit, int rank) { return (suit - 1) * 13 + (rank - 1); }

// Writes the codes as a JSON array in their given order, with a comma before each element but the
// first. An empty vector gives "[]". The order matters to the callers, because the view ranks
// hands by it and the "sort" checks compare it.
std::string list(const std::vector<int>& codes) {
    std::string out = "[";
    for (size_t i = 0; i < codes.size(); ++i) out += (i > 0 ? "," : "") + std::to_string(codes[i]);
    return out + "]";
}

// One seat of a snapshot or a join message. A bare {"cat"} means 100,000 chips, enough that such a
// seat does not limit the bets unless a test gives another seat less.
struct SeatEntry {
    // Left non-explicit on purpose: the brace lists in the tests, such as {"bob", 50000}, convert
    // to a SeatEntry through it, and an explicit constructor would stop them compiling.
    SeatEntry(std::string n, long long c = 100000, std::string e = "")  // NOLINT: brace lists
        : name(std::move(n)), chips(c), extra(std::move(e)) {}
    std::string name;
    long long chips;
    std::string extra;  // more keys, each with a leading comma
};

// The name is pasted in without escaping, so it must not hold quotes or backslashes. Each seat
// gets the same "id", so seats are told apart by name alone. The extra keys follow that id
// directly, which is why they must bring their own leading comma.
std::string seatJson(const SeatEntry& s) {
    return R"({"N":")" + s.name + R"(","chipStack":)" + std::to_string(s.chips) +
           R"(,"AG":900000,"FId":0,"Av":1,"VIP":1,"level":3,"isStart":true,"sIP":"10.9.8.7","id":5)" + s.extra +
           "}";
}

// One player's line of a "finish" result: m is the change of the round, chipStack the stack after
// it, three and two the arranged hand, x the multiplier. The two amounts are independent here, so
// a caller has to keep them consistent. The level of 7 differs from the 3 in seatJson(), which
// lets a test see that the result updates it.
std::string entry(const std::string& name, long long m, long long chipStack, const std::vector<int>& three,
                  const std::vector<int>& two, int x = 1) {
    return R"({"N":")" + name + R"(","bet":0,"M":)" + std::to_string(m) + R"(,"chipStack":)" +
           std::to_string(chipStack) + R"(,"AG":0,"X":)" + std::to_string(x) + R"(,"arr3Card":)" + list(three) +
           R"(,"arr2Card":)" + list(two) + R"(,"level":7})";
}

// Collects texts depth first, a node's own text before those of its children, so the result
// follows the order of the tree. A null node gives an empty list, so a check on a missing panel
// fails as an expectation instead of crashing.
std::vector<std::string> textsUnder(engine::Node* node) {
    std::vector<std::string> out;
    if (node == nullptr) return out;
    std::string t;
    if (engine::testing::Driver::textOf(node, t)) out.push_back(t);
    for (engine::Node* child : node->getChildren())
        for (const std::string& s : textsUnder(child)) out.push_back(s);
    return out;
}

// Compares whole strings: "2" does not match "X2". The chat log test needs a substring search and
// brings its own count().
bool has(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

std::string labelText(engine::Node* node) {
    std::string t;
    return node != nullptr && engine::testing::Driver::textOf(node, t) ? t : std::string("<none>");
}

}  // namespace

// The fixture that plays the server's side. game() and service() push messages to the client,
// request() reads back what the client sent, and driver() taps and moves the engine clock. Nothing
// runs between advance() calls, so the times in a test add up exactly from its first message.
class BoogyiFlowTest : public ClientFlowTest {
protected:
    // The base class goes first because env, scene and session, used below, are its members.
    // Images, card frames and texts are all in place before a test opens the table in join().
    void SetUp() override {
        ClientFlowTest::SetUp();
        for (const char* png :
             {"img/game/maubinh/black_mask.png", "img/game/boogyi/bg_false.png", "img/game/boogyi/sp_false.png",
              "img/game/boogyi/cong.png", "img/game/boogyi/bang.png", "img/game/girl.png",
              "img/game/vevi2/banher_vevi2.png", "img/game/pokdeng/ribbon.png", "img/game/pokdeng/bonus.png",
              "img/game/boogyi/btn_tip.png", "img/game/boogyi/btn_jackpot.png", "img/game/boogyi/btn_history.png",
              "img/game/maubinh/start_time.png", "img/game/vevi2/icChipBet.png", "img/game/vevi2/bgr_chip_button.png",
              "img/game/chip_1.png", "img/game/chip_2.png", "img/game/chip_3.png", "img/game/vevi2/bg_slide_vevi2.png",
              "img/game/vevi2/slidebar_vevi2_off.png", "img/game/vevi2/slidebar_vevi2_on.png",
              "img/game/vevi2/btn_slide_vevi2.png", "img/popups/base/bkg_popup_dark.png", "img/game/ic_auto_exit.png",
              "img/bkg_black.png", "img/popups/base/bkg_popup.png"})
            env->assets().write(png, assettest::makePng(60, 40));
        // Written again after the loop because these two need a size other than the common 60 x
        // 40. A slider panel or popup smaller than its contents would make poor ground for taps
        // and drags at real positions.
        env->assets().write("img/game/vevi2/bg_slide_vevi2.png", assettest::makePng(200, 500));
        env->assets().write("img/popups/base/bkg_popup_dark.png", assettest::makePng(100, 100));
        for (const char* button : {"img/popups/base/btn_orange.png", "img/popups/base/btn_blue.png",
                                   "img/popups/base/btn_blue_dark.png"})
            env->assets().write(button, assettest::makePng(120, 50));
        registerCardFrames();
        env->assets().write("animation/dealer/skeleton.json",
                            R"({"skeleton":{"width":200,"height":120},"animations":{"stay":{},"tip":{}}})");
        env->assets().write("animation/dealer/skeleton.atlas", "");
        // The wordings the tests look for, such as "Starting", "ALL IN" and "You won %d". They
        // have to be stored before loadLookupData() runs, so the two statements cannot change
        // places.
        engine::KeyValueStore::getInstance()->setStringForKey(
            "config_text_en",
            R"({"ConfigClient":{"show_lb_allin":"ALL IN","vevi2_starttime":"Starting","vevi2_bettime":"Bets",)"
            R"("boogyi_changetime":"Arrange","vevi2_you_jointable":"Welcome, stake %d","txt_join_pok":"%s sat down",)"
            R"("vevi2_infotable_k":"Table %d: %dK","vevi2_you_win":"You won %d","vevi2_you_lost":"You lost %d",)"
            R"("minidice_sign_leave_table":"Leaving after the round","minidice_unsign_leave_table":"Staying",)"
            R"("txt_intable":"Not during a round"}})");
        ConfigLoader::getInstance()->loadLookupData();
        // Holds in the session's delay queue run down through this tick, so they follow the engine
        // clock moved by advance(). With a step of 0.1 s a release can come up to a tick late,
        // which is why the tests check holds with some room on either side.
        scene->schedule([s = session](float dt) { s->scheduleUpdateTime(dt); }, 0.1f, "session_tick");
    }

    // A card face is 100 x 140; its pips and glyphs 20 x 20.
    void registerCardFrames() {
        // One image serves for all the frames: each is cut from the same corner and differs only
        // in size and name. The tests find cards by object and code and not by picture, but taps
        // need faces of a real size.
        env->assets().write("img/card/sheet.png", assettest::makePng(100, 140));
        auto* cache = engine::SpriteFrameCache::getInstance();
        auto add = [&](const std::string& name, float w, float h) {
            cache->addSpriteFrame(engine::SpriteFrame::create("img/card/sheet.png", engine::Rect(0, 0, w, h)), name);
        };
        add("card_bg.png", 100, 140);
        add("card_back_red1.png", 100, 140);
        for (int n = 1; n <= 13; ++n) add("card_" + std::to_string(n) + ".png", 20, 20);
        // Each suit word gets a small and a normal pip, and the ranks 11 to 13 get a picture of
        // their own per suit, beside the plain rank glyphs 1 to 13 registered above.
        for (const char* word : {"bich", "tep", "ro", "co"}) {
            add(std::string("card_") + word + "_small.png", 20, 20);
            add(std::string("card_") + word + ".png", 20, 20);
            for (int n = 11; n <= 13; ++n) add("card_" + std::to_string(n) + "_" + word + ".png", 40, 60);
        }
    }

    // Wraps a message as the table's game traffic. The tests read the view right after the call,
    // so a message has taken effect when this returns, unless a running result holds it in the
    // session's queue.
    void game(const std::string& json) { deliver(wire::gameTransport(kTable, 42, json)); }
    void service(const std::string& json) { deliver(wire::serviceTransport(42, 0, "svc", 0, json)); }
    // Null when no table is open or when the open one is of another kind. The helpers below use
    // the result without a check, so a test has to assert the view from join() before it calls
    // them.
    BoogyiView* table() const { return dynamic_cast<BoogyiView*>(ui->gameView.get()); }
    // Looks the seat up anew on each call and gives null once it has left. Player pointers are
    // best not kept across messages, since a snapshot or a leave can drop the seat.
    Player* seat(const std::string& name) const { return table()->getPlayer(name); }
    // The index of a seat in the per-place lists: bet boxes, ribbons and multipliers. Places shift
    // as seats come and go, so it is computed at each use. The seat must be present, because a
    // negative place would turn into a huge index through the cast.
    size_t slot(const std::string& name) const { return static_cast<size_t>(table()->slotOf(seat(name))); }
    engine::testing::Driver& driver() { return env->driver(); }
    // Seconds left on the hold at the head of the queue. An empty queue gives -1, so a check for 0
    // says more than "nothing is held": an entry is there and its time has run out.
    float hold() const { return session->listDelayEvt.empty() ? -1.f : session->listDelayEvt.front().timeDelay; }

    // The next game or service request named evt; other frames are passed over.
    rapidjson::Document request(const std::string& evt) {
        rapidjson::Document doc;
        // Frames are consumed as they are read, and those passed over are gone for good. Requests
        // therefore have to be asked for in the order the client sent them, and a leftover one of
        // the same name would satisfy a later check. The limit of 30 keeps a chatty client from
        // looping here.
        for (int i = 0; i < 30; ++i) {
            Frame frame;
            if (!server.expectFrame(frame)) break;
            Fields fields(frame.body);
            std::string data;
            // The two transports differ in what comes before the payload: a game frame has the
            // table and a player id, a service frame a player id, a sequence number, a service
            // name and a type. The fields must be read in this order to reach the JSON; a frame
            // that ends early is skipped.
            if (frame.classId == 100) {
                int32_t tableId = 0, pid = 0;
                if (!fields.i32(tableId) || !fields.i32(pid) || !fields.bytes(data)) continue;
            } else if (frame.classId == 101) {
                int32_t pid = 0, seq = 0;
                int8_t idtype = 0;
                std::string service;
                if (!fields.i32(pid) || !fields.i32(seq) || !fields.str(service) || !fields.i8(idtype) ||
                    !fields.bytes(data))
                    continue;
            } else {
                continue;
            }
            if (JsonUtil::parse(data, doc) && JsonUtil::getString(doc, "evt") == evt) return doc;
        }
        // A non-fatal failure: the test is marked failed but runs on, so the caller gets an empty
        // object instead of a document left in a parse error.
        ADD_FAILURE() << "no \"" << evt << "\" request: " << server.failure();
        doc.SetObject();
        return doc;
    }
    // Keeps the order of the array, so a check on "sort" covers which cards were sent and also how
    // they were lined up.
    std::vector<int> codes(const rapidjson::Value& doc, const char* key) {
        std::vector<int> out;
        const rapidjson::Value* arr = JsonUtil::getArray(doc, key);
        for (size_t i = 0; i < JsonUtil::size(arr); ++i) out.push_back(JsonUtil::asInt(JsonUtil::at(arr, i)));
        return out;
    }
    // Signs in as ann, the local player of nearly all the tests, and opens the table. The profile
    // is JSON inside a JSON string, hence the doubled quoting. The login check is non-fatal, and
    // the view may come back null, so each test asserts it before going on.
    BoogyiView* join() {
        loginWithProfile(R"({"evt":"0","auth":"tok","data":"{\"VIP\":1,\"AG\":900000,\"Username\":\"ann\"}"})");
        EXPECT_TRUE(session->isLogin);
        // Set before the join answer is delivered, because that answer opens the table at once:
        // table() is read right after it.
        session->curGameId = 8810;
        deliver(fakeserver::frame(31, Body().i32(kTable).i8(0).u8(0).i32(0)));
        return table();
    }
    // Delivers the whole state of the table with a stake of 1,000. The tests use evt to choose
    // between sitting at a table between rounds ("stable"), returning to one ("rjtable"), watching
    // ("vtable") and opening one's own ("ctable"). The keys in more go after the seat list and
    // need a leading comma, like those of a seat.
    void snapshot(const char* evt, const std::vector<SeatEntry>& seats, const std::string& owner,
                  const std::string& more = "") {
        std::string arr;
        for (const SeatEntry& s : seats) arr += (arr.empty() ? "" : ",") + seatJson(s);
        // "data" is a string holding JSON and not a nested object, so the inner text is built
        // first and escaped as a whole. Escaping the parts one by one, or the whole message, would
        // break one of the two levels.
        game(std::string(R"({"evt":")") + evt + R"(","data":")" +
             escaped(R"({"M":1000,"Id":88,"T":15,"Time":15,"ownerName":")" + owner + R"(","ArrP":[)" + arr + "]" +
                     more + "}") +
             R"("})");
    }
    // The entries become one array, sent as an escaped string like the snapshots. The tests follow
    // this with the result sequence on the clock, during which later game messages wait.
    void finish(const std::vector<std::string>& entries) {
        std::string arr;
        for (const std::string& e : entries) arr += (arr.empty() ? "" : ",") + e;
        game(R"({"evt":"finish","data":")" + escaped("[" + arr + "]") + R"("})");
    }
    // The server's broadcast of a bet, with its fields on the message itself and not inside
    // "data". It is separate from the client's own request: tapping a chip sends a bet, but the
    // seat's money moves only when this arrives.
    void makeBet(const std::string& name, long long amount) {
        game(R"({"evt":"make_bet","playerName":")" + name + R"(","amount":)" + std::to_string(amount) + "}");
    }
    // Searches below the table only, so a node of the same name elsewhere on the screen is not
    // found. Null means that the node does not exist, which several tests use as proof that a
    // panel was removed and not merely hidden.
    engine::Node* named(const std::string& name) { return driver().findByName(name, table()); }
    // Counts in the hand's present order, which changes when an arrangement is confirmed, so the
    // same index can mean another card afterwards. There is no bounds check: a hand must have been
    // dealt and not yet cleared.
    Card* myCard(int i) { return table()->myPlayer->listCard[static_cast<size_t>(i)].get(); }
    // Every control of the bet panel that sends a bet, each on a fresh panel:
    // with the limit at 0 or less none sends, and the panel stays up.
    void tapEveryBetControlSendingNothing(const std::string& at) {
        struct Entry {
            const char* opener;  // the bet button first, for the slider's controls
            const char* button;
            int percent;  // the slider's position before the tap; -1: untouched
        };
        // The first two controls lie on the panel itself and need no opener. The others belong to
        // the slider view, which the bet button has to open first. For the confirm button the
        // slider goes to 100, the position that would ask for the most.
        const Entry entries[] = {{nullptr, "boogyi.chip2", -1},        {nullptr, "boogyi.allIn", -1},
                                 {"boogyi.bet", "boogyi.preset8", -1}, {"boogyi.bet", "boogyi.preset4", -1},
                                 {"boogyi.bet", "boogyi.preset2", -1}, {"boogyi.bet", "boogyi.presetAll", -1},
                                 {"boogyi.bet", "boogyi.confirm", 100}};
        for (const Entry& e : entries) {
            table()->resetBkgBet(true);  // the slider of the last entry, still open, closes
            game(R"({"evt":"start_bet","data":"15"})");
            // Guards against a hollow pass, since with a positive limit the controls would be
            // right to send. A failed ASSERT leaves only this helper; the calling test goes on
            // with its next step.
            ASSERT_LE(table()->maxBet, 0) << at;
            ASSERT_TRUE(table()->bgBet->isVisible()) << at;
            if (e.opener != nullptr) {
                ASSERT_TRUE(driver().tap(named(e.opener))) << e.button << " at " << at;
            }
            if (e.percent >= 0) {
                // setPercent() places the slider and the explicit call runs the view's reaction to
                // it, so the shown value and the amount to send follow the new position without a
                // drag.
                table()->slider->setPercent(e.percent);
                table()->percentChangedEvent(table()->slider.get(), 0);
            }
            ASSERT_TRUE(driver().tap(named(e.button))) << e.button << " at " << at;
            // A bet that goes out closes the panel, as WholeRoundAsAPlayer checks, so an open
            // panel shows that the tap was refused. The server's side of the proof is
            // firstBetSentIsTheNextOne(), which the callers run at the end.
            EXPECT_TRUE(table()->bgBet->isVisible()) << e.button << " at " << at << ": nothing sent";
        }
    }
    // Seated again with money: the first bet the server sees is this one.
    void firstBetSentIsTheNextOne() {
        // With bob at 50,000 and ann at 100,000 the limit is positive again. request() returns the
        // earliest unread "make_bet", so had any refused tap above sent one, its amount would come
        // back here instead of the first chip's 1,000.
        snapshot("stable", {{"bob", 50000}, {"ann", 100000}, {"cat"}}, "bob");
        game(R"({"evt":"start_bet","data":"15"})");
        ASSERT_TRUE(driver().tap(table()->btnChip1.get()));
        EXPECT_EQ(JsonUtil::getInt64(request("make_bet"), "amount"), 1000);
    }
};

// One round from the countdown to the chips of the round after it. The steps build on each other:
// the stake sets the chips, the broadcast bets set the money that the result then changes, and the
// last bet and the win decide the next offer.
TEST_F(BoogyiFlowTest, WholeRoundAsAPlayer) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr) << "the join answer opens the Boogyi table";
    snapshot("stable", {{"bob", 50000}, {"ann", 100000}, {"cat", 80000}}, "bob");
    ASSERT_EQ(view->players.size(), 3u);
    EXPECT_EQ(view->myPlayer, seat("ann"));
    EXPECT_EQ(slot("ann"), 0u) << "the local seat takes the first place";
    // The limit is the smaller of the two stacks: min(50,000 of bob, 100,000 of ann) = 50,000. The
    // slider's top and the cap on the presets below both follow from it.
    EXPECT_EQ(view->maxBet, 50000) << "a banker poorer than the player limits the bet";
    driver().advance(0.2f);
    EXPECT_TRUE(view->spriteBanher->isVisible());
    EXPECT_EQ(labelText(view->lbInfoTable.get()), "Table 88: 1K");

    // The countdown to the round, in two digits.
    game(R"({"evt":"timeToStart","data":"5"})");
    engine::Node* countdown = named("boogyi.countdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(has(textsUnder(countdown), "Starting"));
    // The extra 0.05 s puts the clock safely past the tick: 5 has become "04". With the 4.1 s
    // below, 5.15 s have passed since the message, just beyond zero.
    driver().advance(1.05f);
    EXPECT_TRUE(has(textsUnder(countdown), "04"));
    driver().advance(4.1f);
    EXPECT_EQ(named("boogyi.countdown"), nullptr) << "the panel goes at zero";

    // Bets: the first round's chips are the stake, twice and five times it.
    game(R"({"evt":"start_bet","data":"15"})");
    ASSERT_TRUE(view->bgBet->isVisible()) << "the bet panel opens for a non-banker";
    EXPECT_EQ(labelText(view->lbChip1.get()), "1K");
    EXPECT_EQ(labelText(view->lbChip3.get()), "5K");
    // The third chip is five times the stake of 1,000, so 5,000 must reach the server. The request
    // is read from the wire and not from the view, which covers the sending as well.
    ASSERT_TRUE(driver().tap(view->btnChip3.get()));
    EXPECT_EQ(JsonUtil::getInt64(request("make_bet"), "amount"), 5000);
    EXPECT_FALSE(view->bgBet->isVisible()) << "sending closes the panel";

    // The slider: opened by the bet button at the stake, narrow range (50 stakes).
    struct SliderRow {
        int percent;
        long long sent;
        const char* shown;
    };
    // The scale is not linear: halfway up the slider gives 16 stakes, not 25. The low end still
    // gives one whole stake and the top gives the limit of 50,000, where the label changes from a
    // number to the all-in wording.
    for (const SliderRow& r : {SliderRow{50, 16000, "16K"}, SliderRow{1, 1000, "1K"}, SliderRow{100, 50000, "ALL IN"}}) {
        game(R"({"evt":"start_bet","data":"15"})");
        ASSERT_TRUE(driver().tap(named("boogyi.bet")));
        ASSERT_TRUE(view->nodeSlide->isVisible());
        // Checked in each row because the previous one moved the slider: every opening has to
        // start again at the stake and not where the last bet left it.
        EXPECT_EQ(labelText(view->lbSlideValue.get()), "1K");
        view->slider->setPercent(r.percent);
        view->percentChangedEvent(view->slider.get(), 0);
        EXPECT_EQ(labelText(view->lbSlideValue.get()), r.shown) << r.percent;
        ASSERT_TRUE(driver().tap(named("boogyi.confirm")));
        EXPECT_EQ(JsonUtil::getInt64(request("make_bet"), "amount"), r.sent) << r.percent;
        EXPECT_FALSE(view->bgBet->isVisible());
    }
    // Dragged to its top the slider reads all-in and sends the maximum.
    game(R"({"evt":"start_bet","data":"15"})");
    ASSERT_TRUE(driver().tap(named("boogyi.bet")));
    {
        // The same control, this time moved by touch. The points are taken from the slider's own
        // size and turned into world coordinates, so the drag does not depend on where the panel
        // is laid out.
        engine::ui::Slider* s = view->slider.get();
        const engine::Size size = s->getContentSize();
        const engine::Vec2 low = s->convertToWorldSpace(engine::Vec2(0.02f * size.width, size.height / 2));
        const engine::Vec2 top = s->convertToWorldSpace(engine::Vec2(size.width, size.height / 2));
        driver().drag(low, top, 10);
        EXPECT_EQ(s->getPercent(), 98) << "snapped back to 98";
        EXPECT_EQ(labelText(view->lbSlideValue.get()), "ALL IN");
        const engine::Vec2 middle = s->convertToWorldSpace(engine::Vec2(0.5f * size.width, size.height / 2));
        driver().drag(top, middle, 10);
        // Halfway by touch gives the same 16K as setPercent(50) did above, so both ways lead to
        // the same amount. It also shows that the all-in state is left again when the slider comes
        // down from the top.
        EXPECT_EQ(labelText(view->lbSlideValue.get()), "16K");
    }
    ASSERT_TRUE(driver().tap(named("boogyi.confirm")));
    EXPECT_EQ(JsonUtil::getInt64(request("make_bet"), "amount"), 16000);
    // Stopping the countdown during bets leaves the panel open.
    game(R"({"evt":"start_bet","data":"15"})");
    ASSERT_NE(named("boogyi.countdown"), nullptr);
    game(R"({"evt":"stop_countdown"})");
    EXPECT_EQ(named("boogyi.countdown"), nullptr);
    EXPECT_TRUE(view->bgBet->isVisible());
    // Presets: a share of the player's money plus the remainder, capped.
    struct PresetRow {
        const char* name;
        long long sent;
    };
    // Shares of ann's 100,000: an eighth is 12,500, a quarter 25,000 and a half 50,000, which just
    // meets the limit. The whole would be 100,000 and is cut to 50,000. The share is of her money
    // and not of the limit, or the first row would send 6,250.
    for (const PresetRow& r : {PresetRow{"boogyi.preset8", 12500}, PresetRow{"boogyi.preset4", 25000},
                               PresetRow{"boogyi.preset2", 50000}, PresetRow{"boogyi.presetAll", 50000}}) {
        game(R"({"evt":"start_bet","data":"15"})");
        ASSERT_TRUE(driver().tap(named("boogyi.bet")));
        ASSERT_TRUE(driver().tap(named(r.name))) << r.name;
        EXPECT_EQ(JsonUtil::getInt64(request("make_bet"), "amount"), r.sent) << r.name;
    }

    // The broadcasts show the bets; a bet of an unseated name is skipped.
    makeBet("ann", 5000);
    makeBet("cat", 3000);
    makeBet("zed", 3000);
    // 100,000 - 5,000. The many bets sent by the taps above have not touched the money, because
    // only the server's broadcast moves it.
    EXPECT_EQ(seat("ann")->money, 95000);
    EXPECT_EQ(view->listBoxBet[0]->getValue(), 5000);
    EXPECT_TRUE(view->listBoxBet[slot("cat")]->isVisible());
    EXPECT_EQ(view->myBet, 5000);
    // Kept for the next round, where it decides the chips on offer; see the end of this test.
    EXPECT_EQ(view->lastBet, 5000);

    // The deal: J, 3, Q, 7, 9.
    const std::vector<int> hand = {card(1, J), card(2, 3), card(3, Q), card(4, 7), card(1, 9)};
    game(R"({"evt":"lc","arr":)" + list(hand) + "}");
    EXPECT_FALSE(view->bgBet->isVisible());
    for (const char* n : {"ann", "bob", "cat"}) EXPECT_EQ(seat(n)->listCard.size(), 5u) << n;
    game(R"({"evt":"start_sort","data":"15"})");
    EXPECT_EQ(view->timeCountDown, 14) << "the arranging countdown is a second shorter";
    // The deal takes about 1.5 s before the overlay opens, and 1.9 s also covers the short slide
    // of the cards into the arranging row, so the taps below meet cards at rest.
    driver().advance(1.9f);
    ASSERT_TRUE(view->btnMaskSort->isVisible()) << "the overlay opens after the deal";
    EXPECT_TRUE(view->btnDrop->isVisible());
    // As dealt, the first three are J, 3 and Q, which make 26, so there is nothing to confirm yet.
    // Dropping the hand is possible from the start.
    EXPECT_FALSE(view->btnConfirmSort->isVisible());
    EXPECT_FALSE(myCard(0)->isShowingBack());

    // Taps and a drag raise cards; the sum panel follows the row order.
    ASSERT_TRUE(driver().tap(myCard(0)));
    EXPECT_EQ(labelText(view->lbNumber1.get()), "11");
    EXPECT_EQ(labelText(view->lbTotal.get()), "11");
    // The place is read before the drag, since the card moves with the finger. The movement of 60
    // is well beyond a tap, yet the release has to count as one.
    const engine::Vec2 queen = engine::testing::Driver::worldCenter(myCard(2));
    driver().drag(queen, queen + engine::Vec2(0, 60), 8);
    EXPECT_TRUE(myCard(2)->isRaised) << "a drag on a card ends as its tap";
    EXPECT_EQ(labelText(view->lbTotal.get()), "23");
    EXPECT_FALSE(view->btnConfirmSort->isVisible());
    ASSERT_TRUE(driver().tap(myCard(3)));
    // J + Q + 7 = 11 + 12 + 7 = 30: picture cards count their rank and not ten. A sum that is a
    // multiple of ten over exactly three cards is what brings up the confirm button.
    EXPECT_EQ(labelText(view->lbTotal.get()), "30");
    EXPECT_TRUE(view->btnConfirmSort->isVisible()) << "three raised cards summing to 30";
    EXPECT_EQ(view->lbTotal->getFontFile(), "fonts/positive/font.fnt");
    ASSERT_TRUE(driver().tap(myCard(4)));
    EXPECT_FALSE(myCard(4)->isRaised) << "no fourth card rises";
    ASSERT_TRUE(driver().tap(myCard(0)));
    EXPECT_FALSE(view->btnConfirmSort->isVisible()) << "lowered again";
    // Raises the jack again, as the confirmation below needs the full three. He is now the last
    // card raised but still comes first in the request, so the codes are sent in row order and not
    // in the order of the taps.
    ASSERT_TRUE(driver().tap(myCard(0)));

    ASSERT_TRUE(driver().tap(view->btnConfirmSort.get()));
    EXPECT_EQ(codes(request("sort"), "arr"), (std::vector<int>{card(1, J), card(3, Q), card(4, 7)}));
    EXPECT_FALSE(view->btnMaskSort->isVisible());
    // From here myCard() counts in the new order J, Q, 7, 3, 9, so index 1 is the queen and index
    // 3 the three that was dealt second.
    EXPECT_EQ(myCard(1)->code, card(3, Q)) << "the raised three become the first three";
    EXPECT_EQ(myCard(3)->code, card(2, 3));
    // The remaining pair is 3 + 9 = 12, and the result is its last digit.
    EXPECT_EQ(labelText(view->lbMyResult.get()), "2");
    EXPECT_TRUE(view->btnReSort->isVisible()) << "re-arranging while the countdown runs";
    // The server's "sort" ends the arranging, so the button goes although the countdown may still
    // be running.
    game(R"({"evt":"sort"})");
    EXPECT_FALSE(view->btnReSort->isVisible());

    // The result: winners and losers, 9.0 s; the next round's message waits.
    finish({entry("bob", -1500, 48500, {card(2, K), card(3, 4), card(4, 3)}, {card(2, 5), card(3, 6)}),
            entry("ann", 4500, 99500, {card(1, J), card(3, Q), card(4, 7)}, {card(2, 3), card(1, 9)}),
            entry("cat", -3000, 77000, {card(1, 2), card(1, 3), card(1, 4)}, {card(1, 5), card(1, 6)}, 3)});
    EXPECT_GE(hold(), 9.f) << "the hold covers the whole sequence";
    // Delivered while the result holds the queue, so it must have no effect yet. The checks at 8.7
    // s and 9.5 s below find the countdown absent and then present.
    game(R"({"evt":"timeToStart","data":"8"})");
    driver().advance(0.6f);
    EXPECT_TRUE(view->listBgResult[slot("cat")]->isVisible());
    EXPECT_EQ(labelText(view->lbResult.get()), "FALSE");
    EXPECT_TRUE(has(textsUnder(view->listBgMultiple[slot("cat")].get()), "X3"));
    EXPECT_TRUE(has(textsUnder(view->listBgResult[0].get()), "2"));
    driver().advance(5.0f);  // 5.6 s: money shown
    // 95,000 after the bet plus the 4,500 won. For cat it is 80,000 - 3,000 = 77,000, the bet
    // being the same 3,000 that her broadcast had already taken.
    EXPECT_EQ(seat("ann")->money, 99500);
    EXPECT_EQ(seat("cat")->money, 77000);
    EXPECT_EQ(seat("cat")->level, 7);
    EXPECT_TRUE(view->isWinLastGame);
    EXPECT_FALSE(view->isFirstGame);
    driver().advance(3.1f);  // 8.7 s: cleared, still held
    EXPECT_TRUE(seat("ann")->listCard.empty());
    EXPECT_EQ(named("boogyi.countdown"), nullptr) << "held until the sequence ends";
    // The hands are gone but the round still counts as running. Only the last step, which also
    // releases the hold, sets the state to 0, between rounds.
    EXPECT_EQ(view->gameState, 1);
    driver().advance(0.8f);
    EXPECT_EQ(view->gameState, 0);
    EXPECT_NE(named("boogyi.countdown"), nullptr) << "released at the end";

    // The next round's chips follow the last bet and the won round.
    game(R"({"evt":"start_bet","data":"15"})");
    // After a win the second chip is the last bet of 5,000 and the third twice that, where the
    // first round offered two and five times the stake.
    EXPECT_EQ(view->chipValue2, 5000);
    EXPECT_EQ(view->chipValue3, 10000);
}

// Five seats, each with another kind of hand, shown by one result without a deal, since the
// ribbons are worked out from the codes in "finish".
TEST_F(BoogyiFlowTest, EveryResultKindOnTheRibbons) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    snapshot("stable", {{"bob"}, {"ann"}, {"cat"}, {"dan"}, {"eve"}}, "bob");
    game(R"({"evt":"start_bet","data":"15"})");
    // Cat has 10 + 3 + 7 = 20 and 4 + 6 = 10, whose last digit of 0 is BOOGY. Dan has 11 + 12 + 7
    // = 30 and 13 + 4 = 17, so "7". Eve's 2 + 3 + 4 = 9 is no multiple of ten, so her pair does
    // not count and she reads FALSE. The first two are special hands, judged without that sum.
    const struct {
        const char* name;
        std::vector<int> three, two;
        const char* kind;
    } rows[] = {
        {"ann", {card(1, A), card(2, A), card(3, A)}, {card(4, A), card(1, 8)}, "KING"},
        {"bob", {card(1, A), card(1, 2), card(1, 3)}, {card(2, 2), card(3, 2)}, "BULAY"},
        {"cat", {card(1, 10), card(2, 3), card(3, 7)}, {card(1, 4), card(2, 6)}, "BOOGY"},
        {"dan", {card(1, J), card(2, Q), card(3, 7)}, {card(1, K), card(2, 4)}, "7"},
        {"eve", {card(1, 2), card(2, 3), card(3, 4)}, {card(1, 5), card(2, 6)}, "FALSE"},
    };
    std::vector<std::string> entries;
    for (const auto& r : rows) entries.push_back(entry(r.name, 0, 100000, r.three, r.two));
    finish(entries);
    driver().advance(0.7f);
    for (const auto& r : rows) {
        // A ribbon belongs to a place and not to a player, so it is reached through slot(). Just
        // one child is expected: a second would mean that an older label was left under the new
        // one.
        engine::Scale9Sprite* ribbon = view->listBgResult[slot(r.name)];
        EXPECT_TRUE(ribbon->isVisible()) << r.name;
        ASSERT_EQ(ribbon->getChildrenCount(), 1u) << r.name;
        auto* label = dynamic_cast<engine::Label*>(ribbon->getChildren().front());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), r.kind) << r.name;
        EXPECT_EQ(label->getFontFile(), std::string(r.kind) == "FALSE" ? "fonts/negative/font.fnt"
                                                                        : "fonts/positive/font.fnt")
            << r.name;
    }
    // Only the banker and zero changes: no chips either way, 7.0 s (the
    // non-banker zero changes count as losses).
    EXPECT_NEAR(hold(), 8.f - 0.7f, 0.15f);
}

// Special hands can be confirmed without raising a card, and any hand can be dropped. The later
// parts cover a repeated deal and the server closing the overlay.
TEST_F(BoogyiFlowTest, ArrangingSpecialHandsAndDrop) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    snapshot("stable", {{"bob"}, {"ann"}}, "bob");
    struct Row {
        std::vector<int> hand;
        const char* special;
        bool confirmAtOnce;
    };
    // The first two rows hold the same five cards. With three aces in front the hand reads KING,
    // while with the eight in third place it reads nothing and cannot be confirmed, so the order
    // of the cards counts. In the third row the front three make 6 or 19, with the ace as 1 or 14,
    // no multiple of ten either way, and the hand is still confirmed as BULAY.
    const Row rows[] = {
        {{card(1, A), card(2, A), card(3, A), card(4, A), card(1, 8)}, "KING", true},
        {{card(1, A), card(2, A), card(1, 8), card(3, A), card(4, A)}, "", false},
        {{card(1, A), card(1, 2), card(1, 3), card(2, 2), card(3, 2)}, "BULAY", true},
    };
    for (const Row& r : rows) {
        game(R"({"evt":"start_bet","data":"15"})");
        game(R"({"evt":"lc","arr":)" + list(r.hand) + "}");
        game(R"({"evt":"start_sort","data":"15"})");
        driver().advance(1.9f);
        ASSERT_TRUE(view->btnMaskSort->isVisible());
        EXPECT_EQ(labelText(view->lbSpecialHand.get()), r.special);
        EXPECT_EQ(view->btnConfirmSort->isVisible(), r.confirmAtOnce) << r.special;
        // Drop sends the first three dealt codes.
        ASSERT_TRUE(driver().tap(view->btnDrop.get()));
        // Dropping gives up the arranging: the codes go out as they were dealt, even for a hand
        // that could have been confirmed.
        EXPECT_EQ(codes(request("sort"), "arr"), (std::vector<int>{r.hand[0], r.hand[1], r.hand[2]}));
        EXPECT_FALSE(view->btnMaskSort->isVisible());
        // Clears the table for the next row. No "finish" was sent, so nothing holds the message
        // and the hand is gone by the check right after it.
        game(R"({"evt":"timeToStart","data":"5"})");
        EXPECT_TRUE(seat("ann")->listCard.empty());
    }
    // A second deal in the same round replaces the first on the table.
    game(R"({"evt":"lc","arr":)" + list(rows[0].hand) + "}");
    game(R"({"evt":"lc","arr":)" + list(rows[2].hand) + "}");
    // Counts the card nodes on the screen and not the hands' lists. Cards of the first deal left
    // behind would not appear in any list but would still be drawn, making 20 here.
    EXPECT_EQ(driver().findAllOf<Card>(view).size(), 10u) << "five cards for each of the two seats";
    for (const char* n : {"ann", "bob"}) EXPECT_EQ(seat(n)->listCard.size(), 5u) << n;
    game(R"({"evt":"timeToStart","data":"5"})");
    EXPECT_TRUE(driver().findAllOf<Card>(view).empty());
    // A KING confirmed without raising sends nothing; re-arranging reopens.
    game(R"({"evt":"start_bet","data":"15"})");
    game(R"({"evt":"lc","arr":)" + list(rows[0].hand) + "}");
    game(R"({"evt":"start_sort","data":"15"})");
    driver().advance(1.9f);
    ASSERT_TRUE(driver().tap(view->btnConfirmSort.get()));
    EXPECT_FALSE(view->btnMaskSort->isVisible());
    EXPECT_EQ(labelText(view->lbMyResult.get()), "KING");
    // Opens the overlay a second time without a new deal, so that the server's "sort" meets an
    // open overlay and not a closed one.
    ASSERT_TRUE(driver().tap(view->btnReSort.get()));
    EXPECT_TRUE(view->btnMaskSort->isVisible());
    // The server's "sort" closes the open overlay and keeps re-arranging hidden.
    game(R"({"evt":"sort"})");
    EXPECT_FALSE(view->btnMaskSort->isVisible());
    EXPECT_FALSE(view->btnReSort->isVisible());
    // No "sort" left the client for the plain confirmation.
    game(R"({"evt":"tip","N":"ann","AGTip":100})");
    ASSERT_TRUE(driver().tap(view->btnTip.get()));
    EXPECT_EQ(JsonUtil::getString(request("tip"), "evt"), "tip");
}

// The winner's name and amount are stored when the service message comes and wait there for a
// result in which that player is seated. The three parts are the popups, a winner who is absent
// and a winner who is present.
TEST_F(BoogyiFlowTest, JackpotPaidWhenTheWinnerIsSeated) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    snapshot("stable", {{"bob"}, {"ann"}, {"cat", 80000}}, "bob");
    // The history popup asks again and shows the list stored before.
    const std::string winner =
        R"({\"userid\":3,\"username\":\"kim\",\"avatar\":2,\"markUnit\":5000,\"markWin\":90000,\"timeWin\":0,\"vip\":1})";
    // Stores two winners before the popup is opened. The popup must show these at once, without
    // waiting for an answer to the request it sends.
    service(R"({"evt":"jackpothistory","data":"{\"lswin\":[)" + winner + "," + winner + R"(]}"})");
    // The screen asked for the jackpot and its history when it opened.
    EXPECT_EQ(JsonUtil::getString(request("updatejackpot"), "evt"), "updatejackpot");
    EXPECT_EQ(JsonUtil::getString(request("jackpothistory"), "evt"), "jackpothistory");
    ASSERT_TRUE(driver().tap(named("boogyi.jackpot")));
    ASSERT_NE(view->bgJackpot, nullptr);
    // Hides the jackpot popup so that the next tap can reach the history button. The two requests
    // read above came from opening the screen, so the "jackpothistory" read after the tap belongs
    // to the tap.
    view->bgJackpot->setVisible(false);
    ASSERT_TRUE(driver().tap(named("boogyi.history")));
    EXPECT_EQ(JsonUtil::getString(request("jackpothistory"), "evt"), "jackpothistory");
    ASSERT_NE(view->scrollHistory, nullptr);
    EXPECT_EQ(view->scrollHistory->getItems().size(), 2u);
    view->bgHistory->removeFromParent();

    service(R"({"evt":"jackpotwin","G":123456,"N":"zed","M":40000})");
    EXPECT_EQ(view->jackpotWinnerName, "zed");
    const std::string quiet = entry("bob", 0, 100000, {card(1, 2)}, {card(1, 3)});
    // Not seated: no payout, the winner stays stored.
    game(R"({"evt":"start_bet","data":"15"})");
    finish({quiet});
    // Long enough for this short result to run out. Otherwise the messages of the next round would
    // wait behind its hold and the times below would not start where they are counted from.
    driver().advance(5.3f);
    EXPECT_EQ(view->jackpotWinnerName, "zed");
    // Seated at a later finish: paid after the money step, then cleared.
    service(R"({"evt":"jackpotwin","G":123456,"N":"cat","M":40000})");
    game(R"({"evt":"start_bet","data":"15"})");
    // 80,000 + 2,000 = 82,000 is the stack without the jackpot, so the money step and the payout
    // can be told apart in the two checks that follow.
    finish({quiet, entry("cat", 2000, 82000, {card(1, 2)}, {card(1, 3)})});
    driver().advance(3.6f);  // 1.5 + 2 s of winners: money at 3.5 s
    EXPECT_EQ(seat("cat")->money, 82000);
    driver().advance(2.1f);  // jackpot at 5.5 s
    // 82,000 + 40,000: the amount added is "M" of the jackpot message, not "G". Name and amount
    // are then cleared, so the next result does not pay again.
    EXPECT_EQ(seat("cat")->money, 122000);
    EXPECT_TRUE(view->jackpotWinnerName.empty());
    EXPECT_EQ(view->jackpotWinAmount, 0);
}

// Leaving during a round only registers a wish, which a second press takes back. The test then
// loses the banker and holds back another leave, so the result runs with one seat missing and one
// about to go.
TEST_F(BoogyiFlowTest, LeavingWithARunningRound) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    snapshot("stable", {{"bob"}, {"ann"}, {"cat"}}, "bob");
    game(R"({"evt":"start_bet","data":"15"})");
    // Back during the round, from the in-game menu: "autoExit" each time,
    // sign then unsign.
    view->showGroupMenu();
    driver().advance(0.3f);
    ASSERT_TRUE(driver().tap(driver().findByName("menuTap_back", view->groupMenu.get())));
    EXPECT_EQ(JsonUtil::getString(request("autoExit"), "evt"), "autoExit");
    EXPECT_TRUE(view->isRegisterLeave);
    EXPECT_TRUE(view->autoExitIcon->isVisible());
    EXPECT_NE(driver().findByText("Leaving after the round"), nullptr);
    // The second press calls the handler directly, as the way through the menu has been shown
    // above. It sends the same "autoExit", and only the view's flag tells signing from unsigning.
    view->onBackClick(nullptr);
    EXPECT_EQ(JsonUtil::getString(request("autoExit"), "evt"), "autoExit");
    EXPECT_FALSE(view->isRegisterLeave);
    EXPECT_NE(driver().findByText("Staying"), nullptr);
    // Change table is refused during a round.
    view->onDoiBanClick(nullptr);
    EXPECT_FALSE(session->isChangeTable);
    EXPECT_NE(driver().findByText("Not during a round"), nullptr);
    // Signs the leave again. Its request is read off right away, or it would satisfy the
    // "autoExit" check at the end of the test in place of the one sent by the change of table.
    view->onBackClick(nullptr);
    (void)request("autoExit");

    // The banker leaves before the result: no chips fly to him, nothing dangles.
    game(R"({"evt":"ltable","Name":"bob"})");
    EXPECT_EQ(seat("bob"), nullptr);
    // Bob is the banker of this round but no longer has a seat, so the chips that would fly to or
    // from him have no target. The result must run on for the two who stayed.
    finish({entry("ann", -1000, 99000, {card(1, 2)}, {card(1, 3)}),
            entry("cat", 1000, 101000, {card(1, 2)}, {card(1, 3)})});
    // A leave held during the result replays only after it.
    game(R"({"evt":"ltable","Name":"cat"})");
    // Not yet at the end of the sequence: cat's leave is still waiting. The second more below
    // passes the end, and the leave is then carried out along with the return to state 0.
    driver().advance(8.5f);
    EXPECT_NE(seat("cat"), nullptr) << "held through the result";
    EXPECT_FALSE(view->isWinLastGame);
    driver().advance(1.0f);
    EXPECT_EQ(seat("cat"), nullptr);
    EXPECT_EQ(view->gameState, 0);
    // Between rounds a change of table goes: it sends "autoExit".
    view->isRegisterLeave = false;
    view->onDoiBanClick(nullptr);
    EXPECT_TRUE(session->isChangeTable);
    EXPECT_EQ(JsonUtil::getString(request("autoExit"), "evt"), "autoExit");
}

// A round rebuilt from one message instead of being followed from its start: hands, bets, ribbons,
// multiplier and the rest of the countdown all come from the snapshot.
TEST_F(BoogyiFlowTest, RestoredAndWatchedTables) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    const std::vector<int> open = {card(1, 10), card(2, 3), card(3, 7), card(1, 4), card(2, 6)};
    snapshot("rjtable",
             {{"bob", 100000, R"(,"Arr":)" + list(open) + R"(,"X":3,"betAmount":0)"},
              {"ann", 100000, R"(,"Arr":[0,0,0,0,0],"X":1,"betAmount":2000)"},
              {"cat", 100000, R"(,"Arr":[0,0,0,0,0],"betAmount":3000)"}},
             "bob", R"(,"CA":1,"CT":12)");
    ASSERT_EQ(view->players.size(), 3u);
    EXPECT_EQ(view->gameState, 1);
    // Ann's "betAmount" from the snapshot, so the chips of the next round can follow it as if the
    // bet had been placed here.
    EXPECT_EQ(view->lastBet, 2000);
    EXPECT_TRUE(view->btnReSort->isVisible());
    EXPECT_TRUE(has(textsUnder(named("boogyi.countdown")), "Arrange"));
    EXPECT_EQ(seat("ann")->listCard.size(), 5u) << "five backs";
    EXPECT_TRUE(seat("ann")->listCard[4]->isShowingBack());
    // A code of 0 is a card whose face is not known. Five of them give backs and no ribbon, while
    // bob's open hand of 10 + 3 + 7 = 20 and 4 + 6 = 10 is judged at once.
    EXPECT_FALSE(view->listBgResult[slot("ann")]->isVisible());
    EXPECT_TRUE(has(textsUnder(view->listBgResult[slot("bob")].get()), "BOOGY"));
    EXPECT_TRUE(has(textsUnder(view->listBgMultiple[slot("bob")].get()), "X3"));
    EXPECT_EQ(view->listBoxBet[slot("cat")]->getValue(), 3000);
    driver().advance(1.05f);
    EXPECT_TRUE(has(textsUnder(named("boogyi.countdown")), "11"));
    // The same snapshot again doubles no cards.
    snapshot("rjtable", {{"bob", 100000, R"(,"Arr":)" + list(open) + "}"}}, "bob");
    EXPECT_EQ(seat("bob")->listCard.size(), 5u);
    // With the 1.05 s above this makes 12.15 s, just past the 12 s of the snapshot. Panel and
    // re-arranging button go together when the time is up.
    driver().advance(11.1f);
    EXPECT_EQ(named("boogyi.countdown"), nullptr);
    EXPECT_FALSE(view->btnReSort->isVisible());

    // A new snapshot without cat removes his view.
    const engine::TreePtr<PlayerView> catView = seat("cat")->playerView;
    ASSERT_NE(catView, nullptr);
    snapshot("stable", {{"bob"}, {"ann"}}, "bob");
    EXPECT_EQ(view->players.size(), 2u);
    EXPECT_EQ(catView, nullptr) << "the dropped seat's view left the screen";

}

// A watcher has a seat of his own on the screen although the server does not list him. He sees the
// deal, but gets no hand and no bet panel until a new round takes him in.
TEST_F(BoogyiFlowTest, WatchingARunningRound) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    // Watching: one seat more than the list, the watcher's own, never dealt.
    snapshot("vtable", {{"bob"}, {"dan"}}, "bob");
    // The three values of gameState seen in these tests are 0 between rounds, 1 during a round and
    // 2 while watching.
    EXPECT_EQ(view->gameState, 2);
    ASSERT_NE(view->myPlayer, nullptr);
    EXPECT_EQ(view->myPlayer->ipAddress, "0.0.0.0");
    EXPECT_FALSE(view->myPlayer->isReady);
    const size_t seats = view->players.size();
    snapshot("vtable", {{"bob"}, {"dan"}}, "bob");
    EXPECT_EQ(view->players.size(), seats) << "a repeated view adds no seats";
    game(R"({"evt":"dealcard"})");
    driver().advance(1.5f);
    // A watcher is not sent any codes, so "dealcard" alone gives the listed seats five cards each.
    EXPECT_EQ(seat("dan")->listCard.size(), 5u);
    EXPECT_TRUE(view->myPlayer->listCard.empty());
    game(R"({"evt":"lc","arr":)" + list({card(1, 2), card(1, 3), card(1, 4), card(1, 5), card(1, 6)}) + "}");
    EXPECT_TRUE(view->myPlayer->listCard.empty()) << "no local hand while watching";
    EXPECT_FALSE(view->bgBet->isVisible());
    // The next round makes the watcher play.
    game(R"({"evt":"start_bet","data":"15"})");
    EXPECT_EQ(view->gameState, 1);
}

TEST_F(BoogyiFlowTest, RoundMessagesBesideTheHand) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    snapshot("stable", {{"bob", 50000}, {"ann", 100000}, {"cat", 30000}}, "bob");
    driver().advance(0.2f);
    // Remembered after a short wait, so that the plate has settled beside bob before its later
    // place is compared with this one.
    const engine::Vec2 plateAtBob = view->spriteBanher->getPosition();
    // A new owner moves the banker plate and the bet limit, nothing else.
    game(R"({"evt":"cctable","Name":"cat"})");
    driver().advance(0.2f);
    EXPECT_EQ(view->nameBanher, "cat");
    // min(30,000 of cat, 100,000 of ann): the limit has to be worked out again whenever the banker
    // changes.
    EXPECT_EQ(view->maxBet, 30000);
    EXPECT_NE(view->spriteBanher->getPosition(), plateAtBob);
    EXPECT_FALSE(seat("cat")->isHost);
    // The banker sees no bet panel.
    game(R"({"evt":"cctable","Name":"ann"})");
    game(R"({"evt":"start_bet","data":"15"})");
    EXPECT_FALSE(view->bgBet->isVisible());
    // "dealcard" deals only to a watcher.
    game(R"({"evt":"dealcard"})");
    driver().advance(1.0f);
    EXPECT_TRUE(seat("bob")->listCard.empty());
    // A buy-in sets the seat's money; "am" adds to it 2 s later.
    game(R"({"evt":"buyin","userName":"bob","chip":70000,"ag":500000})");
    // A buy-in replaces the 50,000 and is not added to it, and "chip" is what counts at the table,
    // not "ag". The later "am" does add: 70,000 - 123 = 69,877.
    EXPECT_EQ(seat("bob")->money, 70000);
    game(R"({"evt":"am","N":"bob","M":-123})");
    driver().advance(1.5f);
    EXPECT_EQ(seat("bob")->money, 70000);
    driver().advance(0.7f);
    EXPECT_EQ(seat("bob")->money, 69877);
    // A tip: the chips at once, the dealer's thanks 6.69 s later.
    game(R"({"evt":"tip","N":"bob","AGTip":500})");
    ASSERT_NE(view->animDealer, nullptr);
    // At 6.0 s the dealer must not have started, and at 7.0 s she must have. The two checks
    // enclose the delay without depending on the exact frame.
    driver().advance(6.0f);
    EXPECT_EQ(view->animDealer->getCurrentAnimationName(), "stay");
    driver().advance(1.0f);
    EXPECT_EQ(view->animDealer->getCurrentAnimationName(), "tip");
}

TEST_F(BoogyiFlowTest, BadInputIsLoggedAndSkipped) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    snapshot("stable", {{"bob"}, {"ann"}}, "bob");
    // A running round, so that the bets and deals below are refused for their contents and not for
    // coming at the wrong time.
    game(R"({"evt":"start_bet","data":"15"})");
    // Well-formed JSON with bad values, and text that is no JSON at all: unknown names, a negative
    // amount, wrong types, four cards instead of five, a count of seconds beyond 32 bits, a null
    // array. Each is delivered in turn, and the seats are checked once after them all.
    const char* bad[] = {
        R"({"evt":"make_bet","playerName":"nobody","amount":5000})",
        R"({"evt":"make_bet","playerName":"ann","amount":-5})",
        R"({"evt":"make_bet","playerName":7,"amount":"x"})",
        R"({"evt":"lc","arr":[1,2,3,4]})",
        R"({"evt":"lc","arr":"12345"})",
        R"({"evt":"stable","data":"{not json"})",
        R"({"evt":"jtable","data":"{\"N\":5}"})",
        R"({"evt":"timeToStart","data":"-40"})",
        R"({"evt":"start_sort","data":"-99999999999"})",
        R"({"evt":"buyin","userName":"nobody","chip":1,"ag":1})",
        R"({"evt":"chattable","Name":{"x":1},"Data":"hi"})",
        R"({"evt":"sort","arr":null})",
    };
    for (const char* json : bad) game(json);
    EXPECT_EQ(seat("ann")->money, 100000);
    EXPECT_TRUE(seat("ann")->listCard.empty());
    EXPECT_EQ(view->players.size(), 2u);
    EXPECT_TRUE(driver().logContains("boogyi lc dropped"));
    // A "finish" whose data does not parse leaves no hold behind.
    game(R"({"evt":"finish","data":"[oops"})");
    // The entry is in the queue with no time left, as -1 would mean an empty queue. A hold left at
    // its full length would block every message of the table with no sequence to release it.
    EXPECT_FLOAT_EQ(hold(), 0.f);
    // 99, 0 and -3 lie outside the deck's 1 to 52. The change of 1 is valid, so the result itself
    // runs and only the ribbon stays away.
    game(R"({"evt":"finish","data":")" + escaped("[" + entry("ann", 1, 1, {99, 0, -3, 7}, {1, 2, 3}) + "]") + R"("})");
    driver().advance(0.7f);
    EXPECT_FALSE(view->listBgResult[0]->isVisible()) << "codes outside the deck show no kind";
}

TEST_F(BoogyiFlowTest, ChatLogLines) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    // The third seat is named "1234" for the row below whose "Name" is a number: it has to be
    // matched with the seat as text.
    snapshot("stable", {{"bob"}, {"ann"}, {"1234"}}, "bob");
    // The same snapshot twice on purpose, as a reconnect may send it. The welcome line and the
    // table line must not appear a second time.
    snapshot("stable", {{"bob"}, {"ann"}, {"1234"}}, "bob");
    const auto lines = [&] { return textsUnder(view->chatHistory.get()); };
    const auto count = [&](const std::string& t) {
        const std::vector<std::string> all = lines();
        // Searches inside each text, because a line of the log can hold more than the words looked
        // for. lines() walks the log again on each call, so the count includes what the last
        // message added.
        return std::count_if(all.begin(), all.end(), [&](const std::string& s) { return s.find(t) != std::string::npos; });
    };
    EXPECT_EQ(count("Welcome, stake 1000"), 1) << "the welcome line once per screen";
    EXPECT_EQ(driver().findAll([](engine::Node* n) { return n->getName() == "boogyi.tableLine"; }, view).size(), 1u)
        << "one table line however often it is written";
    game(R"({"evt":"jtable","data":")" + escaped(seatJson({"dan"})) + R"("})");
    EXPECT_EQ(count("dan sat down"), 1);
    // The expected numbers are totals, since the log keeps its lines from row to row and the order
    // of the rows matters. For "bob", "*e7" brings the count to two, while "*e13" and "*f1" leave
    // it there.
    const struct {
        const char* json;
        const char* text;
        long expected;
    } rows[] = {
        {R"({"evt":"chattable","Name":"bob","Data":"hello there"})", "hello there", 1},
        {R"({"evt":"chattable","Name":"zed","Data":"not seated"})", "not seated", 0},
        {R"({"evt":"chattable","Name":1234,"Data":"by number"})", "by number", 1},
        {R"({"evt":"chattable","Name":"bob","Data":[1],"T":"*e3"})", "bob", 1},
        {R"({"evt":"chattable","Name":"bob","T":"*e7"})", "bob", 2},
        {R"({"evt":"chattable","Name":"bob","Data":null,"T":"*e13"})", "bob", 2},
        {R"({"evt":"chattable","Name":"bob","T":"*f1"})", "bob", 2},
    };
    for (const auto& r : rows) {
        game(r.json);
        EXPECT_EQ(count(r.text), r.expected) << r.json;
    }
    EXPECT_EQ(seat("bob")->ipAddress, "10.9.8.7");
    EXPECT_FALSE(driver().logContains("10.9.8.7")) << "a seat's address is never logged";
}

// A card tapped while it still slides into the arranging row settles in its
// slot and rises from there; a second tap puts it back in the slot.
TEST_F(BoogyiFlowTest, ACardTappedWhileSlidingIntoTheRowRisesFromItsSlot) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    snapshot("stable", {{"bob"}, {"ann"}, {"cat"}}, "bob");
    game(R"({"evt":"start_bet","data":"15"})");
    const std::vector<int> hand = {card(1, J), card(2, 3), card(3, Q), card(4, 7), card(1, 9)};
    game(R"({"evt":"lc","arr":)" + list(hand) + "}");
    game(R"({"evt":"start_sort","data":"15"})");
    // The overlay opens after the deal; its cards then slide for 0.2 s.
    for (int frame = 0; frame < 600 && !view->btnMaskSort->isVisible(); ++frame) driver().advance(1.f / 60.f);
    // A quarter of the slide, so the cards are under way but not yet in their slots.
    driver().advance(0.05f);
    ASSERT_TRUE(view->btnMaskSort->isVisible());
    for (int i : {0, 4}) {
        // Makes sure the case is the intended one: a card already in its slot would pass the
        // checks below without showing anything.
        ASSERT_GT(myCard(i)->getPosition().distance(view->getPositionSortCard(i)), 5.f) << i << " is on its way";
        ASSERT_TRUE(driver().tap(myCard(i)));
    }
    driver().advance(0.5f);
    for (int i : {0, 4}) {
        SCOPED_TRACE(i);
        const engine::Vec2 slot = view->getPositionSortCard(i);
        EXPECT_TRUE(myCard(i)->isRaised);
        // The tap must not leave the card where it was caught. Sideways it ends exactly in its
        // slot and upright, and only the height differs. An interrupted slide would show as a
        // wrong x or a leftover rotation.
        EXPECT_FLOAT_EQ(myCard(i)->getPositionX(), slot.x);
        EXPECT_GT(myCard(i)->getPositionY(), slot.y + 5.f) << "raised above its slot";
        EXPECT_FLOAT_EQ(myCard(i)->getRotation(), 0.f);
        ASSERT_TRUE(driver().tap(myCard(i)));
        EXPECT_FALSE(myCard(i)->isRaised);
        // Checked without advancing the clock, so lowering puts the card back at once and to the
        // exact position.
        EXPECT_EQ(myCard(i)->getPosition(), slot) << "back in its slot";
    }
}

TEST_F(BoogyiFlowTest, RoundEndingBeforeTheOverlayOpens) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    snapshot("stable", {{"bob"}, {"ann"}, {"cat"}}, "bob");
    const std::vector<int> hand = {card(1, J), card(2, 3), card(3, Q), card(4, 7), card(1, 9)};
    // The dealt hand as the server would arrange it: J, Q and 7 make 30, with 3 and 9 as the pair.
    const std::string result = entry("ann", 500, 100500, {hand[0], hand[2], hand[3]}, {hand[1], hand[4]});
    // The message that ends the round comes within the deal's 1.5 s.
    const struct {
        const char* what;
        std::string json;
    } rows[] = {
        {"finish", R"({"evt":"finish","data":")" + escaped("[" + result + "]") + R"("})"},
        {"timeToStart", R"({"evt":"timeToStart","data":"5"})"},
        {"sort", R"({"evt":"sort"})"},
    };
    for (const auto& r : rows) {
        game(R"({"evt":"start_bet","data":"15"})");
        game(R"({"evt":"lc","arr":)" + list(hand) + "}");
        driver().advance(0.2f);
        game(r.json);
        driver().advance(1.0f);
        // "timeToStart" takes the cards off the table, so there is no fifth card to look at in
        // that row. The name is compared as a std::string because what is a plain character
        // pointer.
        if (r.what != std::string("timeToStart")) {
            EXPECT_TRUE(myCard(4)->isVisible()) << r.what << ": the deal itself still runs";
        }
        // Runs well past the moment the overlay would have opened, 1.5 s after the deal, and past
        // the longest result. An opening still pending from the deal would show by now.
        driver().advance(9.f);
        EXPECT_FALSE(view->btnMaskSort->isVisible()) << r.what << ": no overlay over a round that is over";
        EXPECT_FALSE(view->layerSort->isVisible()) << r.what;
        game(R"({"evt":"timeToStart","data":"5"})");
    }
}

TEST_F(BoogyiFlowTest, NextRoundLetThroughDuringTheResult) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    snapshot("stable", {{"bob"}, {"ann"}, {"cat"}}, "bob");
    // A reconnect empties the hold while a result is shown: the next round's
    // messages then come in the middle of the sequence.
    const struct {
        const char* what;
        std::string json;
    } rows[] = {
        {"start_bet", R"({"evt":"start_bet","data":"15"})"},
        {"rjtable", [this] {
             // Built by a lambda called on the spot. Here "CA" is 0 where the restored round above
             // has 1, and only cat has a bet, so the snapshot puts the table back into the
             // betting.
             std::string arr = seatJson({"bob"}) + "," + seatJson({"ann"}) + "," +
                               seatJson({"cat", 100000, R"(,"betAmount":3000)"});
             return R"({"evt":"rjtable","data":")" +
                    escaped(R"({"M":1000,"Id":88,"Time":15,"CA":0,"CT":12,"ownerName":"bob","ArrP":[)" + arr + "]}") +
                    R"("})";
         }()},
    };
    for (const auto& r : rows) {
        game(R"({"evt":"start_bet","data":"15"})");
        finish({entry("bob", 1000, 101000, {card(1, 2)}, {card(1, 3)}),
                entry("ann", 2000, 102000, {card(2, 2)}, {card(2, 3)}),
                entry("cat", -3000, 97000, {card(3, 2)}, {card(3, 3)})});
        // One second in: ribbons are up, but the money, clearing and release steps are still to
        // come. They must not act on the round that starts below.
        driver().advance(1.0f);
        // With the hold emptied, the next message is handled at once instead of waiting for the
        // sequence to finish.
        DelayEvtQueue::reset(session->listDelayEvt);
        game(r.json);
        makeBet("cat", 3000);
        // Longer than the whole sequence, so each step of the old result has had its time. A late
        // one would set the state to 0 or clear cat's new bet.
        driver().advance(10.f);
        EXPECT_EQ(view->gameState, 1) << r.what << ": the old result never ends the new round";
        EXPECT_TRUE(view->listBoxBet[slot("cat")]->isVisible()) << r.what << ": the new bet stays on the table";
        EXPECT_EQ(hold(), 0.f) << r.what;
    }
}

TEST_F(BoogyiFlowTest, MoneyAtTheInt64Limits) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    const std::string big = std::to_string(INT64_MAX / 2);
    const std::string arr = seatJson({"bob", INT64_MAX / 2}) + "," + seatJson({"ann", INT64_MAX / 2}) + "," +
                            seatJson({"cat", INT64_MAX - 10});
    // Put together by hand because snapshot() has a fixed stake of 1,000. The stake here is half
    // of the largest 64-bit number.
    game(R"({"evt":"stable","data":")" +
         escaped(R"({"M":)" + big + R"(,"Id":88,"T":15,"ownerName":"bob","ArrP":[)" + arr + "]}") + R"("})");
    game(R"({"evt":"start_bet","data":"15"})");
    // Twice the stake still fits: the maximum is odd, so half of it rounded down and doubled is
    // the maximum less one. Five times does not fit and stops at the maximum, where plain
    // multiplication would overflow.
    EXPECT_EQ(view->listChipBase, (std::vector<int64_t>{INT64_MAX / 2, INT64_MAX - 1, INT64_MAX}));
    // A jackpot on top of a near-full stack stops at the top.
    service(R"({"evt":"jackpotwin","G":1,"N":"cat","M":)" + std::to_string(INT64_MAX - 5) + "}");
    finish({entry("cat", 0, INT64_MAX - 10, {card(1, 2)}, {card(1, 3)})});
    driver().advance(6.f);
    // The stack is 10 below the top and the jackpot 5 below it. Adding them would overflow, so the
    // sum is capped.
    EXPECT_EQ(seat("cat")->money, INT64_MAX);
}

// Three things are under way when the screen goes: an open touch, a tip and a result. Each has
// steps that would run later and must not reach the nodes that are gone.
TEST_F(BoogyiFlowTest, ScreenTornDownMidDragAndMidResult) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    snapshot("stable", {{"bob"}, {"ann"}, {"cat"}}, "bob");
    game(R"({"evt":"start_bet","data":"15"})");
    const std::vector<int> hand = {card(1, J), card(2, 3), card(3, Q), card(4, 7), card(1, 9)};
    game(R"({"evt":"lc","arr":)" + list(hand) + "}");
    game(R"({"evt":"start_sort","data":"15"})");
    driver().advance(1.9f);
    ASSERT_TRUE(view->btnMaskSort->isVisible());
    // A finger on a card, the result and a tip under way, then the screen goes.
    const engine::Vec2 at = engine::testing::Driver::worldCenter(myCard(1));
    driver().touchDown(at);
    driver().touchMove(at + engine::Vec2(0, 20));
    game(R"({"evt":"tip","N":"cat","AGTip":100})");
    finish({entry("ann", -1000, 99000, {hand[0], hand[2], hand[3]}, {hand[1], hand[4]}),
            entry("cat", 1000, 101000, {card(1, 2)}, {card(1, 3)})});
    driver().advance(1.6f);
    // From here on view must not be used, since the table may have been destroyed with its last
    // owner. The rest of the test goes through the driver, the session and the server messages.
    view->removeFromParent();
    ui->gameView = nullptr;
    // The finger is still down on a card that no longer exists, so the movement and the release
    // must find no listener.
    driver().touchMove(at + engine::Vec2(0, 40));
    driver().touchUp(at + engine::Vec2(0, 40));
    driver().advance(10.f);
    EXPECT_EQ(hold(), 0.f) << "no hold outlives the screen";
    // Messages for a table that is gone are dropped, never a crash.
    game(R"({"evt":"sort"})");
    game(R"({"evt":"timeToStart","data":"5"})");
    driver().advance(1.f);
}

TEST_F(BoogyiFlowTest, SeatsLeavingMidRound) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    snapshot("stable", {{"bob"}, {"ann"}, {"cat"}}, "bob");
    const std::vector<int> hand = {card(1, J), card(2, 3), card(3, Q), card(4, 7), card(1, 9)};
    // Leaving with cards on the table: the next round's clearing takes them.
    for (const char* name : {"cat", "dan"}) {
        // Cat is seated already, so for her the join is a repeat, while dan is new at the table.
        // Both must end with the same clean table.
        game(R"({"evt":"jtable","data":")" + escaped(seatJson({name})) + R"("})");
        game(R"({"evt":"start_bet","data":"15"})");
        game(R"({"evt":"lc","arr":)" + list(hand) + "}");
        driver().advance(1.0f);
        game(std::string(R"({"evt":"ltable","Name":")") + name + R"("})");
        game(R"({"evt":"timeToStart","data":"5"})");
        EXPECT_TRUE(driver().findAllOf<Card>(view).empty()) << name << "'s cards leave the table";
        // A seat that leaves with cards on the table is kept aside until the clearing takes its
        // cards. Kept any longer it would hold on to a player nobody refers to.
        EXPECT_TRUE(view->leftPlayers.empty()) << "no seat kept once its cards are gone";
    }

    // Leaving during the result (a reconnect emptied the hold): the seat's
    // result is drawn on no other seat's place.
    game(R"({"evt":"jtable","data":")" + escaped(seatJson({"cat"})) + R"("})");
    game(R"({"evt":"start_bet","data":"15"})");
    finish({entry("ann", 1000, 101000, {card(2, 2)}, {card(2, 3)}),
            entry("cat", -3000, 97000, {card(3, 2)}, {card(3, 3)}, 3)});
    driver().advance(0.2f);
    // Without this the leave below would wait for the end of the result, and the case of a seat
    // vanishing in the middle would not arise.
    DelayEvtQueue::reset(session->listDelayEvt);
    game(R"({"evt":"ltable","Name":"cat"})");
    ASSERT_EQ(seat("cat"), nullptr);
    // The entry of the player who left stays in the list of the result. The later steps therefore
    // meet a name without a seat and have to skip it, not fall back on some other place.
    ASSERT_EQ(view->listPlayerFinish.size(), 2u);
    driver().advance(0.5f);
    EXPECT_FALSE(view->listBgMultiple[0]->isVisible()) << "cat's X3 is not the local seat's";
    EXPECT_FALSE(view->listBgMultiple[slot("bob")]->isVisible()) << "nor bob's";
    EXPECT_FALSE(view->listBgResult[slot("bob")]->isVisible()) << "bob has no result this round";
    // Ann's own hand is a single card on each side and so reads FALSE. The ribbon has to show that
    // and not something taken from cat's entry.
    EXPECT_TRUE(has(textsUnder(view->listBgResult[0].get()), "FALSE")) << "the local ribbon shows the local hand";
    driver().advance(5.1f);  // 5.8 s: the money step has run
    EXPECT_NE(named("boogyi.win"), nullptr) << "ann's win shows";
    EXPECT_EQ(named("boogyi.lose"), nullptr) << "cat's loss plays on no seat's place";
    driver().advance(6.f);
}

// A leave and a join during the round cross the seat-count steps of the
// ring: the seats keep their places until the round's end, so each bet box
// and each dealt hand stays beside its seat.
TEST_F(BoogyiFlowTest, SeatsComingAndGoingMidRoundKeepTheirBetsAndCardsBesideThem) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    snapshot("stable", {{"bob"}, {"ann"}, {"cat"}, {"eve"}}, "bob");
    game(R"({"evt":"start_bet","data":"15"})");
    makeBet("cat", 4000);
    makeBet("eve", 2000);
    game(R"({"evt":"ltable","Name":"eve"})");
    driver().advance(0.5f);
    seattest::expectSeatsAtTheirSlots(view, "after the leave");
    // Taken after the leave and used again after the join, because the places are expected not to
    // move until the round ends.
    const std::vector<engine::Vec2> bets = view->getExtraPos(SeatMapping::Extra::BetPosBoogyi);
    const std::vector<engine::Vec2> hands = view->getExtraPos(SeatMapping::Extra::CardPosBoogyi);
    EXPECT_EQ(view->listBoxBet[slot("cat")]->getValue(), 4000) << "cat's 4,000 at cat's place";
    // Compares the box's position on the screen with the place of the seat. The value alone would
    // not show a box that stayed behind when the seats moved.
    EXPECT_EQ(seattest::slotNearest(bets, view->listBoxBet[slot("cat")].get()), static_cast<int>(slot("cat")));
    game(R"({"evt":"lc","arr":)" + list({card(1, 11), card(2, 3), card(3, 12), card(4, 7), card(1, 9)}) + "}");
    driver().advance(3.0f);  // every card dealt
    game(R"({"evt":"jtable","data":")" + escaped(seatJson({"dan"})) + R"("})");
    driver().advance(0.5f);
    seattest::expectSeatsAtTheirSlots(view, "after the join");
    EXPECT_EQ(view->listBoxBet[slot("cat")]->getValue(), 4000);
    // Only the two who were dealt a hand before dan came. Every card of theirs has to lie nearest
    // to its own seat's place.
    for (const char* name : {"bob", "cat"}) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(seat(name)->listCard.empty());
        for (const auto& c : seat(name)->listCard)
            EXPECT_EQ(seattest::slotNearest(hands, c.get()), static_cast<int>(slot(name)));
    }
    // The table's reset for the next round: the places of four seats.
    game(R"({"evt":"timeToStart","data":"5"})");
    driver().advance(0.5f);
    seattest::expectSeatsAtTheirSlots(view, "next round");
    // The order of joining is bob, ann, cat, dan. Turned so that the local seat comes first, it
    // gives ann 0, cat 1, dan 2 and bob 3.
    EXPECT_EQ(slot("cat"), 1u);
    EXPECT_EQ(slot("dan"), 2u);
    EXPECT_EQ(slot("bob"), 3u);
}

TEST_F(BoogyiFlowTest, BecomingAWatcherClosesThePlayersControls) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    const std::vector<int> hand = {card(1, J), card(2, 3), card(3, Q), card(4, 7), card(1, 9)};
    const struct {
        const char* what;
        bool deal;
    } rows[] = {{"bet panel open", false}, {"arranging overlay open", true}};
    for (const auto& r : rows) {
        // Seats ann as a player again, because the row before left her a watcher.
        snapshot("stable", {{"bob"}, {"ann"}, {"cat"}}, "bob");
        game(R"({"evt":"start_bet","data":"15"})");
        if (r.deal) {
            game(R"({"evt":"lc","arr":)" + list(hand) + "}");
            // The deal alone leads to the overlay; no "start_sort" is sent here.
            driver().advance(1.9f);
            ASSERT_TRUE(view->btnMaskSort->isVisible()) << r.what;
        } else {
            ASSERT_TRUE(view->bgBet->isVisible()) << r.what;
        }
        // The list no longer contains ann, which makes her a watcher. Whatever she had open as a
        // player has to close, since none of it could still be answered.
        snapshot("vtable", {{"bob"}, {"cat"}}, "bob");
        driver().advance(0.5f);
        EXPECT_FALSE(view->bgBet->isVisible()) << r.what << ": a watcher places no bet";
        EXPECT_FALSE(view->btnMaskSort->isVisible()) << r.what << ": no overlay without a hand";
        EXPECT_FALSE(view->layerSort->isVisible()) << r.what;
        EXPECT_FALSE(view->btnReSort->isVisible()) << r.what;
    }
}

TEST_F(BoogyiFlowTest, MissingFinishLeavesNoOverlayOverTheNextRound) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    snapshot("stable", {{"bob"}, {"ann"}, {"cat"}}, "bob");
    game(R"({"evt":"start_bet","data":"15"})");
    game(R"({"evt":"lc","arr":)" + list({card(1, J), card(2, 3), card(3, Q), card(4, 7), card(1, 9)}) + "}");
    driver().advance(1.9f);
    ASSERT_TRUE(view->btnMaskSort->isVisible());
    // No "finish": the next round starts over the open overlay.
    game(R"({"evt":"timeToStart","data":"5"})");
    EXPECT_FALSE(view->btnMaskSort->isVisible());
    EXPECT_FALSE(view->layerSort->isVisible());
    EXPECT_FALSE(view->btnDrop->isVisible());
    game(R"({"evt":"start_bet","data":"15"})");
    // A tap and not just a look at the flags: a mask still lying over the table would swallow it,
    // and no bet would reach the server.
    ASSERT_TRUE(driver().tap(view->btnChip1.get())) << "the chips take taps again";
    EXPECT_EQ(JsonUtil::getInt64(request("make_bet"), "amount"), 1000);
}

TEST_F(BoogyiFlowTest, RepeatedFinishIsDropped) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    snapshot("stable", {{"bob"}, {"ann"}, {"cat"}}, "bob");
    const std::vector<std::string> result = {entry("bob", -2000, 98000, {card(1, 2)}, {card(1, 3)}),
                                             entry("ann", 2000, 102000, {card(2, 2)}, {card(2, 3)})};
    // Counts ann's winning line in the chat log. The log runs on over both rounds, so one line per
    // round is expected, not one in all.
    const auto wins = [&] {
        const std::vector<std::string> all = textsUnder(view->chatHistory.get());
        return std::count_if(all.begin(), all.end(),
                             [](const std::string& s) { return s.find("You won 2000") != std::string::npos; });
    };
    // The second round ends with the very same numbers. It has to be shown all the same, so a
    // repeat cannot be recognised by its contents alone over the whole game.
    for (int round = 0; round < 2; ++round) {
        game(R"({"evt":"start_bet","data":"15"})");
        finish(result);
        finish(result);  // the same result again, held behind the first
        // Enough for one showing and its hold. Had the second copy started a showing of its own,
        // the "start_bet" below would still be waiting.
        driver().advance(7.5f);
        EXPECT_EQ(wins(), round + 1) << "round " << round << ": one result shown";
        // The next round is not held behind a second showing of the same result.
        game(R"({"evt":"start_bet","data":"15"})");
        EXPECT_TRUE(view->bgBet->isVisible()) << "round " << round;
        EXPECT_EQ(hold(), 0.f) << "round " << round;
        // Closes the panel that the check above opened, so the next round starts from a clean
        // table.
        view->resetBkgBet(true);
    }
}

// A reconnect that returns to the table after the round it left has ended:
// the snapshot's round replaces the old hands instead of being dropped
// behind them.
TEST_F(BoogyiFlowTest, ReturningToALaterRoundShowsItsCards) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    snapshot("stable", {{"bob"}, {"ann"}, {"cat"}}, "bob");
    game(R"({"evt":"start_bet","data":"15"})");
    game(R"({"evt":"lc","arr":)" + list({card(1, J), card(2, 3), card(3, Q), card(4, 7), card(1, 9)}) + "}");
    game(R"({"evt":"start_sort","data":"15"})");
    driver().advance(1.9f);
    ASSERT_TRUE(view->btnMaskSort->isVisible());
    // The socket drops; the server plays the round out and deals the next.
    DelayEvtQueue::reset(session->listDelayEvt);
    // A hand that shares no card with the old one, so that old cards left in place would be
    // noticed. In this order it reads 10 + 10 + 10 = 30 and 2 + 8 = 10.
    const std::vector<int> next = {card(2, 10), card(3, 10), card(4, 10), card(1, 2), card(1, 8)};
    snapshot("rjtable",
             {{"bob", 100000, R"(,"Arr":[0,0,0,0,0],"betAmount":0)"},
              {"ann", 100000, R"(,"Arr":)" + list(next) + R"(,"X":1,"betAmount":2000)"},
              {"cat", 100000, R"(,"Arr":[0,0,0,0,0],"betAmount":3000)"}},
             "bob", R"(,"CA":1,"CT":12)");
    ASSERT_EQ(view->myPlayer->listCard.size(), 5u);
    std::vector<int> shown;
    // The codes are worked back from the cards on the table, so the comparison is with what is
    // shown and not with the message.
    for (const auto& c : view->myPlayer->listCard) shown.push_back(c->encodeCard());
    EXPECT_EQ(shown, next) << "the hand of the round returned to";
    // Three seats with five cards each. Hands merely added to the old ones would give 30.
    EXPECT_EQ(driver().findAllOf<Card>(view).size(), 15u) << "no card of the old round left on the table";
    EXPECT_FALSE(view->btnMaskSort->isVisible()) << "the old round's overlay is closed";
    EXPECT_TRUE(view->btnReSort->isVisible()) << "arranging opens again from the button";
    ASSERT_TRUE(driver().tap(view->btnReSort.get()));
    driver().advance(0.5f);
    EXPECT_TRUE(view->btnMaskSort->isVisible());
    EXPECT_TRUE(has(textsUnder(view->listBgResult[0].get()), "BOOGY")) << "ten, ten, ten | two, eight";
}

// The same as a watcher: a later round's open hands replace the old backs.
TEST_F(BoogyiFlowTest, WatchingALaterRoundShowsItsCards) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    snapshot("vtable", {{"bob"}, {"cat"}}, "bob");
    // Gives both listed seats backs, the state in which the later round's snapshot finds the
    // watcher.
    game(R"({"evt":"dealcard"})");
    driver().advance(1.5f);
    ASSERT_EQ(seat("cat")->listCard.size(), 5u);
    DelayEvtQueue::reset(session->listDelayEvt);
    const std::vector<int> open = {card(2, 10), card(3, 10), card(4, 10), card(1, 2), card(1, 8)};
    snapshot("vtable", {{"bob"}, {"cat", 100000, R"(,"Arr":)" + list(open) + R"(,"X":2,"betAmount":2000)"}}, "bob");
    std::vector<int> shown;
    for (const auto& c : seat("cat")->listCard) shown.push_back(c->encodeCard());
    EXPECT_EQ(shown, open);
    EXPECT_TRUE(has(textsUnder(view->listBgResult[slot("cat")].get()), "BOOGY"));
    EXPECT_TRUE(seat("bob")->listCard.empty()) << "bob has no cards in the snapshot";
}

// A reconnect that comes back between rounds ("stable"), or a table of
// one's own ("ctable"), with the arranging overlay open or still to open:
// the round left behind takes its hands and its overlay, whose mask would
// hold every tap on the table, with it.
TEST_F(BoogyiFlowTest, ReturningBetweenRoundsClosesTheOldRound) {
    BoogyiView* view = join();
    ASSERT_NE(view, nullptr);
    // At 1.9 s the overlay is open, and at 0.3 s the deal is still running and the opening lies
    // ahead. The second case needs the pending step to be dropped, not just the visible parts to
    // be hidden.
    const struct {
        const char* evt;
        float after;  // from the deal
    } rows[] = {{"stable", 1.9f}, {"ctable", 1.9f}, {"ctable", 0.3f}};
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.evt) + " after " + std::to_string(r.after));
        snapshot("stable", {{"bob"}, {"ann"}, {"cat"}}, "bob");
        game(R"({"evt":"start_bet","data":"15"})");
        game(R"({"evt":"lc","arr":)" + list({card(1, J), card(2, 3), card(3, Q), card(4, 7), card(1, 9)}) + "}");
        driver().advance(r.after);
        ASSERT_EQ(view->btnMaskSort->isVisible(), r.after > 1.5f);
        DelayEvtQueue::reset(session->listDelayEvt);
        if (std::string(r.evt) == "stable")
            snapshot("stable", {{"bob"}, {"ann"}}, "bob");
        else
            snapshot("ctable", {{"ann"}}, "ann");
        // Together with the shortest wait this makes 2.3 s from the deal, beyond the 1.5 s at
        // which a forgotten opening would appear.
        driver().advance(2.f);
        EXPECT_FALSE(view->btnMaskSort->isVisible());
        EXPECT_FALSE(view->layerSort->isVisible());
        EXPECT_TRUE(driver().findAllOf<Card>(view).empty()) << "no card of the old round";
        EXPECT_TRUE(view->myPlayer->listCard.empty());
    }
}

// The signed-in money at the bottom of the range: a watcher's seat carries
// it, and a bet in its name takes the money down without overflowing.
TEST_F(BoogyiFlowTest, BetOnAWatchersSeatAtTheMoneyFloor) {
    // Signs in by hand because join() has its money fixed at 900,000. Here it is the smallest
    // 64-bit number, from which nothing can be taken without overflowing.
    loginWithProfile(
        R"({"evt":"0","auth":"tok","data":"{\"VIP\":1,\"AG\":-9223372036854775808,\"Username\":\"ann\"}"})");
    ASSERT_TRUE(session->isLogin);
    session->curGameId = 8810;
    deliver(fakeserver::frame(31, Body().i32(kTable).i8(0).u8(0).i32(0)));
    BoogyiView* view = table();
    ASSERT_NE(view, nullptr);
    snapshot("vtable", {{"bob"}, {"cat"}}, "bob");
    ASSERT_NE(view->myPlayer, nullptr);
    game(R"({"evt":"start_bet","data":"15"})");
    makeBet("ann", 5000);
    // Taking 5,000 from the floor with wrap-around would give a huge positive amount. The check
    // leaves open which value at or below zero results, and the bet itself is still recorded.
    EXPECT_LE(view->myPlayer->money, 0);
    EXPECT_EQ(view->myBet, 5000);
}

// A banker or a player with no money leaves a bet limit of 0: no bet is sent.
TEST_F(BoogyiFlowTest, NoBetSentWithALimitOfZero) {
    ASSERT_NE(join(), nullptr);
    struct Limit {
        long long banker, mine;
    };
    // The limit is the smaller of the two stacks, so it is 0 whether the banker or the player is
    // the one without money. Each row goes through all the controls.
    for (const Limit& l : {Limit{0, 100000}, Limit{50000, 0}}) {
        snapshot("stable", {{"bob", l.banker}, {"ann", l.mine}, {"cat"}}, "bob");
        tapEveryBetControlSendingNothing(std::to_string(l.banker) + "/" + std::to_string(l.mine));
    }
    firstBetSentIsTheNextOne();
}

// The signed-in money at the floor on a watcher's seat makes the limit
// negative: no bet is sent either.
TEST_F(BoogyiFlowTest, NoBetSentWithANegativeLimit) {
    loginWithProfile(
        R"({"evt":"0","auth":"tok","data":"{\"VIP\":1,\"AG\":-9223372036854775808,\"Username\":\"ann\"}"})");
    ASSERT_TRUE(session->isLogin);
    session->curGameId = 8810;
    deliver(fakeserver::frame(31, Body().i32(kTable).i8(0).u8(0).i32(0)));
    ASSERT_NE(table(), nullptr);
    // Ann is not in the list, so her watcher's seat takes its money from the sign-in. That is the
    // way to a limit below zero, which a check for exactly 0 would let through.
    snapshot("vtable", {{"bob"}, {"cat"}}, "bob");
    tapEveryBetControlSendingNothing("the money floor");
    // Seats ann with 100,000 again, which replaces the negative amount, so the first chip can be
    // sent and shows that no earlier bet came before it.
    firstBetSentIsTheNextOne();
}
