// The slot machine through the fake game server on 127.0.0.1, on the engine
// clock: the configuration and its bet levels, a spin and its charge, the
// reels stopping on "slotViews", each result kind with its presentation and
// counters, the winning lines and the result bar, free-spin series,
// auto-spin, the spin time-out, the rule popup and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ClientFlowTest.h"
#include "core/ConfigLoader.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/store/KeyValueStore.h"
#include "engine/testing/Driver.h"
#include "engine/ui/Button.h"
#include "fakeserver/FakeGameServer.h"
#include "invariants/TableInvariants.h"
#include "games/slot/ReelCol.h"
#include "games/slot/SlotPictures.h"
#include "games/slot/SlotView.h"
#include "platform/JsonUtil.h"
#include "platform/StringUtil.h"
#include "support/ImageBytes.h"
#include "support/JsonEscape.h"

namespace wire = fakeserver::packets;
using fakeserver::Fields;
using fakeserver::Frame;

namespace {

constexpr int kTable = 77;

// Twenty pay lines: the three rows, then zig-zags over rows 0..2.
std::string payLines() {
    std::string out = "[[1,1,1,1,1],[0,0,0,0,0],[2,2,2,2,2]";
    for (int k = 3; k < 20; ++k) {
        out += ",[";
        for (int c = 0; c < 5; ++c) out += (c ? "," : "") + std::to_string((k + c) % 3);
        out += "]";
    }
    return out + "]";
}

// Five columns from a 15-symbol list, column by column, top row first.
std::string views(const std::vector<int>& flat) {
    std::string out = "[";
    for (size_t c = 0; c < 5; ++c) {
        out += (c ? ",[" : "[");
        for (size_t r = 0; r < 3; ++r) out += (r ? "," : "") + std::to_string(flat[c * 3 + r]);
        out += "]";
    }
    return out + "]";
}

const std::vector<int> kPlain = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 2, 3};
// Middle row 5,5,5,11,5: line 0 wins five of a kind with a wild.
const std::vector<int> kFive = {0, 5, 1, 2, 5, 3, 4, 5, 6, 7, 11, 8, 9, 5, 10};

std::string text(engine::Node* node) {
    std::string t;
    return node != nullptr && engine::testing::Driver::textOf(node, t) ? t : std::string("<none>");
}

}  // namespace

class SlotFlowTest : public ClientFlowTest {
protected:
    void SetUp() override {
        ClientFlowTest::SetUp();
        for (int s = 0; s <= 12; ++s)
            env->assets().write("img/game/slot/8818/" + std::to_string(s) + ".png", assettest::makePng(227, 198));
        for (const char* png : {"btn_tru.png", "btn_cong.png", "btn_max_bet.png", "btn_help.png", "btn_menu.png",
                                "btn_buy.png", "close.png", "btnleft.png", "btn_stop.png", "btn_freespin.png"})
            env->assets().write(std::string("img/game/slot/8818/") + png, assettest::makePng(80, 80));
        env->assets().write("img/game/slot/8818/btn_spin.png", assettest::makePng(180, 180));
        env->assets().write("img/game/slot/8818/bkg_table.png", assettest::makePng(1200, 650));
        env->assets().write("img/game/slot/8818/header.png", assettest::makePng(1500, 120));
        env->assets().write("img/game/slot/8818/footer.png", assettest::makePng(1500, 160));
        env->assets().write("img/game/slot/8818/bkg_popup_rule.png", assettest::makePng(900, 600));
        env->assets().write("img/bkg_black.png", assettest::makePng(20, 20));
        env->assets().write("img/popups/base/bkg_popup.png", assettest::makePng(100, 100));
        engine::KeyValueStore::getInstance()->setStringForKey(
            "config_text_en",
            R"({"ConfigClient":{"txt_total_bet":"TOTAL BET","txt_max_bet":"MAX BET","txt_win":"WIN",)"
            R"("txt_total_win":"TOTAL WIN","txt_last_win":"LAST WIN","txt_freespinRM":"free spins",)"
            R"("txt_playing_lines":"Playing %d lines","txt_pays_chip":"Pays %s","txt_press_spin_to_play":"Press spin",)"
            R"("txt_big_win":"BIG WIN","txt_mega_win":"MEGA WIN"}})");
        ConfigLoader::getInstance()->loadLookupData();
    }

