// The Rummy table on a stepped engine, driven through its dispatcher: the
// deal and grouping, selection and dragging, draws, takes and discards,
// other players' turns, drops, declaring with the countdown, the result and
// score board, the reconnect snapshot and bad input.

#include "RummyFixture.h"
#include "core/ConfigLoader.h"
#include "engine/scene/Label.h"
#include "games/rummy/rules/RummyHand.h"
#include "engine/scene/Scale9Sprite.h"
#include "platform/StringUtil.h"
#include "ui/DialogUtil.h"

namespace {
// 2-3-4 of each suit and the black printed joker.
const char* const kHand = "1,2,3,14,15,16,27,28,29,40,41,42,60";

std::vector<engine::Node*> named(const std::string& name) {
    std::vector<engine::Node*> out;
    std::vector<engine::Node*> stack{engine::Director::getInstance()->getRunningScene()};
    while (!stack.empty()) {
        engine::Node* n = stack.back();
        stack.pop_back();
        if (n == nullptr) continue;
        if (n->getName() == name) out.push_back(n);
        for (engine::Node* c : n->getChildren()) stack.push_back(c);
    }
    return out;
}

engine::Node* toast() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene != nullptr ? scene->getChildByTag(GameUIManager::kTagToast) : nullptr;
}
}  // namespace

TEST_F(RummyTest, DealFlipsGroupsAndOpensTheTurn) {
    sit({"me", "bob"});
    deal(kHand);
    EXPECT_TRUE(view->isDealt);
    EXPECT_EQ(view->sizeNoc, 82);
    EXPECT_EQ(view->lbNoc->getString(), "82");
    // By suit, the second and third groups swapped, the joker alone.
    EXPECT_EQ(codesOfGroups(), (std::vector<int>{1, 2, 3, 27, 28, 29, 14, 15, 16, 40, 41, 42, 60}));
    ASSERT_EQ(view->listGroup.size(), 5u);
    for (Card_India* c : view->handInOrder()) {
        EXPECT_FALSE(c->isShowingBack());
        EXPECT_TRUE(c->isInPlace);
    }
    // Four pure runs: the sets and runs count nothing, the joker is free.
    auto* seatView = dynamic_cast<PlayerView_Rummy*>(view->myPlayer->playerView.get());
    ASSERT_NE(seatView, nullptr);
    ASSERT_NE(seatView->lbScore, nullptr);
    EXPECT_EQ(seatView->lbScore->getString(), "0");
    EXPECT_TRUE(view->isEnoughSequence);
    // The local turn: draw controls; the take button waits for a pile.
    EXPECT_TRUE(shown(view->btnBocBai) && shown(view->btnNewCard) && shown(view->btnDrop));
    EXPECT_FALSE(shown(view->btnFaceUp));
    // Group boxes: the joker's group is no meld.
    ASSERT_GE(view->listBoxGroup.size(), 5u);
    EXPECT_EQ(view->listBoxGroup[0]->framePictureName, "img/game/rummy/group_green.png");
    EXPECT_EQ(view->listBoxGroup[4]->framePictureName, "img/game/rummy/group_red.png");
    // The kind in words: a pure run is named, a group that is no meld is not.
    EXPECT_EQ(view->listBoxGroup[0]->lbInfo->getString(), ConfigLoader::getInstance()->CFS("rummy_pure"));
    EXPECT_EQ(view->listBoxGroup[4]->lbInfo->getString(), "");

    // A repeated deal draws nothing twice.
    const size_t held = view->handCards.size();
    deal("5,6,7");
    EXPECT_EQ(view->handCards.size(), held);
    EXPECT_EQ(view->myPlayer->listCard.size(), 13u);
}

TEST_F(RummyTest, SelectionGroupsAndDrag) {
    sit({"me", "bob"});
    deal(kHand);
    tap(inHand(1));
    EXPECT_TRUE(inHand(1)->isRaised);
    EXPECT_EQ(view->countCardSelect, 1);
    tap(inHand(27));
    EXPECT_EQ(view->countCardSelect, 2);
    EXPECT_TRUE(shown(view->btnGroup));
    // With 13 cards a selection never offers a discard.
    EXPECT_FALSE(shown(view->btnDiscard));
    view->onClickGroupCard();
    driver().advance(0.5f);
    ASSERT_FALSE(view->listGroup.empty());
    EXPECT_EQ(view->listGroup.front(), (std::vector<Card_India*>{inHand(27), inHand(1)}));
    EXPECT_EQ(view->countCardSelect, 0);
    checkHand();

    // Dragging the last card of the first group to the right past its
    // neighbour's group edge moves it into that group.
    Card_India* card = view->listGroup.front().back();
    const size_t groupsBefore = view->listGroup.size();
    // Grabbed by its own left part (its right half lies under the next card).
    const engine::Vec2 from = card->getPosition() + engine::Vec2(-0.35f * card->getContentSize(true).width, 0.f);
    const float step = 1.3f * view->cardWidth() * 0.5f;
    driver().drag(from, from + engine::Vec2(1.6f * step, 0.f), 8);
    driver().advance(0.3f);
    checkHand();
    size_t g = 0, at = 0;
    ASSERT_TRUE(RummyHand::find(view->listGroup, card, g, at));
    EXPECT_EQ(view->listGroup.size(), groupsBefore);
    EXPECT_EQ(g, 1u);
    EXPECT_FALSE(card->isRaised);

    // An add button's index beyond the groups changes nothing.
    const auto before = codesOfGroups();
    tap(inHand(60));
    view->onClickAddGroup(40);
    view->onClickAddGroup(static_cast<int>(view->listGroup.size()));
    EXPECT_EQ(codesOfGroups(), before);
    EXPECT_EQ(logCount("Dang chon thang thu:   40"), 1u);

}

TEST_F(RummyTest, DrawDiscardAndOtherTurns) {
    sit({"me", "bob"});
    deal(kHand);
    view->onClickBocBai();
    EXPECT_EQ(sent("bc").size(), 1u);
    send(R"({"evt":"bc","N":"me","C":5})");
    driver().advance(0.5f);
    EXPECT_EQ(view->myPlayer->listCard.size(), 14u);
    EXPECT_EQ(view->sizeNoc, 81);
    EXPECT_FALSE(shown(view->btnBocBai) || shown(view->btnNewCard));
    EXPECT_EQ(view->listGroup.back().back(), inHand(5));
    checkHand();

    tap(inHand(1));
    EXPECT_TRUE(shown(view->btnDiscard) && shown(view->btnFinish));
    view->onClickDanhBai();
    ASSERT_EQ(sent("dc").size(), 1u);
    EXPECT_NE(sent("dc").back().find(R"("C":[1])"), std::string::npos) << sent("dc").back();

    send(R"({"evt":"dc","N":"me","C":[1],"NN":"bob","T":15})");
    driver().advance(1.5f);
    EXPECT_EQ(inHand(1), nullptr);
    ASSERT_EQ(view->listCardDiscard.size(), 1u);
    EXPECT_EQ(view->listCardDiscard.back()->encodeCard(), 1);
    EXPECT_EQ(view->myPlayer->listCard.size(), 13u);
    EXPECT_EQ(view->turnName, "bob");
    EXPECT_TRUE(view->getPlayer("bob")->isTurn);
    EXPECT_FALSE(shown(view->btnBocBai));

    // Bob draws (the card flies to him and goes) and discards; the turn
    // comes back with the take button.
    send(R"({"evt":"bc","N":"bob","C":9})");
    send(R"({"evt":"dc","N":"bob","C":[9],"NN":"me"})");
    driver().advance(1.5f);
    EXPECT_EQ(view->listCardDiscard.size(), 2u);
    EXPECT_EQ(view->sizeNoc, 80);
    EXPECT_TRUE(shown(view->btnFaceUp));
    EXPECT_TRUE(view->myPlayer->isTurn);
}

