// The Show table screen and its dispatcher: the betting actions and their
// marks, the deal and the chosen card, single cards and the swap phase, the
// end of game with its piles, and the table events (snapshots, rejoining,
// watching, leaving, buying in, the back button) with bad input.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../../table/SeatTestSupport.h"
#include "ShowFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "table/BoxBetMoney.h"
#include "table/Card.h"
#include "table/ChatHistory.h"
#include "table/PlayerView.h"

namespace {

class ShowViewTest : public ShowTest {
protected:
    std::string markOf(const std::string& name) const {
        engine::Scale9Sprite* mark = view->listIconState[static_cast<size_t>(view->slotOf(seat(name)))];
        if (!mark->isVisible()) return "";
        const std::string& path = mark->getTexture()->getPath();
        const size_t at = path.find("img/");
        return at == std::string::npos ? path : path.substr(at);
    }
    void start(const std::string& codes = "[12,40]") { msg(R"({"evt":"lc","arr":)" + codes + R"(,"cardType":""})"); }
    size_t chatRows(const std::string& part) {
        size_t n = 0;
        for (engine::Node* node : driver().findAll(
                 [&](engine::Node* c) {
                     std::string t;
                     return engine::testing::Driver::textOf(c, t) && t.find(part) != std::string::npos;
                 },
                 view->chatHistory.get()))
            n += node != nullptr ? 1 : 0;
        return n;
    }
};

TEST_F(ShowViewTest, BettingActionsSetMarksMoneyAndBetBoxes) {
    seats();
    start();
    driver().advance(2.0f);
    struct Case {
        const char* status;
        long long bet;
        long long stack;
        const char* mark;
    };
    const Case cases[] = {
        {"Raise", 2000, 98000, "img/game/show/ic_raise.png"}, {"Check", 0, 98000, "img/game/show/ic_check.png"},
        {"Call", 0, 98000, "img/game/show/ic_check.png"},     {"Call", 2000, 96000, "img/game/show/ic_call.png"},
        {"Raise", 5000, 0, "img/game/show/ic_all_in.png"},    {"Waiting", 0, 9000, ""},
    };
    for (const Case& c : cases) {
        msg(cab("bob", c.bet, c.bet, c.stack, c.status, "cat"));
        EXPECT_EQ(markOf("bob"), c.mark) << c.status << " " << c.bet;
        EXPECT_EQ(seat("bob")->money, c.stack);
        const BoxBetMoney* box = view->listBoxBet[static_cast<size_t>(view->slotOf(seat("bob")))];
        if (c.bet > 0) {
            EXPECT_EQ(box->value, c.bet);
        }
    }
    EXPECT_EQ(logCount("matches no action text"), 1u) << "an unknown status is logged, not a crash";
    // A fold turns every card of the seat face down and dims it.
    msg(cab("cat", 0, 0, 100000, "Fold", "ann"));
    EXPECT_TRUE(seat("cat")->isFold);
    for (const auto& card : seat("cat")->listCard) EXPECT_TRUE(card->isShowingBack());
    EXPECT_EQ(markOf("cat"), "img/game/show/ic_fold.png");
}

TEST_F(ShowViewTest, DealTimingAndTheChosenCardBeforeTheStart) {
    seats({"ann", "bob", "cat", "dan"});
    // Arrives before "lc": applied at the first retry after the deal starts.
    msg(R"({"evt":"show_card","userName":"bob","idCard":33})");
    driver().advance(0.2f);
    start();
    ASSERT_EQ(seat("dan")->listCard.size(), 2u);
    Card* last = seat("dan")->listCard[1].get();
    driver().advance(1.45f);
    EXPECT_FALSE(last->isVisible()) << "card 1 of the fourth seat flies at 1.49 s";
    driver().advance(0.1f);
    EXPECT_TRUE(last->isVisible());
    EXPECT_EQ(seat("bob")->listCard[1]->code, 33);
    driver().advance(2.0f);
    Card* mine = seat("ann")->listCard[0].get();
    EXPECT_EQ(mine->code, 12);
    EXPECT_EQ(seat("ann")->listCard[1]->code, 40);
    EXPECT_TRUE(seat("bob")->listCard[0]->isShowingBack());
    // A game of more codes than cards deals only the cards held.
    EXPECT_EQ(seat("ann")->listCard.size(), 2u);
}

TEST_F(ShowViewTest, FourthCardOpensTheSwapPhaseAndTheSwapWaitsForTheCard) {
    seats();
    start();
    driver().advance(2.0f);
    msg(R"({"evt":"bc","N":"ann","C":5})");
    msg(R"({"evt":"bc","N":"bob","C":6})");
    msg(R"({"evt":"bc","N":"cat","C":7})");
    driver().advance(1.0f);
    ASSERT_EQ(seat("ann")->listCard.size(), 3u);
    msg(R"({"evt":"bc","N":"ann","C":20})");
    EXPECT_EQ(seat("bob")->listCard.size(), 4u) << "a face-down fourth card for every other seat";
    EXPECT_TRUE(view->isSwapStarted);
    ASSERT_NE(view->lbTimeSwap, nullptr);
    EXPECT_EQ(view->lbTimeSwap->getString(), "08");
    ASSERT_NE(view->btnSwap, nullptr);
    EXPECT_FALSE(view->btnSwap->isVisible());
    driver().advance(0.3f);
    // A swap before the card has its face is carried out once it shows it.
    view->btnSwap->setVisible(true);
    ASSERT_TRUE(driver().tap(view->btnSwap.get()));
    EXPECT_EQ(sent("cs"), 0u);
    driver().advance(0.7f);
    EXPECT_EQ(sent("cs"), 1u);
    EXPECT_EQ(lastSent(), R"({"evt":"cs","isChange":"true"})");
    EXPECT_EQ(seat("ann")->listCard[0]->code, 20);
    EXPECT_EQ(seat("ann")->listCard[3]->code, 12) << "the former first card";
    EXPECT_EQ(view->lbTimeSwap->getString(), "07");
    // The other seat's real fourth card turns its face-down card up.
    msg(R"({"evt":"bc","N":"bob","C":44})");
    EXPECT_EQ(seat("bob")->listCard[3]->code, 44);
    EXPECT_EQ(seat("bob")->listCard.size(), 4u);
    driver().advance(7.0f);
    EXPECT_TRUE(view->nodeSwap->getChildren().empty()) << "the phase's end clears the panel";
}

// A fourth card the local player holds already is not dealt: it opens no
// swap phase and deals the others nothing, however often it comes; the real
// fourth card builds the swap controls once.
TEST_F(ShowViewTest, ARepeatedFourthCardDealsAndBuildsTheSwapOnce) {
    seats();
    start();
    driver().advance(2.0f);
    for (const char* line : {R"({"evt":"bc","N":"ann","C":5})", R"({"evt":"bc","N":"bob","C":6})",
                             R"({"evt":"bc","N":"cat","C":7})"})
        msg(line);
    driver().advance(1.0f);
    ASSERT_EQ(seat("ann")->listCard.size(), 3u);
    for (int i = 0; i < 2; ++i) msg(R"({"evt":"bc","N":"ann","C":12})");
    EXPECT_EQ(seat("ann")->listCard.size(), 3u);
    EXPECT_EQ(seat("bob")->listCard.size(), 3u);
    EXPECT_FALSE(view->isSwapStarted);
    EXPECT_TRUE(view->nodeSwap->getChildren().empty());
    msg(R"({"evt":"bc","N":"ann","C":20})");
    ASSERT_TRUE(view->isSwapStarted);
    const size_t controls = view->nodeSwap->getChildren().size();
    msg(R"({"evt":"bc","N":"ann","C":20})");
    msg(R"({"evt":"bc","N":"ann","C":5})");
    EXPECT_EQ(view->nodeSwap->getChildren().size(), controls);
    EXPECT_EQ(seat("ann")->listCard.size(), 4u);
    EXPECT_EQ(seat("bob")->listCard.size(), 4u);
}

TEST_F(ShowViewTest, SwapRetryDiesWithThePhaseAndSendsNothingForAnEndedGame) {
    seats();
    start();
    driver().advance(2.0f);
    for (const char* who : {"ann", "bob", "cat"}) msg(std::string(R"({"evt":"bc","N":")") + who + R"(","C":9})");
    driver().advance(1.0f);
    msg(R"({"evt":"bc","N":"ann","C":21})");
    // The fourth card never gets its face in time: the phase ends first.
    view->soldSwapCard(99);
    driver().advance(8.0f);
    msg(R"({"evt":"finish","declarePacketsTrans":[]})");
    driver().advance(2.0f);
    start();
    driver().advance(3.0f);
    EXPECT_EQ(sent("cs"), 0u);
}

TEST_F(ShowViewTest, EndOfGameShowsTypesFliesPilesAndResets) {
    seats();
    start();
    driver().advance(2.0f);
    msg(cab("bob", 1000, 1000, 99000, "Call", "cat"));
    msg(cab("cat", 0, 0, 100000, "Fold", "ann"));
    msg(R"({"evt":"finish","declarePacketsTrans":[)"
        R"({"userName":"ann","listChipReturn":[3000],"chipWin":2000,"chipStack":103000,"cardType":"Pair","level":5,"arr":[12,40,3,4,5]},)"
        R"({"userName":"bob","listChipReturn":null,"chipWin":-1000,"chipStack":99000,"cardType":"HighCard","level":2,"arr":[1,2,6,7,8]},)"
        R"({"userName":"cat","chipWin":0,"chipStack":100000,"cardType":"Pair","level":2,"arr":[9,10,11,13,14]},)"
        R"({"userName":"zed","listChipReturn":[500],"chipWin":500,"chipStack":1,"cardType":"Pair","level":1,"arr":[]}]})");
    EXPECT_FLOAT_EQ(session()->listDelayEvt.front().timeDelay, 13.0f);
    driver().advance(1.25f);
    EXPECT_NEAR(session()->listDelayEvt.front().timeDelay, 13.0f - 1.25f + 3.0f, 0.1f)
        << "3.0 s added when the result starts";
    EXPECT_EQ(session()->user->ag, 103000);
    driver().advance(0.55f);
    const auto typeOf = [&](const char* name) {
        const size_t s = static_cast<size_t>(view->slotOf(seat(name)));
        return view->listBgTypeCard[s]->isVisible() ? view->listLbTypeCard[s]->getString() : std::string();
    };
    EXPECT_EQ(typeOf("ann"), "Pair");
    EXPECT_EQ(typeOf("bob"), "High card") << "an unknown type shows the high-card text";
    EXPECT_EQ(typeOf("cat"), "") << "a folded seat shows no type";
    // One pile: the centre of the odd row at 2.0 s, to its winner at 4.5 s.
    driver().advance(2.2f);
    EXPECT_TRUE(view->listLbChipReturnOdd[2]->isVisible());
    EXPECT_EQ(view->listLbChipReturnOdd[2]->getString(), "3K");
    EXPECT_EQ(view->nodeChip->getChildren().size(), 5u);
    driver().advance(3.0f);
    EXPECT_FALSE(view->listLbChipReturnOdd[2]->isVisible());
    EXPECT_EQ(seat("ann")->money, 103000);
    EXPECT_EQ(seat("ann")->playerView->getShownMoney(), 103000);
    driver().advance(10.0f);
    EXPECT_TRUE(seat("ann")->listCard.empty()) << "the reset at 15.5 s";
    EXPECT_EQ(chatRows("You won 2000"), 1u);
    EXPECT_EQ(view->gameState, 0);
}

// Chips of a pile gone before they fly (the chip layer emptied meanwhile):
// the winner's shown money still comes to his money.
TEST_F(ShowViewTest, AWinnersMoneyShowsAlsoWhenHisPileNeverFlies) {
    seats();
    start();
    driver().advance(2.0f);
    msg(R"({"evt":"finish","declarePacketsTrans":[)"
        R"({"userName":"ann","listChipReturn":[3000],"chipWin":2000,"chipStack":103000,"cardType":"Pair","level":5,"arr":[12,40,3,4,5]},)"
        R"({"userName":"bob","chipWin":-1000,"chipStack":99000,"cardType":"HighCard","level":2,"arr":[1,2,6,7,8]}]})");
    driver().advance(1.25f + 2.2f);
    ASSERT_EQ(view->nodeChip->getChildren().size(), 5u);
    view->nodeChip->removeAllChildren();
    driver().advance(3.0f);
    EXPECT_EQ(seat("ann")->money, 103000);
    EXPECT_EQ(seat("ann")->playerView->getShownMoney(), 103000);
    driver().advance(10.0f);
    EXPECT_EQ(seat("ann")->playerView->getShownMoney(), 103000);
}

TEST_F(ShowViewTest, PilesAreCappedAndLandOnTheSeatByName) {
    seats({"ann", "bob"});
    start();
    driver().advance(2.0f);
    // Six amounts: the even row holds four.
    msg(R"({"evt":"finish","declarePacketsTrans":[)"
        R"({"userName":"bob","listChipReturn":[1,2,3,4,5,6],"chipWin":21,"chipStack":0,"cardType":"Pair","level":1,"arr":[1,2,3,4,5]}]})");
    driver().advance(1.2f + 3.0f);
    size_t shown = 0;
    for (const auto& l : view->listLbChipReturnEven) shown += l->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 4u);
    // The winner leaves before his piles land: they land on no one.
    msg(R"({"evt":"ltable","Name":"bob"})");
    EXPECT_EQ(seat("bob"), nullptr);
    driver().advance(10.0f);
    for (const auto& l : view->listLbChipReturnEven) EXPECT_FALSE(l->isVisible()) << "every pile has landed";
}

TEST_F(ShowViewTest, NextGameStopsThePendingReset) {
    seats();
    start();
    driver().advance(2.0f);
    msg(R"({"evt":"finish","declarePacketsTrans":[]})");
    driver().advance(10.0f);
    start("[30,31]");
    driver().advance(8.0f);
    EXPECT_EQ(seat("ann")->listCard.size(), 2u) << "the old reset never clears the new game";
    EXPECT_EQ(seat("ann")->listCard[1]->code, 31);
}

TEST_F(ShowViewTest, RejoinAndWatchingRebuildTheRunningGame) {
    const std::string fold = R"(,"totalChipBet":2000,"Arr":[0,33,7],"playerStatus":"Fold")";
    const std::string play = R"(,"totalChipBet":3000,"Arr":[12,40,8],"playerStatus":"Play")";
    msg(snapshot("rjtable", {seatJson("ann", 60000, play), seatJson("bob", 50000, fold)}, 1000, 5000));
    EXPECT_EQ(view->gameState, 1);
    EXPECT_EQ(view->potValue, 5000);
    EXPECT_EQ(view->nodeBet->potValue, 5000);
    EXPECT_EQ(seat("ann")->money, 60000) << "the chip stack, not the account money";
    driver().advance(1.0f);
    ASSERT_EQ(seat("ann")->listCard.size(), 3u);
    EXPECT_EQ(seat("ann")->listCard[0]->getColor(), engine::Color3B::GRAY) << "the hidden card is dark";
    EXPECT_EQ(view->nodeBet->minBet, 1000);
    EXPECT_EQ(view->nodeBet->maxBet, 60000);
    EXPECT_EQ(view->nodeBet->allInValue, 60000);
    EXPECT_EQ(markOf("bob"), "img/game/show/ic_fold.png");
    EXPECT_TRUE(seat("bob")->isFold);

    TearDown();
    SetUp();
    session()->user->ag = 500000;
    msg(snapshot("vtable", {seatJson("bob", 50000, play), seatJson("cat", 40000, fold)}, 1000, 4000));
    EXPECT_EQ(view->gameState, 2);
    ASSERT_NE(seat("ann"), nullptr);
    EXPECT_EQ(seat("ann")->money, 200000) << "a watcher brings at most 200 x the stake";
    EXPECT_EQ(seat("bob")->listCard.size(), 3u);
    EXPECT_EQ(view->potValue, 4000);
    // A watcher sees cards face up up to five and no swap phase.
    msg(R"({"evt":"bc","N":"bob","C":50})");
    EXPECT_FALSE(view->isSwapStarted);
    EXPECT_EQ(seat("bob")->listCard.size(), 4u);
}

TEST_F(ShowViewTest, TableEventsBuyInBackAndJoin) {
    seats();
    msg(R"({"evt":"buyin","userName":"bob","chip":77000,"ag":5})");
    EXPECT_EQ(seat("bob")->money, 77000);
    msg(R"({"evt":"buyin","userName":"zed","chip":1,"ag":5})");
    msg(R"({"evt":"jtable","data":")" + escaped(seatJson("dan", 30000)) + R"("})");
    ASSERT_NE(seat("dan"), nullptr);
    EXPECT_EQ(seat("dan")->money, 30000);
    EXPECT_EQ(chatRows("dan joined"), 1u);
    EXPECT_EQ(chatRows("Welcome to a table of 1000"), 1u);
    seats();
    EXPECT_EQ(chatRows("Welcome to a table of 1000"), 1u) << "the join line once per screen";
    // Back outside a game asks the server, without a toast; in a game it
    // toggles the mark and toasts.
    view->onBackClick(nullptr);
    EXPECT_EQ(sent("autoExit"), 1u);
    EXPECT_EQ(DispatchEnv::toast(), "");
    start();
    view->onBackClick(nullptr);
    EXPECT_EQ(sent("autoExit"), 2u);
    EXPECT_EQ(DispatchEnv::toast(), "Staying");
    EXPECT_FALSE(view->autoExitIcon->isVisible());
}

TEST_F(ShowViewTest, BadInputIsLoggedAndSkipped) {
    seats();
    start();
    const char* bad[] = {
        R"({"evt":"cab","userName":"bob","chipBet":"x"})",
        R"({"evt":"cab","userName":"zed","chipBet":1,"totalChipBet":1,"chipStack":1,"pot":1,"status":"Call","nextName":"","timeAction":1000,"chipForCall":0})",
        R"({"evt":"bc","N":"zed","C":4})",
        R"({"evt":"bc","N":"bob"})",
        R"({"evt":"finish","declarePacketsTrans":"[]"})",
        R"({"evt":"stable","data":"{not json"})",
        R"({"evt":"tip","N":"bob","AGTip":"many"})",
        R"({"evt":"show_card","userName":"bob","idCard":[1]})",
        R"({"evt":"chattable","Name":{"x":1},"Data":"hi"})",
        R"({"evt":"timeToStart","time":5})",
    };
    for (const char* m : bad) msg(m);
    driver().advance(3.0f);
    EXPECT_EQ(seat("bob")->listCard.size(), 2u);
    EXPECT_GE(logCount("dropped"), 4u);
    EXPECT_EQ(logCount("show cab for zed: no such seat"), 1u);
    // More cards than a hand holds: no sixth card.
    for (int code = 20; code < 28; ++code) {
        view->dealCard(seat("bob"), code);
        driver().advance(0.8f);
    }
    EXPECT_EQ(seat("bob")->listCard.size(), 5u);
    // A 64-bit tip and a 14.999 s turn.
    msg(R"({"evt":"tip","N":"bob","AGTip":7000000000})");
    msg(cab("bob", 0, 0, 100000, "Check", "ann", 0, 14999));
    EXPECT_NE(seat("ann")->playerView, nullptr);
}

TEST_F(ShowViewTest, JoinNoticeBuyInAndItsEnd) {
    struct Row {
        long long money;
        const char* text;
    };
    const Row rows[] = {{500000, "ann sits at 1,000 with 200,000"}, {150000, "ann sits at 1,000 with 150,000"}};
    for (const Row& r : rows) {
        TearDown();
        SetUp();
        session()->user->ag = r.money;
        seats();
        driver().advance(1.1f);
        engine::Node* notice = driver().findByName("show.notiText", view);
        ASSERT_NE(notice, nullptr);
        std::string shown;
        engine::testing::Driver::textOf(notice, shown);
        EXPECT_EQ(shown, r.text);
        EXPECT_TRUE(view->nodeNotiJoin->isVisible());
    }
    driver().advance(5.0f);
    EXPECT_FALSE(view->nodeNotiJoin->isVisible()) << "gone 5 s after it shows";
    view->nodeNotiJoin->setVisible(true);
    start();
    driver().advance(1.05f);
    EXPECT_FALSE(view->nodeNotiJoin->isVisible()) << "and 1 s after a game starts";
    EXPECT_FALSE(view->listBgTypeCard[0]->isVisible());
    EXPECT_FALSE(view->listBoxBet[1]->isVisible());
}

// A stake near the int64 limit: 200 x the stake saturates, so the join
// notice and a watcher's chips are the account money.
TEST_F(ShowViewTest, AHugeStakeCapsTheBuyInAtTheAccountMoney) {
    const long long stake = INT64_MAX / 100;
    session()->user->ag = 500000;
    msg(snapshot("stable", {seatJson("ann", 100000), seatJson("bob", 100000)}, stake));
    driver().advance(1.1f);
    engine::Node* notice = driver().findByName("show.notiText", view);
    ASSERT_NE(notice, nullptr);
    std::string shown;
    engine::testing::Driver::textOf(notice, shown);
    EXPECT_NE(shown.find("with 500,000"), std::string::npos) << shown;

    TearDown();
    SetUp();
    session()->user->ag = 500000;
    const std::string play = R"(,"totalChipBet":1000,"Arr":[0,0],"playerStatus":"Play")";
    msg(snapshot("vtable", {seatJson("bob", 50000, play)}, stake, 1000));
    ASSERT_NE(seat("ann"), nullptr);
    EXPECT_EQ(seat("ann")->money, 500000);
}

TEST_F(ShowViewTest, LeavingTheScreenAsksForTheChipSafeBalanceOnce) {
    const auto balanceRequests = [] {
        const std::vector<std::string> all = DispatchEnv::sent();
        return std::count_if(all.begin(), all.end(),
                             [](const std::string& j) { return j.find("\"idevt\":300") != std::string::npos; });
    };
    seats();
    const auto before = balanceRequests();
    GameUIManager::getInstance()->gameView = nullptr;
    view->removeFromParent();
    view = nullptr;
    driver().advance(0.1f);
    EXPECT_EQ(balanceRequests(), before + 1);
}

TEST_F(ShowViewTest, TurnTimeAndTheAutomaticRaiseWhileTheRaisePanelIsWorked) {
    seats();
    start();
    driver().advance(2.0f);
    msg(cab("bob", 0, 0, 100000, "Check", "ann", 0, 14999));
    ASSERT_TRUE(view->nodeBet->btnBet->isVisible() || view->nodeBet->btnCall->isVisible());
    view->nodeBet->onBetClick(nullptr);
    EXPECT_TRUE(view->nodeBet->isClick);
    // 14 whole seconds; the raise goes 1.3 s before they run out.
    driver().advance(12.6f);
    EXPECT_EQ(sent("pRaise"), 0u);
    driver().advance(0.2f);
    EXPECT_EQ(sent("pRaise"), 1u);
    EXPECT_EQ(lastSent(), R"({"evt":"pRaise","chip":1000})");
    // Without the raise panel in use nothing goes out.
    msg(cab("cat", 0, 0, 100000, "Check", "ann", 0, 5000));
    driver().advance(5.0f);
    EXPECT_EQ(sent("pRaise"), 1u);
}

TEST_F(ShowViewTest, LabelFitRulePopupTipChatAndLeave) {
    seats();
    // A call label of 10 bytes keeps its scale; 11 bytes shrink it.
    for (const auto& [label, shrunk] : {std::pair{"0123456789", false}, std::pair{"0123456789A", true}}) {
        view->nodeBet->lbCall->setString(label);
        view->setScaleBetCallButton();
        if (shrunk) {
            EXPECT_NEAR(view->nodeBet->lbCall->getScale() * view->nodeBet->lbCall->getContentSize().width,
                        0.6f * view->nodeBet->btnBet->getContentSize().width, 0.5f);
        } else {
            EXPECT_FLOAT_EQ(view->nodeBet->lbCall->getScale(), 1.0f);
        }
    }
    view->showRule();
    engine::Node* rule = view->nodeRule.get();
    view->showRule();
    EXPECT_EQ(view->nodeRule.get(), rule) << "built once";
    // A tip renews the raise range only for the local tipper.
    start();
    view->nodeBet->setValue(1000, 5);
    msg(R"({"evt":"tip","N":"bob","AGTip":100})");
    EXPECT_EQ(view->nodeBet->maxBet, 5);
    msg(R"({"evt":"tip","N":"ann","AGTip":100})");
    EXPECT_EQ(view->nodeBet->maxBet, seat("ann")->money);
    // Chat: an unknown emoticon and a watcher's text add nothing.
    msg(R"({"evt":"chattable","Name":"bob","Data":"","T":"*e13"})");
    msg(R"({"evt":"chattable","Name":"zed","Data":"hello from afar"})");
    msg(R"({"evt":"chattable","Name":"bob","Data":"good luck"})");
    EXPECT_EQ(chatRows("hello from afar"), 0u);
    EXPECT_EQ(chatRows("good luck"), 1u);
    // "am" for another player changes nothing; "ltable" without its texts.
    const long long bobMoney = seat("bob")->money;
    msg(R"({"evt":"am","N":"bob","M":700})");
    EXPECT_EQ(seat("bob")->money, bobMoney);
    msg(R"({"evt":"ltable","Name":"cat"})");
    EXPECT_EQ(seat("cat"), nullptr);
    EXPECT_EQ(logCount("on leave override, name leave = cat"), 1u);
}

}  // namespace

// The turn's automatic raise ends with the turn, however the turn ends.
TEST_F(ShowViewTest, TheAutomaticRaiseNeverOutlivesTheTurn) {
    const std::vector<std::pair<const char*, std::string>> endings = {
        {"the round closes on the local seat", cab("ann", 0, 0, 100000, "Check", "")},
        {"a further card", R"({"evt":"bc","N":"bob","C":9})"},
        {"a rejoin of the running game",
         snapshot("rjtable",
                  {seatJson("ann", 99000, R"(,"totalChipBet":1000,"Arr":[12,40],"playerStatus":"Play")"),
                   seatJson("bob", 99000, R"(,"totalChipBet":1000,"Arr":[0,33],"playerStatus":"Play")")},
                  1000, 2000)},
    };
    for (const auto& [what, ending] : endings) {
        TearDown();
        SetUp();
        seats();
        start();
        driver().advance(2.0f);
        msg(cab("bob", 0, 0, 100000, "Check", "ann", 0, 10000));
        view->nodeBet->onBetClick(nullptr);
        ASSERT_TRUE(view->nodeBet->isClick);
        driver().advance(2.0f);
        msg(ending);
        driver().advance(10.0f);
        EXPECT_EQ(sent("pRaise"), 0u) << what;
    }
}

// A snapshot of a running game replaces what the table still shows: cards of
// the game on screen, the end of an earlier game and its pending reset.
TEST_F(ShowViewTest, RejoinShowsExactlyTheSnapshotWhateverTheTableStillShows) {
    const std::string mine = R"(,"totalChipBet":3000,"Arr":[12,40,8],"playerStatus":"Play")";
    const std::string bobs = R"(,"totalChipBet":3000,"Arr":[0,33],"playerStatus":"Play")";
    const std::string finish =
        R"({"evt":"finish","declarePacketsTrans":[)"
        R"({"userName":"ann","listChipReturn":[3000],"chipWin":2000,"chipStack":103000,"cardType":"Pair","level":5,"arr":[12,40,3,4,5]},)"
        R"({"userName":"bob","chipWin":-1000,"chipStack":99000,"cardType":"Pair","level":2,"arr":[1,2,6,7,8]}]})";
    for (const bool afterFinish : {false, true}) {
        TearDown();
        SetUp();
        seats({"ann", "bob"});
        start();
        driver().advance(2.0f);
        if (afterFinish) {
            msg(finish);
            driver().advance(4.5f);
        }
        msg(snapshot("rjtable", {seatJson("ann", 60000, mine), seatJson("bob", 50000, bobs)}, 1000, 6000));
        driver().advance(1.0f);
        EXPECT_EQ(seat("ann")->listCard.size(), 3u) << afterFinish;
        EXPECT_EQ(seat("bob")->listCard.size(), 2u) << afterFinish;
        driver().advance(15.0f);
        EXPECT_EQ(seat("ann")->listCard.size(), 3u) << "no reset of an earlier game clears it; " << afterFinish;
        EXPECT_EQ(view->potValue, 6000) << afterFinish;
    }
}

// A second "finish" of the same game pays nobody twice and flies no pile twice.
TEST_F(ShowViewTest, ARepeatedFinishIsShownOnce) {
    seats({"ann", "bob"});
    start();
    driver().advance(2.0f);
    const std::string finish =
        R"({"evt":"finish","declarePacketsTrans":[)"
        R"({"userName":"bob","listChipReturn":[3000],"chipWin":2000,"chipStack":103000,"cardType":"Pair","level":5,"arr":[1,2,3,4,5]}]})";
    msg(finish);
    driver().advance(0.5f);
    msg(finish);
    driver().advance(3.5f);
    EXPECT_EQ(view->nodeChip->getChildren().size(), 5u);
    driver().advance(4.0f);
    EXPECT_EQ(seat("bob")->money, 103000);
    EXPECT_EQ(seat("bob")->playerView->getShownMoney(), 103000);
}

// Chosen cards that a player who sat down during a running game receives
// die with that game's end: none turns up a card of the next game.
TEST_F(ShowViewTest, PendingChosenCardsOfAGameJoinedLateEndWithTheGame) {
    seats();
    msg(R"({"evt":"show_card","userName":"bob","idCard":33})");
    msg(R"({"evt":"show_card","userName":"cat","idCard":34})");
    driver().advance(1.0f);
    msg(R"({"evt":"finish","declarePacketsTrans":[]})");
    driver().advance(5.0f);
    start();
    driver().advance(5.0f);
    for (const char* name : {"bob", "cat"}) {
        ASSERT_GE(seat(name)->listCard.size(), 2u) << name;
        EXPECT_NE(seat(name)->listCard[1]->code, 33) << name;
        EXPECT_NE(seat(name)->listCard[1]->code, 34) << name;
    }
}

// A game whose "finish" never came: the next game still has its swap phase.
TEST_F(ShowViewTest, AMissingFinishLeavesTheNextGameItsSwapPhase) {
    seats();
    for (int game = 0; game < 2; ++game) {
        start();
        driver().advance(2.0f);
        for (const char* who : {"ann", "bob", "cat"}) msg(std::string(R"({"evt":"bc","N":")") + who + R"(","C":9})");
        driver().advance(1.0f);
        msg(R"({"evt":"bc","N":"ann","C":21})");
        EXPECT_TRUE(view->isSwapStarted) << game;
        EXPECT_NE(view->nodeSwap->getChildByName("show.swapPanel"), nullptr) << game;
        driver().advance(9.0f);
    }
}

// Amounts near the int64 limits from the server: sums and the panel's
// bounds saturate instead of overflowing.
TEST_F(ShowViewTest, HugeBetsNeverOverflowThePotOrThePanel) {
    seats({"ann", "bob"}, INT64_MAX);
    start();
    driver().advance(2.0f);
    const long long huge = INT64_MAX - 1;
    msg(cab("bob", huge, huge, 1, "Raise", "ann", huge));
    msg(cab("ann", -huge, huge, INT64_MAX, "Call", ""));
    msg(R"({"evt":"bc","N":"bob","C":9})");
    EXPECT_EQ(view->potValue, INT64_MAX);
}

// The next game may start as soon as the hold ends, before any pile has
// landed: every winner's label still shows his money.
TEST_F(ShowViewTest, ANextGameBeforeThePilesLandStillShowsTheWinnersMoney) {
    seats({"ann", "bob"});
    start();
    driver().advance(2.0f);
    msg(R"({"evt":"finish","declarePacketsTrans":[)"
        R"({"userName":"bob","listChipReturn":[3000,500],"chipWin":2000,"chipStack":103500,"cardType":"Pair","level":5,"arr":[1,2,3,4,5]}]})");
    driver().advance(4.3f);
    ASSERT_EQ(seat("bob")->money, 103500);
    EXPECT_EQ(seat("bob")->playerView->getShownMoney(), 100000) << "no pile has landed yet";
    start();
    driver().advance(6.0f);
    EXPECT_EQ(seat("bob")->playerView->getShownMoney(), 103500);
    EXPECT_TRUE(view->nodeChip->getChildren().empty());
}

// The screen going away mid-game leaves no step behind: every moment of a
// game, with its timed steps pending, then the engine runs on.
TEST_F(ShowViewTest, TheScreenGoesAwayWithStepsPending) {
    for (const float at : {0.4f, 2.1f, 3.3f, 5.0f, 7.5f, 12.0f})
        for (const bool annFolds : {false, true}) {
            TearDown();
            SetUp();
            seats();
            start();
            msg(R"({"evt":"show_card","userName":"bob","idCard":33})");
            driver().advance(2.0f);
            msg(cab("bob", 1000, 1000, 99000, "Call", "ann", 1000, 10000));
            view->nodeBet->onBetClick(nullptr);
            if (annFolds) msg(cab("ann", 0, 0, 100000, "Fold", "cat"));
            for (const char* who : {"ann", "bob", "cat"})
                msg(std::string(R"({"evt":"bc","N":")") + who + R"(","C":9})");
            msg(R"({"evt":"bc","N":")" + std::string(annFolds ? "bob" : "ann") + R"(","C":21})");
            view->soldSwapCard(99);
            msg(R"({"evt":"finish","declarePacketsTrans":[)"
                R"({"userName":"bob","listChipReturn":[3000,500],"chipWin":2000,"chipStack":103500,"cardType":"Pair","level":5,"arr":[1,2,3,4,5]}]})");
            driver().advance(at);
            GameUIManager::getInstance()->gameView = nullptr;
            view->removeFromParent();
            view = nullptr;
            driver().advance(20.0f);
            msg(R"({"evt":"bc","N":"bob","C":44})");
            EXPECT_GE(logCount("ERROR: GAME NULL IN PARSER XITO"), 1u) << at << annFolds;
        }
}

// Chosen cards of a peer that sends them while no game starts keep a bounded
// number of retries, and the last ones still turn up at the start.
TEST_F(ShowViewTest, ChosenCardsWithoutAGameKeepBoundedRetries) {
    seats();
    driver().advance(2.0f);
    const size_t idle = view->getNumberOfRunningActions();
    for (int i = 0; i < 200; ++i) msg(R"({"evt":"show_card","userName":"bob","idCard":33})");
    driver().advance(5.0f);
    EXPECT_LE(view->getNumberOfRunningActions(), idle + ShowView::kSlots);
    start();
    driver().advance(3.0f);
    EXPECT_EQ(seat("bob")->listCard[1]->code, 33);
}

// A watcher joins a running game: its chosen cards turn up like a player's.
TEST_F(ShowViewTest, AWatcherSeesTheChosenCardsOfTheWatchedGame) {
    const std::string play = R"(,"totalChipBet":1000,"Arr":[0,0],"playerStatus":"Play")";
    msg(snapshot("vtable", {seatJson("bob", 50000, play), seatJson("cat", 40000, play)}, 1000, 2000));
    driver().advance(1.0f);
    msg(R"({"evt":"show_card","userName":"bob","idCard":33})");
    driver().advance(1.0f);
    ASSERT_GE(seat("bob")->listCard.size(), 2u);
    EXPECT_EQ(seat("bob")->listCard[1]->code, 33);
}

// Another seat's real fourth card that comes while its face-down card is
// still flying keeps its face once the flight ends.
TEST_F(ShowViewTest, ARealFourthCardDuringTheFaceDownFlightKeepsItsFace) {
    seats();
    start();
    driver().advance(2.0f);
    for (const char* who : {"ann", "bob", "cat"}) msg(std::string(R"({"evt":"bc","N":")") + who + R"(","C":9})");
    driver().advance(1.0f);
    msg(R"({"evt":"bc","N":"ann","C":21})");
    driver().advance(0.3f);
    msg(R"({"evt":"bc","N":"bob","C":44})");
    driver().advance(1.0f);
    ASSERT_EQ(seat("bob")->listCard.size(), 4u);
    EXPECT_EQ(seat("bob")->listCard[3]->code, 44);
}

// Seats that leave a running game with cards are kept only for those cards:
// the next game lets them go, so a long session does not pile them up.
TEST_F(ShowViewTest, SeatsThatLeftWithCardsAreLetGoAtTheNextGame) {
    seats({"ann", "bob", "cat", "dan"});
    for (int game = 0; game < 3; ++game) {
        start();
        driver().advance(2.0f);
        const std::string who = game == 0 ? "bob" : game == 1 ? "cat" : "dan";
        ASSERT_NE(seat(who), nullptr);
        msg(R"({"evt":"ltable","Name":")" + who + R"("})");
        EXPECT_LE(view->leftPlayers.size(), 1u) << game;
        msg(R"({"evt":"jtable","data":")" + escaped(seatJson(who, 100000)) + R"("})");
        driver().advance(1.0f);
    }
    start();
    EXPECT_TRUE(view->leftPlayers.empty());
    driver().advance(2.0f);
    size_t dealt = 0;
    for (Player* p : view->players) dealt += p->listCard.size();
    EXPECT_EQ(view->nodeCard->getChildrenCount(), dealt) << "no card of a seat that left stays on the table";
}

// A join and a leave during a game cross the seat-count steps of the ring:
// the seats keep their places until the game's reset, so a hand dealt in
// part before and in part after stays in one place and each bet box stays
// beside its seat.
TEST_F(ShowViewTest, SeatsComingAndGoingMidGameKeepTheirHandsAndBetsBesideThem) {
    seats({"ann", "bob", "cat", "eve"});
    start();
    driver().advance(4.0f);
    msg(cab("bob", 2000, 2000, 98000, "Raise", "cat"));
    msg(R"({"evt":"ltable","Name":"eve"})");
    msg(R"({"evt":"jtable","data":")" + escaped(seatJson("dan", 100000)) + R"("})");
    msg(R"({"evt":"ltable","Name":"dan"})");
    msg(R"({"evt":"jtable","data":")" + escaped(seatJson("fay", 100000)) + R"("})");
    msg(R"({"evt":"bc","N":"bob","C":20})");
    driver().advance(2.0f);
    seattest::expectSeatsAtTheirSlots(view, "mid-game");
    const std::vector<engine::Vec2> ring = view->getViewPos();
    const int bob = view->slotOf(seat("bob"));
    EXPECT_EQ(bob, 1) << "bob keeps the place of four seats";
    ASSERT_EQ(seat("bob")->listCard.size(), 3u);
    for (const auto& card : seat("bob")->listCard) EXPECT_EQ(seattest::slotNearest(ring, card.get()), bob);
    EXPECT_EQ(view->listBoxBet[static_cast<size_t>(bob)]->value, 2000);
    EXPECT_EQ(seattest::slotNearest(ring, view->listBoxBet[static_cast<size_t>(bob)].get()), bob);
}