    void game(const std::string& json) { deliver(wire::gameTransport(kTable, 42, json)); }
    void service(const std::string& json) { deliver(wire::serviceTransport(42, 0, "svc", 0, json)); }
    // A configuration with the reels given as JSON and one bet level.
    void ctableWithViews(const std::string& reels, const std::string& markBet) {
        game(R"({"evt":"ctable","data":")" +
             escaped(R"({"M":100,"Id":77,"Time":10,"views":)" + reels + R"(,"payLine":)" + payLines() +
                     R"(,"payTable":[],"freeSpinCount":0,"singleLineBet":0,"MarkBet":)" + markBet + "}") +
             R"("})");
    }
    void balanceAnswer(long long ag) {
        service(R"({"evt":"uag","ag":)" + std::to_string(ag) +
                R"(,"vip":1,"vippoint":0,"vippointMax":10,"mvip":0,"lq":0,"levelUser":1,"maxLevelExp":10,"curLevelExp":1})");
    }
    SlotView* table() const { return dynamic_cast<SlotView*>(ui->gameView.get()); }
    engine::testing::Driver& driver() { return env->driver(); }
    User* me() const { return session->user; }

    // The next game or service request named evt; other frames are passed over.
    rapidjson::Document anyRequest(const std::string& evt) {
        rapidjson::Document doc;
        for (int i = 0; i < 30; ++i) {
            Frame frame;
            if (!server.expectFrame(frame)) break;
            Fields fields(frame.body);
            std::string data;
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
        ADD_FAILURE() << "no \"" << evt << "\" request: " << server.failure();
        doc.SetObject();
        return doc;
    }

    SlotView* join(long long money = 900000) {
        loginWithProfile(R"({"evt":"0","auth":"tok","data":"{\"VIP\":1,\"AG\":)" + std::to_string(money) +
                         R"(,\"Username\":\"ann\"}"})");
        EXPECT_TRUE(session->isLogin);
        session->curGameId = 8818;
        deliver(fakeserver::frame(31, fakeserver::Body().i32(kTable).i8(0).u8(0).i32(0)));
        return table();
    }
    void ctable(const std::string& markBet = "[100,1000,5000]", int freeSpins = 0, long long lineBet = 0) {
        game(R"({"evt":"ctable","data":")" +
             escaped(R"({"M":100,"Id":77,"Time":10,"views":)" + views(kPlain) + R"(,"payLine":)" + payLines() +
                     R"(,"payTable":[[0,0,5,10,20]],"freeSpinCount":)" + std::to_string(freeSpins) +
                     R"(,"singleLineBet":)" + std::to_string(lineBet) + R"(,"MarkBet":)" + markBet + "}") +
             R"("})");
    }
    void result(const std::vector<int>& grid, long long agWin, long long ag, const std::string& lines = "[]",
                const std::string& details = "[]", int winType = 0, int freeLeft = 0, bool freeSpin = false,
                const std::string& markBet = "[100,1000,5000]") {
        game(R"({"evt":"slotViews","slotViews":)" + views(grid) + R"(,"agWin":)" + std::to_string(agWin) + R"(,"AG":)" +
             std::to_string(ag) + R"(,"freeSpinLeft":)" + std::to_string(freeLeft) + R"(,"winType":)" +
             std::to_string(winType) + R"(,"freeSpin":)" + (freeSpin ? "true" : "false") + R"(,"winningLine":)" +
             lines + R"(,"lineDetail":)" + details + R"(,"MarkBet":)" + markBet + R"(,"creditWin":0})");
    }
    // A short press on the spin button.
    void tapSpin() {
        const engine::Vec2 at = engine::testing::Driver::worldCenter(table()->btnSpin.get());
        driver().touchDown(at);
        driver().touchUp(at);
    }
    bool reelsIdle() const {
        for (const auto& col : table()->listReelCol)
            if (col == nullptr || !col->isIdle()) return false;
        return true;
    }
    std::vector<int> shownColumn(size_t c) const { return table()->listReelCol[c]->visibleSymbols(); }
    // Every check after a step: no reel turns without a spin out, money >= 0.
    void checkInvariants(const char* at) {
        SlotView* v = table();
        EXPECT_GE(me()->ag, 0) << at;
        if (!v->isSpinning) {
            driver().advance(1.0f);  // a column lands within one step plus 0.4 s
            EXPECT_TRUE(reelsIdle()) << at << ": a reel turns with no spin out";
        }
        EXPECT_GE(v->spinsSent, v->resultsTaken) << at;
        EXPECT_EQ(checkTableInvariants(v), std::vector<std::string>()) << at;
    }
};

TEST_F(SlotFlowTest, BetLevelsSpinAndALineWin) {
    SlotView* view = join();
    ASSERT_NE(view, nullptr) << "the join answer opens the slot screen";
    tapSpin();
    EXPECT_EQ(view->spinsSent, 0) << "no spin before the configuration";
    ctable();
    ASSERT_TRUE(view->isReady);
    ASSERT_EQ(view->listReelCol.size(), 5u);
    EXPECT_EQ(shownColumn(0), (std::vector<int>{0, 1, 2}));
    // 900,000 / 20 = 45,000: the 20,000 stake of level 1 is the suggestion.
    EXPECT_EQ(view->indexBet, 1);
    EXPECT_EQ(text(view->lbTotalBet.get()), StringUtil::formatNumber(20000));
    EXPECT_EQ(text(view->lbLineLeft.get()), "20");
    ASSERT_TRUE(driver().tap(view->btnMinus.get()));
    EXPECT_EQ(view->indexBet, 0);
    ASSERT_TRUE(driver().tap(view->btnMaxBet.get()));
    EXPECT_EQ(view->indexBet, 2);
    EXPECT_EQ(text(view->lbTotalBetTitle.get()), "MAX BET");
    ASSERT_TRUE(driver().tap(view->btnPlus.get()));
    EXPECT_EQ(view->indexBet, 0) << "plus at the last level wraps";
    ASSERT_TRUE(driver().tap(view->btnMaxBet.get()));

    // A second max-bet press spins: the stake is charged before the answer.
    ASSERT_TRUE(driver().tap(view->btnMaxBet.get()));
    rapidjson::Document spin = anyRequest("spin");
    EXPECT_EQ(JsonUtil::getInt64(spin, "singleLineBet"), 5000);
    EXPECT_FALSE(JsonUtil::getBool(spin, "isFreeSpin", true));
    EXPECT_EQ(me()->ag, 800000);
    EXPECT_EQ(text(view->lbMoney.get()), StringUtil::formatNumber(800000));
    EXPECT_TRUE(view->lbPressSpin->isVisible());
    EXPECT_EQ(text(view->lbPressSpin.get()), "Playing 20 lines");
    driver().advance(0.5f);
    EXPECT_FALSE(reelsIdle());

    // One winning line (the middle row of 5s with a wild): five of a kind.
    result(kFive, 30000, 830000, "[0]", R"([{"win":30000}])");
    EXPECT_FALSE(view->isFinish);
    driver().advance(3.0f);
    EXPECT_TRUE(reelsIdle()) << "every column has landed before the presentation";
    for (size_t c = 0; c < 5; ++c)
        EXPECT_EQ(shownColumn(c), (std::vector<int>(kFive.begin() + 3 * c, kFive.begin() + 3 * c + 3))) << c;
    driver().advance(0.6f);  // finish at 3.5 s
    EXPECT_EQ(me()->ag, 830000);
    EXPECT_TRUE(view->is5ofKind);
    EXPECT_TRUE(view->isScatterWild) << "a wild inside the run";
    EXPECT_TRUE(view->isRunningEff);
    driver().advance(4.1f);  // after A: the line drawn and shown at once
    ASSERT_EQ(view->listDrawLine.size(), 1u);
    EXPECT_EQ(view->listDrawLine[0]->getOpacity(), 255);
    EXPECT_EQ(view->listWinSlot[0], (std::vector<int>{5, 5, 5, 11, 5}));
    EXPECT_EQ(text(view->lbPressSpin.get()), "Pays " + StringUtil::formatNumber(30000));
    driver().advance(2.5f);  // after B (2.5 s for one line): five of a kind
    EXPECT_NE(driver().findByName("celebration", view), nullptr) << "the five-of-a-kind celebration";
    driver().advance(10.f);
    EXPECT_TRUE(view->isFinish);
    EXPECT_FALSE(view->isRunningEff);
    EXPECT_TRUE(view->imgPressSpin->isVisible()) << "the bar rests 2.5 s after a single line";
    EXPECT_EQ(text(view->lbWin.get()), StringUtil::formatNumber(30000));
    EXPECT_EQ(text(view->lbMoney.get()), StringUtil::formatNumber(830000));
    checkInvariants("after the line win");
}