TEST_F(RummyTest, TakenCardWaitsATurnAndTakesAreLimited) {
    sit({"me", "bob"});
    // A loose 8 instead of the joker: the rest never makes a zero hand.
    deal("1,2,3,14,15,16,27,28,29,40,41,42,45", "bob");
    send(R"({"evt":"dc","N":"bob","C":[9],"NN":"me"})");
    driver().advance(1.f);
    view->onClickAnBai();
    ASSERT_EQ(sent("ac").size(), 1u);
    EXPECT_NE(sent("ac").back().find(R"("C":9)"), std::string::npos);
    send(R"({"evt":"ac","N":"me","C":9})");
    driver().advance(0.5f);
    Card_India* taken = inHand(9);
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(taken->getIsEat());
    EXPECT_TRUE(view->listCardDiscard.empty());
    EXPECT_EQ(view->countAnBai, 1);
    checkHand();

    tap(taken);
    view->onClickDanhBai();
    EXPECT_TRUE(sent("dc").empty());
    EXPECT_NE(toast(), nullptr);

    // The next own turn makes it discardable.
    send(R"({"evt":"NN","data":"bob"})");
    send(R"({"evt":"NN","data":"me"})");
    EXPECT_EQ(taken->countTurn, 1);
    view->onClickDanhBai();
    EXPECT_EQ(sent("dc").size(), 1u);

    // A fourth take is refused before anything is sent.
    view->countAnBai = 3;
    send(R"({"evt":"dc","N":"bob","C":[10],"NN":"me"})");
    driver().advance(1.f);
    view->onClickAnBai();
    EXPECT_EQ(sent("ac").size(), 1u);
}

TEST_F(RummyTest, DiscardMovesTheChosenCopyOnly) {
    sit({"me", "bob"});
    // Both packs' 6 of suit 1 (code 5).
    deal("5,5,2,14,15,16,27,28,29,40,41,42,60");
    send(R"({"evt":"bc","N":"me","C":7})");
    driver().advance(0.5f);
    std::vector<Card_India*> copies;
    for (Card_India* c : view->handInOrder())
        if (c->encodeCard() == 5) copies.push_back(c);
    ASSERT_EQ(copies.size(), 2u);
    // A stale mark left on the first copy by an earlier action.
    copies[0]->setTag(RummyGameView::kTagChosen);
    tap(copies[1]);
    view->onClickDanhBai();
    EXPECT_EQ(copies[0]->getTag(), 0);
    send(R"({"evt":"dc","N":"me","C":[5],"NN":"bob"})");
    driver().advance(1.5f);
    const auto hand = view->handInOrder();
    EXPECT_NE(std::find(hand.begin(), hand.end(), copies[0]), hand.end());
    EXPECT_EQ(std::find(hand.begin(), hand.end(), copies[1]), hand.end());
    EXPECT_EQ(view->listCardDiscard.back().get(), copies[1]);
}

TEST_F(RummyTest, NegativeLastCodeStillEndsTheTurn) {
    sit({"me", "bob"});
    deal(kHand);
    send(R"({"evt":"bc","N":"me","C":7})");
    driver().advance(0.5f);
    EXPECT_TRUE(view->myPlayer->isTurn);
    send(R"({"evt":"dc","N":"me","C":[-1],"NN":"bob"})");
    driver().advance(0.5f);
    EXPECT_FALSE(view->myPlayer->isTurn);
    EXPECT_TRUE(view->getPlayer("bob")->isTurn);
    EXPECT_TRUE(view->listCardDiscard.empty());
    EXPECT_EQ(view->myPlayer->listCard.size(), 14u);
    checkHand();
}

TEST_F(RummyTest, DropGreysTheSeatAndEmptiesTheHand) {
    sit({"me", "bob", "cy"});
    deal(kHand);
    send(R"({"evt":"bd","N":"me","NN":"bob","TotalAG":8000,"agLose":2000})");
    send(R"({"evt":"bd","N":"me","NN":"bob","TotalAG":8000,"agLose":2000})");  // a repeat
    EXPECT_TRUE(view->myPlayer->isFold);
    EXPECT_TRUE(view->listGroup.empty());
    EXPECT_TRUE(view->myPlayer->listCard.empty());
    EXPECT_EQ(session()->user->ag, 8000);
    size_t chips = 0;
    for (auto& c : view->listChip) chips += c != nullptr ? 1 : 0;
    EXPECT_EQ(chips, 1u);
    EXPECT_EQ(view->turnName, "bob");
    EXPECT_FALSE(shown(view->btnDrop));
}

