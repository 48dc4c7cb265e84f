// The Rummy table on a stepped engine, driven through its dispatcher: the
// deal and grouping, selection and dragging, draws, takes and discards,
// other players' turns, drops, declaring with the countdown, the result and
// score board, the reconnect snapshot and bad input.

#include "RummyFixture.h"
#include "core/ConfigLoader.h"
#include "engine/scene/Label.h"
#include "games/rummy/rules/RummyHand.h"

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