TEST_F(SlotFlowTest, ResultKindsAndTheirPresentations) {
    struct Case {
        const char* name;
        int winType;
        long long agWin;
        const char* lines;
        const char* details;
        bool big, mega;
    } cases[] = {
        {"no win", 0, 0, "[]", "[]", false, false},
        {"three lines", 0, 900, "[0,1,2]", R"([{"win":300},{"win":300},{"win":300}])", false, false},
        {"big", 1, 600000, "[]", "[]", true, false},
        {"mega", 2, 1000000, "[]", "[]", false, true},
    };
    SlotView* view = join(2000000);
    ASSERT_NE(view, nullptr);
    ctable("[100]");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const long long before = me()->ag;
        tapSpin();
        EXPECT_EQ(JsonUtil::getInt64(anyRequest("spin"), "singleLineBet"), 100);
        EXPECT_EQ(me()->ag, before - 2000);
        result(kPlain, c.agWin, before - 2000 + c.agWin, c.lines, c.details, c.winType);
        driver().advance(3.6f);
        EXPECT_EQ(view->winType, c.winType == 0 && c.agWin == 0 ? -1 : c.winType);
        EXPECT_EQ(view->isBigWin, c.big);
        EXPECT_EQ(view->isMegaWin, c.mega);
        if (std::string(c.lines) == "[0,1,2]") {
            EXPECT_FLOAT_EQ(view->timeFinish[6], 7.5f);
            driver().advance(1.0f);  // B: all lines fade in, 0.25 s apart
            ASSERT_EQ(view->listDrawLine.size(), 3u);
            for (auto& d : view->listDrawLine) EXPECT_EQ(d->getOpacity(), 255);
            driver().advance(2.0f);  // G, 3.0 s after B: one by one, line k from 2.5 k s
            EXPECT_EQ(view->countRunLine, 1);
            EXPECT_EQ(view->listDrawLine[0]->getOpacity(), 255);
            EXPECT_EQ(view->listDrawLine[1]->getOpacity(), 0);
            driver().advance(2.5f);
            EXPECT_EQ(view->listDrawLine[0]->getOpacity(), 0);
            EXPECT_EQ(view->listDrawLine[1]->getOpacity(), 255);
        }
        if (c.big || c.mega) {
            driver().advance(0.2f);
            engine::Node* amount = driver().findByName(c.big ? "bigWinAmount" : "megaWinAmount", view);
            ASSERT_NE(amount, nullptr);
            driver().advance(c.big ? 2.7f : 5.2f);
            EXPECT_EQ(text(amount), StringUtil::formatNumber(c.agWin)) << "the counter reaches the win";
        }
        driver().advance(30.f);
        EXPECT_TRUE(view->isFinish);
        if (c.big) {
            EXPECT_EQ(text(view->lbWinTitle.get()), "BIG WIN");
        }
        if (c.mega) {
            EXPECT_EQ(text(view->lbWinTitle.get()), "MEGA WIN");
        }
        checkInvariants(c.name);
        // A board tap once idle spins; its answer is a plain loss.
        ASSERT_TRUE(driver().tap(view->btnTable.get()));
        if (view->isSpinning) {
            result(kPlain, 0, me()->ag, "[]", "[]");
            driver().advance(6.f);
        }
    }
}

// The lines shown one by one repeat while the machine idles: each pass
// replaces the frames of the one before, so the screen does not grow.
TEST_F(SlotFlowTest, IdleLinePassesKeepOnePassOfFrames) {
    SlotView* view = join(2000000);
    ASSERT_NE(view, nullptr);
    ctable("[100]");
    tapSpin();
    anyRequest("spin");
    result(kPlain, 900, me()->ag + 900, "[0,1,2]", R"([{"win":300},{"win":300},{"win":300}])");
    driver().advance(20.f);  // the presentation over, the passes running
    ASSERT_TRUE(view->isFinish);
    ASSERT_EQ(view->listDrawLine.size(), 3u);
    const size_t onePass = view->listClipEffect.size();
    EXPECT_GT(onePass, 0u);
    EXPECT_LE(onePass, 5u * view->listDrawLine.size());
    const size_t nodes = view->getChildrenCount();
    driver().advance(75.f);  // ten passes more
    EXPECT_EQ(view->listClipEffect.size(), onePass);
    EXPECT_EQ(view->getChildrenCount(), nodes);
    checkInvariants("idle after three lines");
}