TEST_F(RummyTest, DeclareCountdownAndScoreBoard) {
    sit({"me", "bob"});
    deal(kHand, "bob");
    send(R"({"evt":"winner","data":"bob","time":0})");
    EXPECT_TRUE(view->isMustDeclare);
    EXPECT_EQ(view->timeDeclare, 15);
    EXPECT_TRUE(shown(view->btnDeclare));
    driver().advance(5.f);
    EXPECT_EQ(view->timeDeclare, 10);
    driver().advance(8.5f);
    EXPECT_TRUE(sent("declare").empty());
    driver().advance(0.6f);
    ASSERT_EQ(sent("declare").size(), 1u);  // at "(1)", 14 s on
    EXPECT_NE(sent("declare").back().find(R"("Arr":[[1,2,3],[27,28,29],[14,15,16],[40,41,42],[60]])"),
              std::string::npos)
        << sent("declare").back();
    // A second tap sends the groups again.
    view->onClickDeclare();
    EXPECT_EQ(sent("declare").size(), 2u);
    send(R"({"evt":"declare","data":"me"})");
    EXPECT_TRUE(view->isDeclaredDone);
    EXPECT_FALSE(shown(view->btnDeclare));

    const std::string rows = R"([{"N":"bob","AG":12000,"diem":0,"M":2000,"arrCard":[[1,2,3]],"level":3},)"
                             R"({"N":"me","AG":8000,"diem":40,"M":-2000,"arrCard":[[14,60,16],[40]],"level":2}])";
    send(R"({"evt":"finish","data":")" + escaped(rows) + R"("})");
    EXPECT_FALSE(view->isDealt);
    driver().advance(1.0f);
    ASSERT_EQ(view->listPlayerWin.size(), 2u);
    EXPECT_EQ(view->listPlayerWin[0].name, "me");
    EXPECT_EQ(session()->user->ag, 8000);
    driver().advance(4.1f);
    ASSERT_NE(view->scoreBoard, nullptr);
    EXPECT_TRUE(view->scoreBoard->isVisible());
    EXPECT_EQ(named("rummy.scoreRow").size(), 2u);
    EXPECT_EQ(named("rummy.winnerIcon").size(), 1u);
    // A repeated finish pays nothing twice.
    const int64_t bobMoney = view->getPlayer("bob")->money;
    send(R"({"evt":"finish","data":")" + escaped(rows) + R"("})");
    driver().advance(6.f);
    EXPECT_EQ(view->getPlayer("bob")->money, bobMoney);
    EXPECT_FALSE(view->scoreBoard->isVisible());  // closed by itself
    EXPECT_TRUE(view->listGroup.empty());
}

TEST_F(RummyTest, WinnerWithSecondsNeverDeclaresByItself) {
    sit({"me", "bob"});
    deal(kHand, "bob");
    send(R"({"evt":"winner","data":"bob","time":30})");
    EXPECT_EQ(view->timeDeclare, 0);
    driver().advance(20.f);
    EXPECT_TRUE(sent("declare").empty());
}

TEST_F(RummyTest, SnapshotRestoresHandPileAndTurn) {
    const std::string me = R"({"N":"me","AG":5000,"id":100,"A":true,"isBocBai":true,"Arr":[[3,1,2],[14,15,16],[60,9]]})";
    // A user id beyond 32 bits.
    const std::string bob = R"({"N":"bob","AG":5000,"id":5000000001,"A":true})";
    const std::string body = R"({"M":100,"Id":12,"T":15,"ArrP":[)" + me + "," + bob +
                             R"(],"cardTakeAble":[30,31],"CN":"me","sizeNoc":50,)"
                             R"("constrainDiscards":[{"cardId":9,"playerDiscard":5000000001,"playerTakecard":100,"justTakePlace":false},)"
                             R"({"cardId":2,"playerDiscard":100,"playerTakecard":5000000001,"justTakePlace":true}]})";
    const std::string msg = R"({"evt":"rjtable","data":")" + escaped(body) + R"("})";
    send(msg);
    driver().advance(1.f);
    ASSERT_NE(view->myPlayer, nullptr);
    EXPECT_TRUE(view->isDealt);
    EXPECT_EQ(codesOfGroups(), (std::vector<int>{1, 2, 3, 14, 15, 16, 9, 60}));
    ASSERT_EQ(view->listCardDiscard.size(), 1u);  // only the top card
    EXPECT_EQ(view->listCardDiscard.back()->encodeCard(), 31);
    EXPECT_EQ(view->sizeNoc, 50);
    EXPECT_EQ(view->turnName, "me");
    EXPECT_TRUE(shown(view->btnBocBai));
    EXPECT_TRUE(inHand(9)->getIsEat());
    EXPECT_EQ(view->countAnBai, 1);
    // Its count reached 1 at the turn the snapshot restored.
    EXPECT_EQ(inHand(9)->countTurn, 1);
    // Bob took the local player's 3: both of the hand's 3s are locked, and
    // the taken card sits beside his seat.
    EXPECT_TRUE(inHand(2)->getIsLockCard());
    EXPECT_TRUE(inHand(15)->getIsLockCard());
    EXPECT_FALSE(inHand(3)->getIsLockCard());
    EXPECT_EQ(view->getPlayer("bob")->listCard1.size(), 1u);
    checkHand();
    // A second snapshot of the same round changes nothing.
    const size_t held = view->handCards.size();
    send(msg);
    EXPECT_EQ(view->handCards.size(), held);
}

TEST_F(RummyTest, BadInputIsLoggedAndSkipped) {
    sit({"me", "bob"});
    deal(kHand);
    const size_t pile = view->listCardDiscard.size();
    send(R"({"evt":"dc","N":"zed","C":[5],"NN":"bob"})");  // not seated
    EXPECT_EQ(view->listCardDiscard.size(), pile);
    send(R"({"evt":"dc","N":"bob","C":"5"})");
    send(R"({"evt":"bc","N":"me"})");
    send(R"({"evt":"finish","data":"{not json"})");
    send(R"({"evt":"lc","arr":"x"})");
    send(R"({"evt":"timeToStart","data":"soon"})");
    send(R"({"evt":"winner"})");
    EXPECT_GE(logCount("rummy"), 6u);
    EXPECT_TRUE(view->isDealt);
    // A code outside the deck and the jokers shows the back.
    send(R"({"evt":"bc","N":"me","C":99})");
    driver().advance(0.5f);
    Card_India* back = inHand(99);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->isShowingBack());
    // A snapshot whose text does not parse.
    send(R"({"evt":"rjtable","data":"[1,"})");
    checkHand();
}

TEST_F(RummyTest, FinishDeclaresAndNamesAreCutWhole) {
    // "abcdefghi" and a two-byte letter: 13 bytes, cut before the letter.
    const std::string longName = "abcdefghi\xc3\xa9xy";
    // A downloaded text with a stray placeholder: only the %s is filled.
    widgettest::loadTexts(env, R"("rummy_player_declare":"%s declares %x","rummy_declare":"Declare")");
    sit({"me", longName});
    deal(kHand);
    send(R"({"evt":"nd","data":")" + longName + R"("})");
    ASSERT_NE(view->lbWaiting, nullptr);
    EXPECT_EQ(view->lbWaiting->getString(), "abcdefghi.. declares %x (20)");
    EXPECT_FALSE(shown(view->btnDrop));
    // The local player's own finish: he must declare now.
    send(R"({"evt":"nd","data":"me"})");
    EXPECT_TRUE(view->isMustDeclare);
    EXPECT_TRUE(shown(view->btnDeclare));
    // "cfd" naming a next player passes the turn.
    send(R"({"evt":"cfd","user":"me","nextUser":")" + longName + R"("})");
    EXPECT_EQ(view->turnName, longName);
}

TEST_F(RummyTest, ZeroHandDiscardAsksFirst) {
    sit({"me", "bob"});
    deal(kHand);
    send(R"({"evt":"bc","N":"me","C":7})");
    driver().advance(0.5f);
    // The other 13 cards are four pure runs and a joker: nothing to count.
    tap(inHand(7));
    view->onClickDanhBai();
    EXPECT_TRUE(sent("dc").empty());
}

TEST_F(RummyTest, RulePopupIsBuiltOnce) {
    env.core().assets().write("img/game/rummy/rule_rummy.png", assettest::makePng(200, 400));
    view->showRule();
    engine::Node* first = view->ruleView;
    ASSERT_NE(first, nullptr);
    driver().advance(0.5f);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(named("rummy.ruleLine").size(), 23u);
    view->showRule();
    EXPECT_EQ(view->ruleView.get(), first);
    EXPECT_EQ(named("rummy.ruleLine").size(), 23u);
}

TEST_F(RummyTest, ResultForASeatThatJoinedMidRoundIsPaidOnce) {
    sit({"me", "bob"});  // seated while a round runs: no deal seen
    const std::string rows = R"([{"N":"bob","AG":12000,"diem":0,"M":2000,"arrCard":[]},)"
                             R"({"N":"me","AG":8000,"diem":40,"M":-2000,"arrCard":[]}])";
    send(R"({"evt":"finish","data":")" + escaped(rows) + R"("})");
    driver().advance(1.f);
    EXPECT_EQ(session()->user->ag, 8000);
    session()->user->ag = 1;
    send(R"({"evt":"finish","data":")" + escaped(rows) + R"("})");
    driver().advance(1.f);
    EXPECT_EQ(session()->user->ag, 1);
}

// A hand holds 13 cards and the one drawn: a further draw or take (a stale or
// repeated message) and a deal of more codes leave it at 14, with the pile
// and the stock as they were, and the hand as many cards as it was given.
TEST_F(RummyTest, AFullHandTakesNoFurtherCard) {
    sit({"me", "bob"});
    deal("1,2,3,14,15,16,27,28,29,40,41,42,60,61,5,6", "bob");
    EXPECT_EQ(view->myPlayer->listCard.size(), 14u);
    EXPECT_EQ(view->handSaid.size(), 14u);
    send(R"({"evt":"dc","N":"bob","C":[9],"NN":"me"})");
    driver().advance(1.f);
    const int stock = view->sizeNoc;
    send(R"({"evt":"bc","N":"me","C":7})");
    send(R"({"evt":"ac","N":"me","C":9})");
    driver().advance(0.5f);
    EXPECT_EQ(view->myPlayer->listCard.size(), 14u);
    EXPECT_EQ(view->handSaid.size(), 14u);
    EXPECT_EQ(view->sizeNoc, stock);
    ASSERT_EQ(view->listCardDiscard.size(), 1u);
    EXPECT_EQ(view->listCardDiscard.back()->encodeCard(), 9);
    EXPECT_EQ(inHand(7), nullptr);
}

// Another seat's takes (stale or repeated messages) stop at 14 cards at the
// seat: a further take is dropped and leaves the open pile as it was.
TEST_F(RummyTest, AnotherSeatTakesNoMoreThanFourteen) {
    sit({"me", "bob", "cat"});
    deal(kHand, "cat");
    Player* bob = view->getPlayer("bob");
    ASSERT_NE(bob, nullptr);
    for (int i = 0; i < 16; ++i) {
        const std::string code = std::to_string(5 + i);
        send(R"({"evt":"NN","data":"cat"})");
        send(R"({"evt":"dc","N":"cat","C":[)" + code + R"(],"NN":"bob"})");
        send(R"({"evt":"ac","N":"bob","C":)" + code + "}");
    }
    driver().advance(1.f);
    EXPECT_EQ(bob->listCard1.size(), 14u);
    ASSERT_EQ(view->listCardDiscard.size(), 2u);
    EXPECT_EQ(view->listCardDiscard.back()->encodeCard(), 20);
}

// A table snapshot mid-round takes the seats' cards away: the round on screen
// ends with them (no group keeps a card the seat lost, no control stays), and
// the next deal is dealt.
TEST_F(RummyTest, TableSnapshotEndsTheRoundOnScreen) {
    sit({"me", "bob"});
    deal(kHand);
    send(R"({"evt":"dc","N":"bob","C":[9],"NN":"me"})");
    ASSERT_FALSE(view->listGroup.empty());
    sit({"me", "bob"});
    EXPECT_TRUE(view->listGroup.empty());
    EXPECT_TRUE(view->myPlayer->listCard.empty());
    EXPECT_TRUE(view->listCardDiscard.empty());
    EXPECT_FALSE(view->isDealt);
    EXPECT_FALSE(shown(view->btnDrop) || shown(view->btnNewCard));
    driver().advance(3.f);
    deal("5,6,7,18,19,20,31,32,33,44,45,46,61");
    EXPECT_EQ(view->myPlayer->listCard.size(), 13u);
    EXPECT_NE(inHand(61), nullptr);
    EXPECT_EQ(inHand(60), nullptr);
}

// A snapshot that gives the hand more than 14 cards keeps the first 14.
TEST_F(RummyTest, SnapshotHandIsCutAtFourteen) {
    send(seatsSnapshot("rjtable", {"me", "bob"}, R"(,"A":true,"Arr":[[1,2,3,4,5,6,7,8],[14,15,16,17,18,19,20,21]])"));
    driver().advance(1.f);
    ASSERT_NE(view->myPlayer, nullptr);
    EXPECT_EQ(view->myPlayer->listCard.size(), 14u);
    EXPECT_EQ(view->handSaid.size(), 14u);
    EXPECT_EQ(view->handInOrder().size(), 14u);
    EXPECT_EQ(inHand(21), nullptr);
}

// Back at the table after a new login (the link dropped mid-round and the
// screen stayed): the rejoin's snapshot is the round as the server has it now,
// and replaces the hand on screen; a repeat under the same login changes nothing.
TEST_F(RummyTest, RejoinAfterANewLoginRebuildsTheRound) {
    sit({"me", "bob"});
    deal(kHand);
    ASSERT_NE(inHand(60), nullptr);
    ++session()->loginCount;
    const std::string rejoin = seatsSnapshot("rjtable", {"me", "bob"}, R"(,"A":true,"Arr":[[5,6,7],[18,19,20]])");
    send(rejoin);
    driver().advance(1.f);
    EXPECT_EQ(codesOfGroups(), (std::vector<int>{5, 6, 7, 18, 19, 20}));
    EXPECT_EQ(view->myPlayer->listCard.size(), 6u);
    EXPECT_EQ(inHand(60), nullptr) << "no card of the hand before the drop stays";
    EXPECT_TRUE(view->isDealt);
    send(seatsSnapshot("rjtable", {"me", "bob"}, R"(,"A":true,"Arr":[[1,2,3]])"));
    driver().advance(1.f);
    EXPECT_EQ(view->myPlayer->listCard.size(), 6u) << "the same login's repeat changes nothing";
}

// A round whose "finish" never came: the countdown to the next round ends it
// on screen, so the next deal is dealt instead of being taken for a repeat.
TEST_F(RummyTest, CountdownAfterAMissingFinishLetsTheNextDealIn) {
    sit({"me", "bob"});
    deal(kHand);
    send(R"({"evt":"timeToStart","data":"9"})");
    EXPECT_FALSE(view->isDealt);
    EXPECT_TRUE(view->listCardDiscard.empty());
    deal("5,6,7,18,19,20,31,32,33,44,45,46,61");
    EXPECT_EQ(view->myPlayer->listCard.size(), 13u);
    EXPECT_NE(inHand(61), nullptr);
    EXPECT_EQ(inHand(60), nullptr);
}

// The next round's deal right behind the result (it waits out the 6.5 s hold
// and comes before the board's reset): the round's end still runs, so a leave
// asked for during the round is sent and the table is not left playing.
TEST_F(RummyTest, ADealRightAfterTheResultStillEndsTheRound) {
    sit({"me", "bob"});
    deal(kHand);
    view->isLeaveAfterRound = true;
    const std::string rows = R"([{"N":"bob","AG":12000,"diem":0,"M":2000,"arrCard":[],"level":3},)"
                             R"({"N":"me","AG":8000,"diem":40,"M":-2000,"arrCard":[],"level":2}])";
    send(R"({"evt":"finish","data":")" + escaped(rows) + R"("})");
    driver().advance(6.6f);
    ASSERT_TRUE(sent("autoExit").empty());
    send(R"({"evt":"lc","arr":[5,6,7,18,19,20,31,32,33,44,45,46,61],"Dealer":"bob","nextTurn":"me"})");
    EXPECT_EQ(sent("autoExit").size(), 1u) << "the leave after the round was never sent";
    EXPECT_EQ(view->gameState, 1);
    driver().advance(5.f);
    EXPECT_EQ(sent("autoExit").size(), 1u);
    EXPECT_EQ(view->myPlayer->listCard.size(), 13u);
    EXPECT_FALSE(shown(view->waitingPanel)) << "no waiting banner over the dealt hand";
}

namespace {
std::vector<DialogUtil*> dialogs() {
    std::vector<DialogUtil*> out;
    for (engine::Node* n : engine::Director::getInstance()->getRunningScene()->getChildren())
        if (auto* d = dynamic_cast<DialogUtil*>(n); d != nullptr && d->getParent() != nullptr) out.push_back(d);
    return out;
}
}  // namespace

// A repeated discard, take, turn or confirm changes nothing twice: a move
// applies in its player's turn, once.
TEST_F(RummyTest, RepeatedMessagesChangeNothingTwice) {
    sit({"me", "bob"});
    deal(kHand, "bob");
    const std::string bobDiscard = R"({"evt":"dc","N":"bob","C":[9],"NN":"me"})";
    send(bobDiscard);
    send(bobDiscard);
    driver().advance(1.f);
    EXPECT_EQ(view->listCardDiscard.size(), 1u) << "a repeated discard put a second card on the pile";
    send(R"({"evt":"ac","N":"me","C":9})");
    driver().advance(0.5f);
    ASSERT_NE(inHand(9), nullptr);
    send(R"({"evt":"NN","data":"me"})");
    EXPECT_EQ(inHand(9)->countTurn, 0) << "a repeated turn made the card taken this turn discardable";
    const std::string myDiscard = R"({"evt":"dc","N":"me","C":[1],"NN":"bob"})";
    send(myDiscard);
    send(myDiscard);
    driver().advance(1.5f);
    EXPECT_EQ(view->myPlayer->listCard.size(), 13u);
    EXPECT_EQ(view->listCardDiscard.size(), 1u);
    const std::string bobTake = R"({"evt":"ac","N":"bob","C":1})";
    send(bobTake);
    send(bobTake);
    driver().advance(0.5f);
    EXPECT_EQ(view->getPlayer("bob")->listCard1.size(), 1u) << "a repeated take showed a card nobody took";
    EXPECT_TRUE(view->listCardDiscard.empty());
    const std::string confirm = R"({"evt":"cfd","user":"me"})";
    send(confirm);
    send(confirm);
    EXPECT_EQ(dialogs().size(), 1u);
}

// A take whose code is not the pile's top leaves the pile as it is.
TEST_F(RummyTest, ATakeMovesThePileTopOnlyWhenItsCodeMatches) {
    sit({"me", "bob"});
    deal(kHand, "bob");
    send(R"({"evt":"dc","N":"bob","C":[9],"NN":"me"})");
    driver().advance(1.f);
    send(R"({"evt":"ac","N":"me","C":33})");
    driver().advance(0.5f);
    ASSERT_EQ(view->listCardDiscard.size(), 1u);
    EXPECT_EQ(view->listCardDiscard.back()->encodeCard(), 9);
    EXPECT_NE(inHand(33), nullptr);
    EXPECT_EQ(inHand(9), nullptr);
}

// A balance changes only from a figure that is there; a negative one is 0.
TEST_F(RummyTest, MoneyComesOnlyFromAFigureThatIsThere) {
    struct Case {
        const char* figure;  // the "TotalAG" / "AG" member, or ""
        int64_t money;       // the player's and his seat's money after
    };
    const Case cases[] = {{"", 5000}, {R"(,"TotalAG":-5)", 0}, {R"(,"TotalAG":7000)", 7000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        sit({"me", "bob"});
        view->myPlayer->money = 5000;
        session()->user->ag = 5000;
        deal(kHand);
        send(std::string(R"({"evt":"bd","N":"me","NN":"bob","agLose":100)") + c.figure + "}");
        EXPECT_EQ(session()->user->ag, c.money);
        EXPECT_EQ(view->myPlayer->money, c.money);
    }
    const Case rows[] = {{"", 5000}, {R"(,"AG":-7)", 0}, {R"(,"AG":6000)", 6000}};
    for (const Case& c : rows) {
        SCOPED_TRACE(c.figure);
        driver().advance(10.f);
        sit({"me", "bob"});
        view->myPlayer->money = 5000;
        session()->user->ag = 5000;
        deal(kHand);
        const std::string data = std::string(R"([{"N":"me","diem":40,"M":-100)") + c.figure + "}]";
        send(R"({"evt":"finish","data":")" + escaped(data) + R"("})");
        driver().advance(1.f);
        EXPECT_EQ(session()->user->ag, c.money);
        EXPECT_EQ(view->myPlayer->money, c.money);
    }
}

// A watcher seated by the base is still a watcher: a deal that gives him no
// cards leaves him watching, with the stock the seats dealt in left, and the
// winner step asks nothing of him. A snapshot between rounds marks nothing
// dealt, so the next deal deals him in.
TEST_F(RummyTest, AWatcherDealtNothingStaysAWatcher) {
    send(seatsSnapshot("vtable", {"bob", "cat"}));
    ASSERT_NE(view->myPlayer, nullptr);
    EXPECT_FALSE(view->isDealt) << "a table between rounds was taken for a dealt round";
    send(R"({"evt":"lc","arr":[],"Dealer":"bob","nextTurn":"bob"})");
    driver().advance(3.f);
    EXPECT_EQ(view->gameState, 2);
    EXPECT_EQ(view->sizeNoc, 82);
    send(R"({"evt":"winner","data":"bob","time":0})");
    EXPECT_FALSE(shown(view->btnDeclare));
    driver().advance(16.f);
    EXPECT_TRUE(sent("declare").empty());
    const std::string rows = R"([{"N":"bob","AG":12000,"diem":0,"M":2000},{"N":"cat","AG":8000,"diem":40,"M":-2000}])";
    send(R"({"evt":"finish","data":")" + escaped(rows) + R"("})");
    driver().advance(7.f);
    deal(kHand, "bob");
    EXPECT_EQ(view->myPlayer->listCard.size(), 13u);
}

// A snapshot or table configuration mid-action first ends what it replaces.
TEST_F(RummyTest, ASnapshotEndsWhatItReplaces) {
    // The local player's own table, configured while a round is on show.
    sit({"me", "bob"});
    deal(kHand);
    send(R"({"evt":"dc","N":"me","C":[1],"NN":"bob"})");
    send(seatsSnapshot("ctable", {"me", "bob"}));
    EXPECT_TRUE(view->listGroup.empty());
    EXPECT_TRUE(view->listCardDiscard.empty());
    EXPECT_FALSE(shown(view->spNoc) || shown(view->btnDrop));
    driver().advance(3.f);
    deal("5,6,7,18,19,20,31,32,33,44,45,46,61");
    EXPECT_EQ(view->myPlayer->listCard.size(), 13u);

    // A rejoin during the result: the round's pending end still runs.
    view->isLeaveAfterRound = true;
    const std::string rows = R"([{"N":"bob","AG":12000,"diem":0,"M":2000},{"N":"me","AG":8000,"diem":40,"M":-2000}])";
    send(R"({"evt":"finish","data":")" + escaped(rows) + R"("})");
    driver().advance(1.f);
    send(seatsSnapshot("rjtable", {"me", "bob"}, R"(,"A":true,"Arr":[[5,6,7]])"));
    driver().advance(1.f);
    EXPECT_EQ(sent("autoExit").size(), 1u) << "the leave after the round was never sent";

    // A watcher's fresh snapshot under a new login is the round as it stands.
    const auto watch = [](const std::string& top) {
        const std::string body =
            R"({"M":100,"Id":12,"T":15,"CN":"bob","sizeNoc":40,"cardTakeAble":[)" + top +
            R"(],"ArrP":[{"N":"bob","AG":10000,"id":100},{"N":"cat","AG":10000,"id":101}]})";
        return R"({"evt":"vtable","data":")" + escaped(body) + R"("})";
    };
    send(watch("9"));
    ASSERT_EQ(view->listCardDiscard.size(), 1u);
    ++session()->loginCount;
    send(watch("33"));
    ASSERT_EQ(view->listCardDiscard.size(), 1u);
    EXPECT_EQ(view->listCardDiscard.back()->encodeCard(), 33);
}

// New card, Face up, Drop and Discard send one request until the server
// answers, however often they are tapped.
TEST_F(RummyTest, ADoubleTapSendsOneRequest) {
    sit({"me", "bob"});
    deal(kHand, "bob");
    send(R"({"evt":"dc","N":"bob","C":[9],"NN":"me"})");
    driver().advance(1.f);
    struct Case {
        engine::ui::Button* button;
        const char* evt;
    };
    for (const Case& c : {Case{view->btnFaceUp, "ac"}, Case{view->btnNewCard, "bc"}, Case{view->btnDrop, "bd"}}) {
        SCOPED_TRACE(c.evt);
        ASSERT_TRUE(shown(c.button));
        driver().tap(c.button);
        driver().tap(c.button);
        EXPECT_EQ(sent(c.evt).size(), 1u);
    }
    send(R"({"evt":"ac","N":"me","C":9})");
    driver().advance(0.5f);
    tap(inHand(1));
    ASSERT_TRUE(shown(view->btnDiscard));
    driver().tap(view->btnDiscard);
    driver().tap(view->btnDiscard);
    EXPECT_EQ(sent("dc").size(), 1u);
    // No answer: the action is free again a little later.
    driver().advance(2.5f);
    driver().tap(view->btnDiscard);
    EXPECT_EQ(sent("dc").size(), 2u);
}

// The "discard anyway?" dialog belongs to its turn: the turn's change closes
// it, and an OK after the local discard went sends nothing.
TEST_F(RummyTest, TheDiscardDialogEndsWithItsTurn) {
    sit({"me", "bob"});
    deal(kHand);
    send(R"({"evt":"bc","N":"me","C":7})");
    driver().advance(0.5f);
    tap(inHand(7));
    view->onClickDanhBai();
    ASSERT_EQ(dialogs().size(), 1u);
    send(R"({"evt":"NN","data":"bob"})");
    EXPECT_TRUE(dialogs().empty()) << "the dialog outlived its turn";

    send(R"({"evt":"NN","data":"me"})");
    if (!inHand(7)->isRaised) tap(inHand(7));
    view->onClickDanhBai();
    ASSERT_EQ(dialogs().size(), 1u);
    DialogUtil* dialog = dialogs().front();
    send(R"({"evt":"dc","N":"me","C":[7]})");
    dialog->onBtn1Click(nullptr);
    EXPECT_TRUE(sent("dc").empty()) << "a stale discard went out";
}

// A take right behind the local discard stops that card's flight; the hand
// still closes its gap.
TEST_F(RummyTest, ATakeDuringTheDiscardFlightLeavesNoGap) {
    sit({"me", "bob"});
    deal(kHand);
    send(R"({"evt":"bc","N":"me","C":5})");
    driver().advance(0.5f);
    send(R"({"evt":"dc","N":"me","C":[1],"NN":"bob"})");
    driver().advance(0.1f);
    send(R"({"evt":"ac","N":"bob","C":1})");
    driver().advance(1.5f);
    const std::vector<Card_India*> hand = view->handInOrder();
    ASSERT_EQ(hand.size(), 13u);
    for (size_t r = 0; r < hand.size(); ++r)
        EXPECT_NEAR(hand[r]->getPositionX(), view->slotOf(r, 13).x, 0.01f) << "card " << r;
}

// What the server sends is bounded by what a Rummy table holds.
TEST_F(RummyTest, ServerListsAreBoundedByTheTable) {
    sit({"me", "bob"});
    deal(kHand, "bob");
    std::string many;
    for (int i = 0; i < 300; ++i) many += (i ? "," : "") + std::to_string(1 + i % 52);
    send(R"({"evt":"dc","N":"bob","C":[)" + many + R"(],"NN":"me"})");
    EXPECT_EQ(view->listCardDiscard.size(), 2u);

    std::string takes;
    for (int i = 0; i < 200; ++i)
        takes += std::string(i ? "," : "") + R"({"cardId":5,"playerDiscard":100,"playerTakecard":101})";
    const std::string body = R"({"M":100,"Id":12,"T":15,"CN":"bob","sizeNoc":40,"constrainDiscards":[)" + takes +
                             R"(],"ArrP":[{"N":"me","AG":10000,"id":100,"A":true,"Arr":[[1,2,3]]},{"N":"bob","AG":10000,"id":101}]})";
    ++session()->loginCount;
    send(R"({"evt":"rjtable","data":")" + escaped(body) + R"("})");
    EXPECT_EQ(view->getPlayer("bob")->listCard1.size(), 14u);

    std::string rows;
    for (int r = 0; r < 40; ++r) {
        std::string codes;
        for (int k = 0; k < 60; ++k) codes += (k ? "," : "") + std::to_string(1 + k % 52);
        rows += std::string(r ? "," : "") + R"({"N":"p)" + std::to_string(r) + R"(","AG":1,"M":1,"arrCard":[[)" + codes + "]]}";
    }
    rapidjson::Document doc;
    ASSERT_TRUE(JsonUtil::parse("[" + rows + "]", doc));
    const std::vector<PlayerWin> wins = RummyGameView::readPlayerWins(doc, "me");
    EXPECT_EQ(wins.size(), 5u);
    for (const PlayerWin& w : wins) {
        size_t n = 0;
        for (const auto& g : w.arrCard) n += g.size();
        EXPECT_EQ(n, 14u);
    }
}

// The chips of a round are gone with its result.
TEST_F(RummyTest, TheResultEmptiesTheTableChips) {
    sit({"me", "bob"});
    deal(kHand);
    const std::string rows = R"([{"N":"bob","AG":12000,"diem":0,"M":2000},{"N":"me","AG":8000,"diem":40,"M":-2000}])";
    send(R"({"evt":"finish","data":")" + escaped(rows) + R"("})");
    driver().advance(1.f);
    EXPECT_FALSE(view->listChip.empty());
    driver().advance(2.5f);
    EXPECT_TRUE(view->listChip.empty());
}

// The drop cost of a very large stake stops at the int64 range.
TEST_F(RummyTest, TheDropCostNeverWraps) {
    const std::string body = R"({"M":4611686018427387904,"Id":12,"T":15,"ArrP":[{"N":"me","AG":10000,"id":100},{"N":"bob","AG":10000,"id":101}]})";
    send(R"({"evt":"stable","data":")" + escaped(body) + R"("})");
    deal(kHand, "bob");
    EXPECT_EQ(view->dropCost(false), INT64_MAX);
    EXPECT_EQ(view->lbDropMoney->getString().find('-'), std::string::npos) << view->lbDropMoney->getString();
}

// The dealer mark sits at the avatar's top corner on either side.
TEST_F(RummyTest, TheDealerMarkSitsAtTheAvatarsTopCorner) {
    sit({"me", "bob"});
    auto* seat = dynamic_cast<PlayerView_Rummy*>(view->getPlayer("bob")->playerView.get());
    ASSERT_NE(seat, nullptr);
    ASSERT_NE(seat->avatar, nullptr);
    const engine::Vec2 at = seat->avatar->getPosition();
    const engine::Size size = seat->avatar->getContentSize();
    for (bool right : {true, false}) {
        seat->setDealer(true, right);
        EXPECT_FLOAT_EQ(seat->spDealer->getPositionY(), at.y + size.height / 2.f);
        EXPECT_FLOAT_EQ(seat->spDealer->getPositionX(), at.x + (right ? 1.f : -1.f) * size.width / 2.f);
    }
}

// Added cards go in at the place of the group's last card in the seat's list.
TEST_F(RummyTest, AddedCardsTakeThePlaceOfTheGroupsLastCard) {
    sit({"me", "bob"});
    deal(kHand);
    tap(inHand(60));
    view->onClickAddGroup(0);
    const auto& list = view->myPlayer->listCard;
    const auto at = [&](int code) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->encodeCard() == code) return i;
        return list.size();
    };
    EXPECT_EQ(at(60) + 1, at(3));
    EXPECT_EQ(view->listGroup.front().back(), inHand(60));
}