TEST_F(SlotFlowTest, FreeSpinSeriesRunsByItselfAndCountsItsTotal) {
    SlotView* view = join(2000000);
    ASSERT_NE(view, nullptr);
    ctable("[100]");
    tapSpin();
    anyRequest("spin");
    const long long afterStake = me()->ag;
    result(kPlain, 0, afterStake, "[]", "[]", 100, 2, false);
    driver().advance(3.6f);
    EXPECT_TRUE(view->isFreeSpin);
    EXPECT_EQ(view->freeSpinCount, 2);
    driver().advance(4.f);  // D 3.0 s, then I: the next spin goes out by itself, free
    rapidjson::Document free1 = anyRequest("spin");
    EXPECT_TRUE(JsonUtil::getBool(free1, "isFreeSpin"));
    EXPECT_EQ(me()->ag, afterStake) << "a free spin is not charged";
    EXPECT_EQ(text(view->lbFreeSpin.get()), "1 free spins");
    // Inside the series a big class shows nothing and is remembered.
    result(kPlain, 30000, afterStake + 30000, "[]", "[]", 1, 1, true);
    driver().advance(2.1f);
    EXPECT_FALSE(view->isBigWin);
    EXPECT_EQ(view->typeWinFreeSpin, 1);
    driver().advance(3.f);
    EXPECT_TRUE(JsonUtil::getBool(anyRequest("spin"), "isFreeSpin"));
    // The last: 30,000 + 80,000 = 110,000 = 1100 line bets of 100: mega at the end.
    result(kPlain, 80000, afterStake + 110000, "[]", "[]", 0, 0, true);
    driver().advance(3.6f);  // no spins left: the normal stop gaps
    EXPECT_EQ(view->totalWinFreeSpin, 110000);
    EXPECT_TRUE(view->isMegaWin);
    EXPECT_FALSE(view->isFreeSpin);
    driver().advance(20.f);
    EXPECT_TRUE(view->isFinish);
    EXPECT_FALSE(view->isSpinning) << "the series over, no spin by itself";
    EXPECT_EQ(me()->ag, afterStake + 110000);
    checkInvariants("series end");
}

TEST_F(SlotFlowTest, HoldStartsAutoSpinAndATapStopsIt) {
    SlotView* view = join();
    ASSERT_NE(view, nullptr);
    ctable("[100]");
    const engine::Vec2 at = engine::testing::Driver::worldCenter(view->btnSpin.get());
    driver().touchDown(at);
    driver().advance(0.9f);
    EXPECT_EQ(view->spinsSent, 0);
    driver().advance(0.2f);
    EXPECT_TRUE(view->isAutoSpin);
    EXPECT_EQ(view->spinsSent, 1);
    driver().touchUp(at);
    EXPECT_TRUE(view->isAutoSpin) << "the release after a hold does nothing";
    anyRequest("spin");
    result(kPlain, 0, me()->ag);
    driver().advance(2.2f);  // fast stops: finish at 2.0 s, then the next spin at once
    EXPECT_EQ(view->spinsSent, 2);
    tapSpin();
    EXPECT_FALSE(view->isAutoSpin);
    EXPECT_EQ(view->spinsSent, 2) << "the tap only ends auto-spin";
    anyRequest("spin");
    result(kPlain, 0, me()->ag);
    driver().advance(5.f);
    EXPECT_EQ(view->spinsSent, 2);
    EXPECT_TRUE(view->isFinish);
    checkInvariants("auto-spin off");
}

TEST_F(SlotFlowTest, ASpinWithoutAnswerTimesOutAndAsksForTheBalance) {
    SlotView* view = join();
    ASSERT_NE(view, nullptr);
    ctable("[100]");
    tapSpin();
    anyRequest("spin");
    driver().advance(SlotRules::kSpinTimeout + 0.2f);
    EXPECT_FALSE(view->isSpinning);
    EXPECT_TRUE(view->isFinish);
    anyRequest("uag");
    driver().advance(1.f);
    EXPECT_TRUE(reelsIdle());
    // A late answer of the old spin changes nothing.
    const long long shown = me()->ag;
    result(kFive, 5000, 1, "[0]", R"([{"win":5000}])");
    driver().advance(5.f);
    EXPECT_EQ(me()->ag, shown);
    EXPECT_EQ(view->resultsTaken, 0);
    tapSpin();
    EXPECT_EQ(view->spinsSent, 2) << "the controls are back";
}

// A free spin that times out leaves the series on: the button keeps the
// free-spin face.
TEST_F(SlotFlowTest, AFreeSpinTimingOutKeepsTheFreeSpinFace) {
    SlotView* view = join();
    ASSERT_NE(view, nullptr);
    ctable("[100]", 3, 100);
    tapSpin();
    ASSERT_TRUE(JsonUtil::getBool(anyRequest("spin"), "isFreeSpin"));
    driver().advance(SlotRules::kSpinTimeout + 0.2f);
    ASSERT_FALSE(view->isSpinning);
    EXPECT_TRUE(view->isFreeSpin);
    EXPECT_EQ(view->btnSpin->getNormalFile(), view->pathImage + "btn_freespin.png");
}

TEST_F(SlotFlowTest, RulePopupPagesWrapAndKeepTheirPage) {
    SlotView* view = join();
    ASSERT_NE(view, nullptr);
    ctable();
    view->showRule();
    driver().advance(0.4f);
    EXPECT_EQ(view->indexRule, 3) << "the first opening shows page 3";
    ASSERT_TRUE(driver().tap(driver().findByName("btnRuleNext", view)));
    EXPECT_EQ(view->indexRule, 1);
    ASSERT_TRUE(driver().tap(driver().findByName("btnRulePrev", view)));
    EXPECT_EQ(view->indexRule, 3);
    ASSERT_TRUE(driver().tap(driver().findByName("btnRulePrev", view)));
    ASSERT_TRUE(driver().tap(driver().findByName("btnRuleClose", view)));
    driver().advance(0.5f);
    EXPECT_FALSE(view->nodeRule->isVisible());
    view->showRule();
    EXPECT_TRUE(view->nodeRule->isVisible());
    EXPECT_EQ(view->indexRule, 2);
}