// A long name on the score board is fitted to its column.
TEST_F(RummyTest, ScoreBoardNamesFitTheirColumn) {
    const std::string longName = "abcdefghijklmnopqrstuvwxyz";
    sit({"me", longName});
    deal(kHand);
    const std::string rows = R"([{"N":")" + longName + R"(","AG":12000,"diem":0,"M":2000},{"N":"me","AG":8000,"diem":40,"M":-2000}])";
    send(R"({"evt":"finish","data":")" + escaped(rows) + R"("})");
    driver().advance(5.f);
    const std::vector<engine::Node*> names = named("rummy.scoreName");
    ASSERT_EQ(names.size(), 2u);
    const float rowW = named("rummy.scoreRow").front()->getContentSize().width;
    engine::Label* fitted = engine::Label::createWithTTF(longName, "fonts/Zawgyi_One.ttf", 30);
    StringUtil::cutLabel(fitted, 0.15f * rowW);
    std::vector<std::string> shownNames;
    for (engine::Node* n : names) shownNames.push_back(dynamic_cast<engine::Label*>(n)->getString());
    EXPECT_NE(std::find(shownNames.begin(), shownNames.end(), fitted->getString()), shownNames.end())
        << fitted->getString();
}

// The rule popup: its plate, title, panels, OK button and lines, and a
// backdrop that swallows taps.
TEST_F(RummyTest, TheRulePopupIsBuiltAsItsSheetSays) {
    env.core().assets().write("img/game/rummy/rule_rummy.png", assettest::makePng(1000, 2000));
    widgettest::loadTexts(env, R"("txt_rule":"Rules","rule_ingame":"Other")");
    view->showRule();
    driver().advance(0.5f);
    auto* popup = dynamic_cast<engine::Scale9Sprite*>(view->ruleView.get());
    ASSERT_NE(popup, nullptr);
    const engine::Size w = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(popup->getResourceName(), "img/popups/base/bkg_popup.png");
    EXPECT_NEAR(popup->getContentSize().width, 0.92f * w.width, 0.5f);
    EXPECT_NEAR(popup->getContentSize().height, 0.8f * w.height, 0.5f);
    EXPECT_EQ(popup->getPosition(), engine::Vec2(w.width / 2.f, w.height / 2.f));
    ASSERT_EQ(named("rummy.ruleTitle").size(), 1u);
    EXPECT_EQ(dynamic_cast<engine::Label*>(named("rummy.ruleTitle").front())->getString(), "Rules");
    EXPECT_EQ(named("rummy.rulePanel").size(), 1u);
    EXPECT_EQ(named("rummy.ruleInner").size(), 1u);
    const std::vector<engine::Node*> lines = named("rummy.ruleLine");
    ASSERT_EQ(lines.size(), 23u);
    engine::Node* picture = named("rummy.rulePicture").front();
    const float ph = picture->getContentSize().height;
    std::vector<float> ys;
    for (engine::Node* n : picture->getChildren())
        if (n->getName() == "rummy.ruleLine") ys.push_back(n->getPositionY() / ph);
    ASSERT_EQ(ys.size(), 23u);
    EXPECT_NEAR(ys[2], 0.895f, 1e-4f);
    EXPECT_NEAR(ys[9], 0.605f, 1e-4f);
    EXPECT_NEAR(ys[21], 0.045f, 1e-4f);
    EXPECT_LT(ys[22], ys[21]);
    // The backdrop takes a tap and closes nothing; OK closes.
    driver().tap(engine::Vec2(5.f, 5.f));
    driver().advance(0.5f);
    EXPECT_TRUE(popup->isVisible());
    ASSERT_EQ(named("rummy.ruleOk").size(), 1u);
    driver().tap(named("rummy.ruleOk").front());
    driver().advance(0.5f);
    EXPECT_FALSE(popup->isVisible());
}

// The table check counts the hand from the messages on its own: a repeated
// discard leaves its count where the one discard put it, so a screen that
// took a second card off shows.
TEST_F(RummyTest, TheTableCheckCountsTheHandFromTheMessagesAlone) {
    sit({"me", "bob"});
    deal(kHand);
    send(R"({"evt":"bc","N":"me","C":5})");
    driver().advance(0.5f);
    const std::string discard = R"({"evt":"dc","N":"me","C":[1],"NN":"bob"})";
    send(discard);
    send(discard);
    driver().advance(1.5f);
    EXPECT_EQ(handCount.size(), 13);
    view->myPlayer->listCard.pop_back();
    tableinvariants::CheckContext context;
    context.gameId = RummyGameView::kGameId;
    context.localHandSize = handCount.size();
    const std::vector<std::string> broken = checkTableInvariants(view, context);
    EXPECT_NE(std::find(broken.begin(), broken.end(),
                        "rummy: the hand holds 12 cards, the server's messages give it 13"),
              broken.end());
}

// A draw that lands while the deal waits to show its cards counts on top of
// the hand dealt: a full hand takes none, a hand of 13 keeps the drawn code.
TEST_F(RummyTest, ADrawBeforeTheDealShowsCountsOnTheDealtHand) {
    struct Case {
        const char* codes;
        size_t held;
    };
    for (const Case& c : {Case{kHand, 14u}, Case{"1,2,3,14,15,16,27,28,29,40,41,42,60,61", 14u}}) {
        SCOPED_TRACE(c.codes);
        sit({"me", "bob"});
        send(std::string(R"({"evt":"lc","arr":[)") + c.codes + R"(],"Dealer":"bob","nextTurn":"me"})");
        driver().advance(0.5f);
        send(R"({"evt":"bc","N":"me","C":5})");
        driver().advance(5.f);
        checkTable();
        EXPECT_EQ(view->myPlayer->listCard.size(), c.held);
        EXPECT_EQ(view->handSaid.size(), c.held) << "the hand's codes lost the draw";
        send(R"({"evt":"finish","data":"[]"})");
        driver().advance(10.f);
    }
}