TEST_F(SlotFlowTest, BadInputIsLoggedAndSkipped) {
    SlotView* view = join(5000);
    ASSERT_NE(view, nullptr);
    game(R"({"evt":"ctable","data":"{not json"})");
    EXPECT_FALSE(view->isReady);
    result(kPlain, 100, 999);  // no spin out: dropped
    EXPECT_EQ(view->resultsTaken, 0);
    EXPECT_EQ(me()->ag, 5000);
    ctable("[]");
    EXPECT_EQ(view->listMarkBet, SlotRules::Levels{5});
    tapSpin();
    anyRequest("spin");
    EXPECT_EQ(me()->ag, 4900);
    // Two reels: dropped; the spin still waits for its answer.
    game(R"({"evt":"slotViews","slotViews":[[1,2,3],[1,2,3]],"agWin":0,"AG":4900,"winningLine":[]})");
    EXPECT_TRUE(view->isSpinning);
    // A line id of 500 and a shorter level list: the line skipped, the index kept in range.
    result(kPlain, 100, 5000, "[500,0]", R"([{"win":1},{"win":99}])", 0, 0, false, "[]");
    EXPECT_EQ(view->listWinningLine, (std::vector<int>{0}));
    EXPECT_EQ(view->listLineWin, (std::vector<long long>{99}));
    // A second result for the same spin, while its reels still stop: dropped.
    result(kFive, 700, 9000, "[0]", R"([{"win":700}])");
    EXPECT_EQ(view->resultsTaken, 1);
    EXPECT_EQ(view->agWin, 100);
    EXPECT_EQ(view->listLineWin, (std::vector<long long>{99}));
    driver().advance(12.f);
    EXPECT_EQ(me()->ag, 5000);
    EXPECT_EQ(view->indexBet, 0);
    // A configuration with one pay line between a result naming line 5 and its presentation.
    me()->ag = 5000;
    tapSpin();
    anyRequest("spin");
    result(kFive, 100, 5000, "[5,0]", R"([{"win":50},{"win":50}])");
    game(R"({"evt":"ctable","data":")" +
         escaped(R"({"M":100,"Id":77,"Time":10,"views":)" + views(kPlain) +
                 R"(,"payLine":[[1,1,1,1,1]],"payTable":[],"freeSpinCount":0,"singleLineBet":0,"MarkBet":[5]})") +
         R"("})");
    driver().advance(15.f);
    EXPECT_TRUE(view->isFinish);
    game(R"({"evt":"ltable","Name":"bob"})");
    game(R"({"evt":"chattable","Name":"bob","Data":"hi"})");
    checkInvariants("after bad input");
    // Not enough money for the stake: nothing sent, nothing charged.
    me()->ag = 4;  // below the one-line stake of 5
    const int sent = view->spinsSent;
    tapSpin();
    EXPECT_EQ(view->spinsSent, sent);
    EXPECT_EQ(me()->ag, 4);
}

namespace {
struct Box {
    float left, bottom, right, top;
};
Box worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}
bool overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}
}  // namespace

// The header hangs inside the window and the footer's controls sit apart.
TEST_F(SlotFlowTest, TheMachineFitsTheWindowAndItsControlsSitApart) {
    SlotView* view = join();
    ASSERT_NE(view, nullptr);
    ctable();
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const Box money = worldBox(view->lbMoney.get());
    EXPECT_LE(money.top, win.height) << "the money is not cut at the top";
    EXPECT_GE(money.bottom, 0.f);
    const Box title = worldBox(view->lbTotalBetTitle.get());
    EXPECT_GE(title.bottom, 0.f);
    struct Named {
        const char* name;
        engine::Node* node;
    };
    const std::vector<Named> controls = {{"minus", view->btnMinus.get()},        {"plus", view->btnPlus.get()},
                                         {"title", view->lbTotalBetTitle.get()}, {"max bet", view->btnMaxBet.get()},
                                         {"spin", view->btnSpin.get()},          {"win", view->lbWin.get()},
                                         {"win title", view->lbWinTitle.get()}};
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j) {
            if (std::string(controls[i].name).find("win") == 0 && std::string(controls[j].name).find("win") == 0)
                continue;
            EXPECT_FALSE(overlap(worldBox(controls[i].node), worldBox(controls[j].node)))
                << controls[i].name << " and " << controls[j].name;
        }
    // The machine's own menu button stands in for the table's title bar.
    ASSERT_NE(view->btnMenu.get(), nullptr);
    EXPECT_FALSE(view->btnMenu->isVisible());
    // The spin button's face shows while the button itself is see-through.
    ASSERT_NE(view->animSpin.get(), nullptr);
    EXPECT_EQ(view->btnSpin->getDisplayedOpacity(), 0);
    EXPECT_EQ(view->animSpin->getDisplayedOpacity(), 255);
    EXPECT_TRUE(view->animSpin->isVisible());
    // The reel board stands on the footer, inside the window.
    const Box board = worldBox(view->btnTable.get());
    EXPECT_GE(board.bottom, 0.f);
    EXPECT_LE(board.top, win.height);
}