// A seat taken while the round runs is not in it: the winner step asks
// nothing of it, whether it saw the deal (with no cards) or not.
TEST_F(RummyTest, ASeatTakenMidRoundDeclaresNothing) {
    for (const char* deal : {"", R"({"evt":"lc","arr":[],"Dealer":"bob","nextTurn":"bob"})"}) {
        SCOPED_TRACE(deal);
        sit({"me", "bob", "cat"});
        if (*deal != '\0') send(deal);
        send(R"({"evt":"NN","data":"bob"})");
        send(R"({"evt":"winner","data":"bob","time":0})");
        EXPECT_FALSE(shown(view->btnDeclare));
        driver().advance(16.f);
        EXPECT_TRUE(sent("declare").empty()) << "a declaration went out for a seat dealt nothing";
        send(R"({"evt":"finish","data":"[]"})");
        driver().advance(10.f);
    }
}

// The "declare or withdraw" dialog belongs to its round: the result or a
// rebuild closes it, and nothing it would answer goes out afterwards.
TEST_F(RummyTest, TheDeclareDialogEndsWithItsRound) {
    for (const std::string& end : {std::string(R"({"evt":"finish","data":"[]"})"),
                                   seatsSnapshot("ctable", {"me", "bob"})}) {
        SCOPED_TRACE(end);
        sit({"me", "bob"});
        deal(kHand);
        send(R"({"evt":"cfd","user":"me"})");
        ASSERT_EQ(dialogs().size(), 1u);
        const size_t before = sent("cfd").size() + sent("nd").size();
        send(end);
        EXPECT_TRUE(dialogs().empty()) << "the dialog outlived its round";
        driver().advance(10.f);
        EXPECT_EQ(sent("cfd").size() + sent("nd").size(), before) << "a stale answer went out";
    }
}