// A symbol's picture is looked up once per screen, whatever the spins.
TEST_F(SlotFlowTest, SymbolPicturesAreLookedUpOncePerScreen) {
    SlotView* view = join();
    ASSERT_NE(view, nullptr);
    ctable();
    tapSpin();
    result(kFive, 2000, 900000 - 2000 + 2000, "[0]", R"([{"win":2000}])");
    driver().advance(12.f);
    tapSpin();
    result(kPlain, 0, 900000 - 4000, "[]", "[]", -1);
    driver().advance(12.f);
    EXPECT_LE(SlotPictures::lookups(), 13) << "at most one lookup per symbol";
    for (const auto& col : view->listReelCol) {
        const std::vector<int> shown = col->visibleSymbols();
        ASSERT_EQ(shown.size(), 3u);
    }
    // Each symbol shows its own picture, as a lookup by name would.
    for (int symbol = 0; symbol <= 12; ++symbol) {
        const std::string full = SlotPictures::symbolPicture(8818, symbol);
        EXPECT_EQ(full, engine::FileUtils::getInstance()->fullPathForFilename("img/game/slot/8818/" +
                                                                              std::to_string(symbol) + ".png"));
    }
    EXPECT_EQ(SlotPictures::symbolPicture(8818, 40), "") << "no picture: nothing to show";
    // A new screen looks again, so a picture that came meanwhile is found.
    env->assets().write("img/game/slot/8818/40.png", assettest::makePng(20, 20));
    SlotPictures::reset();
    EXPECT_NE(SlotPictures::symbolPicture(8818, 40), "");
}

// The reel window shows one block: what waits above it stays hidden, also
// with a window picture of another size than the column.
TEST_F(SlotFlowTest, TheReelWindowHidesTheBlocksAboveIt) {
    engine::Canvas picture(480, 320);
    picture.clear(engine::Color4B(255, 255, 255, 255));
    std::string png;
    ASSERT_TRUE(picture.encodePng(png));
    env->assets().write("img/popups/base/bkg_popup.png", png);
    engine::Node* root = engine::Node::create();
    ReelCol* col = ReelCol::create({0, 1, 2});
    ASSERT_NE(col, nullptr);
    engine::LayerColor* strip = engine::LayerColor::create(engine::Color4B(255, 0, 0, 255), 227.f, 3000.f);
    strip->setPosition(-113.5f, -297.f);
    col->clipper->addChild(strip, 100);
    col->setPosition(113.5f, 297.f + 100.f);  // the window spans y 100..694
    root->addChild(col);
    engine::Canvas canvas(227, 900);
    canvas.clear(engine::Color4B(0, 0, 0, 255));
    engine::Renderer::drawNode(root, canvas);
    // Rows counted from the top: y 694 is row 206.
    EXPECT_EQ(canvas.getPixel(113, 900 - 400).r, 255) << "inside the window";
    EXPECT_EQ(canvas.getPixel(113, 900 - 400).g, 0);
    EXPECT_EQ(canvas.getPixel(200, 900 - 650).r, 255) << "the window's whole width and height";
    EXPECT_EQ(canvas.getPixel(113, 900 - 750).r, 0) << "above the window";
    EXPECT_EQ(canvas.getPixel(113, 900 - 50).r, 0) << "below the window";
}


// A turning reel keeps its blocks: the one that leaves the window below comes
// back at the top as the next filler, showing what a new block would (new
// symbols with their pictures, no blur until the step's half), drawn over
// the block below it. A blurred icon shows its own whole picture, also after
// the block took symbols of another picture size.
TEST_F(SlotFlowTest, ATurningReelReusesItsBlocks) {
    // Pictures of two sizes, under a game of their own so none is cached yet.
    GamePlayManager::getInstance()->curGameId = 8899;
    for (int s = 0; s <= 12; ++s)
        env->assets().write("img/game/slot/8899/" + std::to_string(s) + ".png",
                            s % 2 == 0 ? assettest::makePng(227, 198) : assettest::makePng(150, 120));
    auto sameAsIcons = [](ReelNode* block) {
        for (size_t r = 0; r < block->listIcon.size() && r < block->listGhost.size(); ++r)
            for (engine::Sprite* ghost : block->listGhost[r])
                if (ghost->isVisible() && (ghost->getTexture() != block->listIcon[r]->getTexture() ||
                                           ghost->getContentSize().width != block->listIcon[r]->getContentSize().width ||
                                           ghost->getContentSize().height != block->listIcon[r]->getContentSize().height))
                    return false;
        return true;
    };
    // Blurred again after taking symbols of the other size.
    ReelNode* reused = ReelNode::create({0, 2, 4});
    reused->setGhost(true);
    reused->setGhost(false);
    reused->setSlot({1, 3, 5});
    reused->setGhost(true);
    EXPECT_TRUE(sameAsIcons(reused)) << "a ghost shows its icon's whole picture";

    ReelCol* col = ReelCol::create({0, 1, 2});
    ASSERT_NE(col, nullptr);
    scene->addChild(col);
    std::vector<engine::TreePtr<engine::Node>> blocks;
    for (engine::Node* child : col->clipper->getChildren()) blocks.emplace_back(child);
    ASSERT_EQ(blocks.size(), 3u);
    const float top = ReelCol::kBlockHeight / 2.f + 2.f * ReelCol::kBlockHeight;

    auto checkFrame = [&](const std::string& at) {
        std::vector<engine::Node*> drawn;
        engine::Node::listInDrawOrder(col->clipper, true, drawn);
        std::vector<ReelNode*> shown;
        for (engine::Node* n : drawn)
            if (auto* block = dynamic_cast<ReelNode*>(n)) shown.push_back(block);
        ASSERT_EQ(shown, col->listReelNode) << at << ": the strip's blocks, bottom first, and nothing else";
        for (ReelNode* block : col->listReelNode)
            for (size_t r = 0; r < block->listIcon.size(); ++r) {
                engine::Sprite* icon = block->listIcon[r];
                ASSERT_NE(icon->getTexture(), nullptr) << at;
                EXPECT_EQ(icon->getTexture(), engine::TextureCache::getInstance()->addImage(SlotPictures::symbolPicture(
                                                  8899, icon->getTag())))
                    << at << ": an icon shows its symbol";
            }
        for (ReelNode* block : col->listReelNode) EXPECT_TRUE(sameAsIcons(block)) << at;
        ReelNode* last = col->listReelNode.back();
        if (last->getPositionY() == top) {
            for (const auto& ghosts : last->listGhost)
                for (engine::Sprite* ghost : ghosts) EXPECT_FALSE(ghost->isVisible()) << at << ": a filler comes in sharp";
        }
    };
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    for (int spin = 0; spin < 3; ++spin) {
        col->timeStep = spin == 1 ? 0.1f : 0.2f;
        col->isStop = false;
        audio->clearCalls();
        col->spin();
        for (int frame = 0; frame < 150; ++frame) {
            if (frame == 100) {
                col->listSlot = {spin + 1, spin + 2, spin + 3};
                col->isStop = true;
            }
            driver().step();
            checkFrame("spin " + std::to_string(spin) + " frame " + std::to_string(frame));
        }
        ASSERT_TRUE(col->isIdle());
        EXPECT_EQ(col->visibleSymbols(), (std::vector<int>{spin + 1, spin + 2, spin + 3}));
        // Landed: the bottom block gone, the rest a block apart over it, and
        // the landing's sound played once.
        ASSERT_GE(col->listReelNode.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(col->listReelNode[i]->getPositionY(),
                      static_cast<float>(col->posYBottom) + ReelCol::kBlockHeight * static_cast<float>(i + 1))
                << "spin " << spin << " block " << i;
        EXPECT_EQ(audio->countCalls(engine::AudioEngine::CallKind::PLAY_EFFECT, "sounds/slot/snd_btn_spin.mp3"), 1u)
            << "spin " << spin;
    }
    for (const auto& block : blocks) EXPECT_NE(block.get(), nullptr) << "the blocks are the same nodes";
    EXPECT_LE(col->clipper->getChildrenCount(), 5u);
    col->removeFromParent();
}

// One spin counts one game, when its result is taken: repeated or late
// answers of it count nothing.
TEST_F(SlotFlowTest, ASpinCountsOneGameWhenItsResultIsTaken) {
    SlotView* view = join();
    ASSERT_NE(view, nullptr);
    ctable("[100]");
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const int played = session->countGamePlayed;
    const int stored = store->getIntegerForKey("count_played_id_8818", 0);
    tapSpin();
    anyRequest("spin");
    for (int i = 0; i < 3; ++i) result(kPlain, 0, me()->ag);
    driver().advance(5.f);
    EXPECT_EQ(view->resultsTaken, 1);
    EXPECT_EQ(session->countGamePlayed, played + 1);
    EXPECT_EQ(store->getIntegerForKey("count_played_id_8818", 0), stored + 1);
    result(kPlain, 0, me()->ag);  // late, no spin out
    EXPECT_EQ(session->countGamePlayed, played + 1);
}

// A configuration while a spin is in flight settles the spin as its time-out
// does: the reels rest on the new symbols, the late result is dropped and
// the controls come back at once.
TEST_F(SlotFlowTest, AConfigurationMidSpinSettlesTheSpin) {
    SlotView* view = join();
    ASSERT_NE(view, nullptr);
    ctable("[100]");
    tapSpin();
    anyRequest("spin");
    ASSERT_TRUE(view->isSpinning);
    ctable("[100]");
    EXPECT_FALSE(view->isSpinning);
    EXPECT_TRUE(view->isFinish);
    anyRequest("uag");
    driver().advance(1.f);
    EXPECT_TRUE(reelsIdle());
    EXPECT_EQ(shownColumn(0), (std::vector<int>{0, 1, 2}));
    result(kFive, 5000, me()->ag + 5000, "[0]", R"([{"win":5000}])");
    driver().advance(5.f);
    EXPECT_EQ(view->resultsTaken, 0) << "the late result is dropped";
    EXPECT_EQ(shownColumn(1), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(checkTableInvariants(view), std::vector<std::string>());
    tapSpin();
    EXPECT_EQ(view->spinsSent, 2);
}

// A configuration whose "views" is not five reels is refused whole: a fresh
// machine stays unready and charges nothing; a ready one keeps its set-up.
TEST_F(SlotFlowTest, AConfigurationWithoutFiveReelsIsRefusedWhole) {
    SlotView* view = join(900000);
    ASSERT_NE(view, nullptr);
    const std::string fourReels = "[[0,1,2],[3,4,5],[6,7,8],[9,10,0]]";
    ctableWithViews(fourReels, "[100]");
    EXPECT_FALSE(view->isReady);
    EXPECT_TRUE(view->listReelCol.empty());
    tapSpin();
    driver().tap(view->btnTable.get());
    EXPECT_EQ(view->spinsSent, 0);
    EXPECT_EQ(me()->ag, 900000) << "nothing charged";
    EXPECT_EQ(checkTableInvariants(view), std::vector<std::string>());
    ctable("[100]");
    ASSERT_EQ(view->listReelCol.size(), 5u);
    ctableWithViews(fourReels, "[7]");
    EXPECT_EQ(view->listMarkBet, SlotRules::Levels{100});
    EXPECT_EQ(view->listReelCol.size(), 5u);
}

// Every balance answer shows in the money box, except in the middle of a
// running free-spin series.
TEST_F(SlotFlowTest, BalanceAnswersShowInTheMoneyBox) {
    SlotView* view = join();
    ASSERT_NE(view, nullptr);
    ctable("[100]");
    balanceAnswer(1234567);
    EXPECT_EQ(me()->ag, 1234567);
    EXPECT_EQ(text(view->lbMoney.get()), StringUtil::formatNumber(1234567));
    EXPECT_EQ(checkTableInvariants(view), std::vector<std::string>());
    // A purchase's answer and a server message with a balance too.
    service(R"({"evt":"payment_success","ag":2345678,"vip":1,"vippoint":0,"vippointMax":10,"mvip":0,"lq":0})");
    EXPECT_EQ(me()->ag, 2345678);
    EXPECT_EQ(text(view->lbMoney.get()), StringUtil::formatNumber(2345678));
    service(R"({"evt":"13","Ag":3456789,"T":0,"msg":"hi"})");
    EXPECT_EQ(me()->ag, 3456789);
    EXPECT_EQ(text(view->lbMoney.get()), StringUtil::formatNumber(3456789));
    ctable("[100]", 3, 100);  // entered inside a free-spin series
    const std::string shown = text(view->lbMoney.get());
    balanceAnswer(7654321);
    EXPECT_EQ(text(view->lbMoney.get()), shown) << "the series shows its money at its end";
    ctable("[100]");  // a configuration without free spins ends the series
    EXPECT_EQ(text(view->lbMoney.get()), StringUtil::formatNumber(7654321));
    EXPECT_EQ(checkTableInvariants(view), std::vector<std::string>());
}

// Auto-spin that runs out of money ends with the spin button's normal face.
TEST_F(SlotFlowTest, AutoSpinEndingForLackOfMoneyShowsTheSpinFace) {
    env->assets().write("animation/slot/btnspin/skeleton.json",
                        R"({"skeleton":{"width":180,"height":180},"animations":{"spin":{},"stop":{},"freespin":{}}})");
    SlotView* view = join(2000);
    ASSERT_NE(view, nullptr);
    ctable("[100]");
    ASSERT_NE(view->animSpin.get(), nullptr);
    const engine::Vec2 at = engine::testing::Driver::worldCenter(view->btnSpin.get());
    driver().touchDown(at);
    driver().advance(1.1f);
    driver().touchUp(at);
    ASSERT_TRUE(view->isAutoSpin);
    anyRequest("spin");
    EXPECT_EQ(view->animSpin->getCurrentAnimationName(0), "stop");
    result(kPlain, 0, 0);
    driver().advance(3.f);
    EXPECT_FALSE(view->isAutoSpin) << "no money for the next spin";
    EXPECT_EQ(view->spinsSent, 1);
    EXPECT_EQ(view->animSpin->getCurrentAnimationName(0), "spin");
    EXPECT_EQ(view->btnSpin->getNormalFile(), view->pathImage + "btn_spin.png");
}

// A manual spin stops its columns by the result's class: 0.2 s apart for
// class 1000, 0.5 s for the others.
TEST_F(SlotFlowTest, AManualSpinStopsByTheResultsClass) {
    SlotView* view = join();
    ASSERT_NE(view, nullptr);
    ctable("[100]");
    for (int type : {1000, 0}) {
        SCOPED_TRACE(type);
        tapSpin();
        anyRequest("spin");
        result(kPlain, type == 0 ? 0 : 10, me()->ag, "[]", "[]", type);
        driver().advance(0.25f);
        EXPECT_EQ(view->listReelCol[0]->isStop, type == 1000);
        EXPECT_FALSE(view->listReelCol[1]->isStop);
        driver().advance(10.f);
        ASSERT_TRUE(view->isFinish);
        view->stopAllEffectSauFN();
    }
}

// The rule board: its title, its page at its centre, its close button inset;
// reopened while it closes it stays open. Leaving sends its tracking.
TEST_F(SlotFlowTest, RuleBoardLayoutAndReopeningWhileItCloses) {
    env->assets().write("img/game/slot/8818/tilte_rule.png", assettest::makePng(300, 60));
    SlotView* view = join();
    ASSERT_NE(view, nullptr);
    ctable("[100]");
    view->showRule();
    driver().advance(0.4f);
    engine::Node* board = view->bgRule.get();
    ASSERT_NE(board, nullptr);
    const engine::Size b = board->getContentSize();
    const engine::Size w = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 centre = board->convertToWorldSpace(engine::Vec2(b.width / 2.f, b.height / 2.f));
    EXPECT_NEAR(centre.x, w.width / 2.f, 1.f);
    EXPECT_NEAR(centre.y, w.height / 2.f, 1.f);
    engine::Node* title = driver().findByName("ruleTitle", board);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getPosition(), engine::Vec2(b.width / 2.f, b.height));
    ASSERT_NE(view->rulePage.get(), nullptr);
    EXPECT_EQ(view->rulePage->getPosition(), engine::Vec2(b.width / 2.f, b.height / 2.f));
    engine::Node* close = driver().findByName("btnRuleClose", board);
    ASSERT_NE(close, nullptr);
    const engine::Size c = close->getContentSize();
    EXPECT_EQ(close->getPosition(), engine::Vec2(b.width - 0.2f * c.width, b.height - 0.2f * c.height));
    ASSERT_TRUE(driver().tap(close));
    driver().advance(0.1f);
    view->showRule();
    driver().advance(1.f);
    EXPECT_TRUE(view->nodeRule->isVisible()) << "the closing step does not hide the new opening";
    EXPECT_FLOAT_EQ(view->nodeRule->getScale(), 1.f);
    view->onBackClick(nullptr);
    EXPECT_TRUE(driver().logContains("ANDROID_ClickBack_8818"));
}

// A configuration during an auto-spin result ends auto-spin as a time-out
// does: no machine is left in auto-spin with no spin to come.
TEST_F(SlotFlowTest, AConfigurationDuringAnAutoSpinResultEndsAutoSpin) {
    SlotView* view = join();
    ASSERT_NE(view, nullptr);
    ctable("[100]");
    const engine::Vec2 at = engine::testing::Driver::worldCenter(view->btnSpin.get());
    driver().touchDown(at);
    driver().advance(1.1f);
    driver().touchUp(at);
    ASSERT_TRUE(view->isAutoSpin);
    anyRequest("spin");
    result(kFive, 5000, me()->ag + 5000, "[0]", R"([{"win":5000}])");
    driver().advance(3.f);
    ASSERT_TRUE(view->isRunningEff);
    ctable("[100]");
    driver().advance(20.f);
    EXPECT_FALSE(view->isAutoSpin);
    EXPECT_EQ(view->btnSpin->getNormalFile(), view->pathImage + "btn_spin.png");
    tapSpin();
    EXPECT_EQ(view->spinsSent, 2) << "the machine takes a spin again";
}