// Finish, too, sends one request until the server answers with "nd".
TEST_F(RummyTest, FinishSendsOnceADoubleTap) {
    sit({"me", "bob"});
    deal(kHand);
    send(R"({"evt":"bc","N":"me","C":7})");
    driver().advance(0.5f);
    tap(inHand(7));
    ASSERT_TRUE(shown(view->btnFinish));
    driver().tap(view->btnFinish);
    driver().tap(view->btnFinish);
    EXPECT_EQ(sent("nd").size(), 1u);
    send(R"({"evt":"nd","data":"me"})");
    EXPECT_TRUE(shown(view->btnDeclare));
}

// A turn that comes after its round ended (its result, or the countdown to
// the next) is late: no draw controls, and its draw adds nothing.
TEST_F(RummyTest, ALateTurnAfterTheRoundChangesNothing) {
    const std::string rows = R"([{"N":"bob","AG":12000,"diem":0,"M":2000},{"N":"me","AG":8000,"diem":40,"M":-2000}])";
    for (const std::string& end : {R"({"evt":"finish","data":")" + escaped(rows) + R"("})",
                                   std::string(R"({"evt":"timeToStart","data":"5"})")}) {
        SCOPED_TRACE(end);
        sit({"me", "bob"});
        deal(kHand, "bob");
        send(end);
        driver().advance(1.f);
        send(R"({"evt":"NN","data":"me"})");
        EXPECT_FALSE(shown(view->btnNewCard) || shown(view->btnDrop)) << "the late turn showed its controls";
        send(R"({"evt":"bc","N":"me","C":5})");
        EXPECT_EQ(inHand(5), nullptr);
        driver().advance(10.f);
    }
}
