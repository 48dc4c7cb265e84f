// The Vevi2 table screen as built: its widgets, the language of its
// animations, the decision buttons, the bet row and the bet slider, and the
// Vevi2 seat view.
#include "Vevi2TestFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Slider.h"
#include "games/vevi2/Player_Vevi2.h"
#include "games/vevi2/PlayerVevi.h"
#include "table/BoxBetMoney.h"
#include "table/ChatHistory.h"
#include "ui/Avatar.h"

namespace {

// In these tests "ann" is the local player and "bob" the usual banker. The seven names match the
// seven entries the per-seat widget lists hold, so slot indexes 0 to 6 are all in use.
const std::vector<std::string> kRing = {"ann", "bob", "cat", "dan", "eve", "fay", "gus"};

TEST_F(Vevi2Fixture, OpensWithItsWidgetsBuiltAndHidden) {
    ASSERT_NE(openVevi2(), nullptr);
    seatRing(kRing);
    EXPECT_EQ(view->players.size(), 7u);
    ASSERT_EQ(view->listBoxBet.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(view->listBoxBet[i], nullptr);
        EXPECT_FALSE(view->listBoxBet[i]->isVisible());
        // A braced list in a range-for needs one element type, so the sprite-like lists are walked
        // here and the animation lists in a loop of their own. The null assertion comes first
        // because the next line dereferences the entry.
        for (auto* list : {&view->listBgResult, &view->listBonus, &view->listVevi, &view->listLose}) {
            ASSERT_NE((*list)[i], nullptr);
            EXPECT_FALSE((*list)[i]->isVisible());
        }
        for (auto* list : {&view->listAnimReadyBet, &view->listAnimReadyCard, &view->listAnimLight}) {
            ASSERT_NE((*list)[i], nullptr);
            EXPECT_FALSE((*list)[i]->isVisible());
        }
    }
    // The casts bring widgets of different classes to one pointer type, without which the braced
    // list would not compile.
    for (engine::Node* hidden : {static_cast<engine::Node*>(view->bgBet), static_cast<engine::Node*>(view->btnDraw),
                                 static_cast<engine::Node*>(view->btnNotDraw),
                                 static_cast<engine::Node*>(view->btnCompare),
                                 static_cast<engine::Node*>(view->bgBanker), static_cast<engine::Node*>(view->animBanker),
                                 static_cast<engine::Node*>(view->bgGameRemain),
                                 static_cast<engine::Node*>(view->animNotice)}) {
        ASSERT_NE(hidden, nullptr);
        EXPECT_FALSE(hidden->isVisible()) << hidden->getName();
    }
    ASSERT_NE(view->btnTip, nullptr);
    EXPECT_TRUE(view->btnTip->isVisible());
    // This animation is hidden by opacity and not by the visible flag, so a check of isVisible()
    // would say nothing about it.
    EXPECT_EQ(view->animStart->getOpacity(), 0);
    EXPECT_EQ(view->dealerAnim->getCurrentAnimationName(), "normal");
    // The three layers must keep this order: cards at 51, chips above them at 120, the countdown
    // above both at 299. The rule panel opens higher still, at 400.
    EXPECT_EQ(view->nodeCard->getLocalZOrder(), 51);
    EXPECT_EQ(view->nodeChip->getLocalZOrder(), 120);
    EXPECT_EQ(view->nodeCountdown->getLocalZOrder(), 299);
    EXPECT_NE(view->chatHistory, nullptr);
    // Seated players get the Vevi2 seat view.
    EXPECT_NE(dynamic_cast<Player_Vevi2*>(seatOf("bob")->playerView.get()), nullptr);
    // The advance choices stand where the draw and stand buttons come.
    for (const auto& [advance, button] : {std::make_pair(view->btnAdvanceDraw.get(), view->btnDraw.get()),
                                          std::make_pair(view->btnAdvanceStand.get(), view->btnNotDraw.get())}) {
        ASSERT_NE(advance, nullptr);
        EXPECT_FALSE(advance->isVisible());
        EXPECT_EQ(advance->getPosition(), button->getPosition());
    }
}

TEST_F(Vevi2Fixture, StakeGivesTheBetAmountsAndTheRow) {
    openVevi2();
    seatRing(kRing, 500);
    // The five amounts are 1, 2, 5, 10 and 20 times the stake: 500 gives 500, 1000, 2500, 5000 and
    // 10000.
    EXPECT_EQ(view->listBetValue, (std::vector<int64_t>{500, 1000, 2500, 5000, 10000}));
    ASSERT_EQ(view->listBtnBet.size(), 6u);
    std::vector<int> tags;
    for (engine::ui::Button* b : view->listBtnBet) tags.push_back(b->getTag());
    // Tags 0 to 4 are the indexes of the five amounts. The sixth button, tagged 100, is the max
    // bet button; it stands last, which other tests rely on when they take back().
    EXPECT_EQ(tags, (std::vector<int>{0, 1, 2, 3, 4, 100}));
    // A second configuration rebuilds the row instead of adding to it.
    seatRing(kRing, 1000);
    EXPECT_EQ(view->listBtnBet.size(), 6u);
    // The list could be right while an old button still hangs in the node tree, so the tree itself
    // is searched for a second max bet button.
    EXPECT_EQ(driver().findAll([](engine::Node* n) { return n->getName() == "btnMaxBet"; }, view).size(), 1u);
}

TEST_F(Vevi2Fixture, LanguagePicksTheAnimationNames) {
    const std::pair<int, const char*> cases[] = {{0, "_eng"}, {1, "_myr"}};
    for (const auto& [language, suffix] : cases) {
        SCOPED_TRACE(language);
        // The language is stored before the screen is opened, so the new screen finds it in place.
        engine::KeyValueStore::getInstance()->setIntegerForKey("language_en", language);
        openVevi2();
        seatRing(kRing);
        EXPECT_EQ(view->isEnglish, language == 0);
        // The notice state picks the base name and the language only adds the suffix: state 1 with
        // language 0 gives "compare1round_eng", state 5 with language 1 gives "banker1games_myr".
        view->setStateNotice(1);
        EXPECT_EQ(view->animNotice->getCurrentAnimationName(), std::string("compare1round") + suffix);
        view->setStateNotice(5);
        EXPECT_EQ(view->animNotice->getCurrentAnimationName(), std::string("banker1games") + suffix);
        view->setTimeStart(1, 1);
        // Just past the single second of the countdown: the countdown node is empty again and the
        // start animation has only begun to fade. A further 2.1 s takes its opacity down to 0.
        driver().advance(1.05f);
        EXPECT_EQ(view->animStart->getCurrentAnimationName(), std::string("start") + suffix);
        EXPECT_GT(view->animStart->getOpacity(), 200) << "the fade starts at full opacity";
        EXPECT_EQ(view->nodeCountdown->getChildrenCount(), 0u);
        driver().advance(2.1f);
        EXPECT_EQ(view->animStart->getOpacity(), 0);
        // The screen is taken away so that the next language gets a newly opened one.
        view->removeFromParent();
    }
}

TEST_F(Vevi2Fixture, DecisionButtonsSendTheBankersOptionOrThePlayersAnswer) {
    openVevi2();
    seatRing(kRing);
    // Each row holds the banker, the button (0 draw, 1 stand, 2 compare), and the event, key and
    // value expected. The local player as banker sends "cdco" with 2, 3 or 1; anyone else sends
    // "ac" with 1 or 0. The last row shows that an empty banker name counts as not being the
    // banker.
    const std::tuple<const char*, int, const char*, const char*, const char*> rows[] = {
        {"ann", 0, "cdco", "opt", "2"}, {"bob", 0, "ac", "A", "1"}, {"ann", 1, "cdco", "opt", "3"},
        {"bob", 1, "ac", "A", "0"},     {"ann", 2, "cdco", "opt", "1"}, {"", 0, "ac", "A", "1"},
    };
    for (const auto& [banker, which, evt, key, value] : rows) {
        SCOPED_TRACE(std::string(banker) + " " + std::to_string(which));
        view->bankerName = banker;
        engine::ui::Button* button = which == 0 ? view->btnDraw.get() : which == 1 ? view->btnNotDraw.get()
                                                                                  : view->btnCompare.get();
        // No round has been played here, so the buttons are shown by hand. Showing all three also
        // gives the check at the end something to prove: one tap must hide the whole group, not
        // just the tapped button.
        for (engine::ui::Button* b : {view->btnDraw.get(), view->btnNotDraw.get(), view->btnCompare.get()})
            b->setVisible(true);
        // Messages pile up over the rows and several rows share an event, so the count is compared
        // with the one before the tap. A rise of exactly one also rules out a double send.
        const size_t before = sentOf(evt).size();
        ASSERT_TRUE(driver().tap(button));
        driver().step();
        EXPECT_EQ(sentOf(evt).size(), before + 1);
        EXPECT_EQ(lastSent(evt, key), value);
        for (engine::ui::Button* b : {view->btnDraw.get(), view->btnNotDraw.get(), view->btnCompare.get()})
            EXPECT_FALSE(b->isVisible());
    }
}

// The bet phase opened for the local player (not the banker) with money M.
void openBets(Vevi2View* view, long long money, long long pot) {
    // The money is set before the calls below because the highest bet is worked out from it and
    // the pot: 80000 against a pot of 500000 gives a limit of 80000.
    GamePlayManager::getInstance()->user->ag = money;
    view->setInfoBanher("bob", pot, 3, 400000, true);
    // Starting the bet phase only begins the wait for the panel. Callers must still advance the
    // clock by more than a second before the panel can be used.
    view->beforeStartGame(Vevi2Fixture::doc(R"({"evt":"startdealer","timeAction":15000,"dealerName":"bob"})"));
}

TEST_F(Vevi2Fixture, BetPanelOpensASecondAfterBettingStartsWithTheAffordableButtons) {
    openVevi2();
    seatRing(kRing);
    openBets(view, 4999, 500000);
    // The two advances bracket the one-second delay: nothing shows at 0.9 s, the panel is there at
    // 1.1 s.
    driver().advance(0.9f);
    EXPECT_FALSE(view->bgBet->isVisible());
    driver().advance(0.2f);
    ASSERT_TRUE(view->bgBet->isVisible());
    EXPECT_FALSE(view->chatHistory->isVisible());
    std::vector<bool> shown;
    for (engine::ui::Button* b : view->listBtnBet) shown.push_back(b->isVisible());
    // With the default stake of 1000 the amounts are 1000, 2000, 5000, 10000 and 20000. Money of
    // 4999 covers the first two and misses the third by one; the max bet button stays because at
    // least the stake can be paid.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, false, true}));
    // Index 1 is twice the stake, so 2000 is sent. Betting also closes the panel and brings back
    // the chat history, which gives way while the panel is open.
    ASSERT_TRUE(driver().tap(view->listBtnBet[1].get()));
    driver().step();
    EXPECT_EQ(lastSent("bm", "M"), "2000");
    EXPECT_FALSE(view->bgBet->isVisible());
    EXPECT_TRUE(view->chatHistory->isVisible());
}

TEST_F(Vevi2Fixture, BankerGetsNoBetPanel) {
    openVevi2();
    seatRing(kRing);
    view->beforeStartGame(doc(R"({"evt":"startdealer","timeAction":15000,"dealerName":"ann"})"));
    driver().advance(1.2f);
    EXPECT_FALSE(view->bgBet->isVisible());
    // Made banker during the wait: the panel stays closed too.
    view->beforeStartGame(doc(R"({"evt":"startdealer","timeAction":15000,"dealerName":"bob"})"));
    // The name changes after the wait has begun with "bob" as dealer, so a banker check made only
    // at the start of the phase would let the panel open. It has to be made again when the delay
    // ends.
    view->bankerName = "ann";
    driver().advance(1.2f);
    EXPECT_FALSE(view->bgBet->isVisible());
}

TEST_F(Vevi2Fixture, TheBetButtonLiesOverMaxBetAndOpensTheSlider) {
    openVevi2();
    seatRing(kRing);
    openBets(view, 500000, 500000);
    driver().advance(1.1f);
    engine::ui::Button* maxBet = view->listBtnBet.back();
    ASSERT_TRUE(maxBet->isVisible());
    EXPECT_FALSE(view->nodeSlide->isVisible());
    // The tap goes to a point on the screen and not to a named widget, so whatever lies on top
    // there receives it. That is the button opening the slider; were the max bet button reached
    // instead, a "bm" message would go out.
    driver().tap(engine::testing::Driver::worldCenter(maxBet));
    driver().step();
    EXPECT_TRUE(view->nodeSlide->isVisible());
    EXPECT_TRUE(sentOf("bm").empty());
}

// What the bet row shows and holds: every node under the panel (not the
// panel, a bet phase shows and hides it) with its name, place, visibility,
// texts, slider position and button state.
std::string nodeState(engine::Node* node) {
    // The state is written as one string, so a single comparison covers a whole subtree. A visible
    // plain node named "x" at (1, 2) with no children reads "x+1.000000,2.000000[]".
    std::string out = node->getName() + (node->isVisible() ? "+" : "-") + std::to_string(node->getPosition().x) + "," +
                      std::to_string(node->getPosition().y);
    if (auto* label = dynamic_cast<engine::Label*>(node)) out += "'" + label->getString() + "'";
    if (auto* slider = dynamic_cast<engine::ui::Slider*>(node)) out += "%" + std::to_string(slider->getPercent());
    // Enabled and bright are recorded separately ("e" or "d", then "b" or "g"), because a button
    // can differ in one and not the other.
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node))
        out += std::string(widget->isEnabled() ? "e" : "d") + (widget->isBright() ? "b" : "g");
    out += "[";
    // Children are added in their stored order, so a reordered, missing or extra child changes the
    // string as well.
    for (engine::Node* child : node->getChildren()) out += nodeState(child) + ";";
    return out + "]";
}
std::string betRowState(engine::Node* panel) {
    std::string out;
    for (engine::Node* child : panel->getChildren()) out += nodeState(child) + ";";
    return out;
}

TEST_F(Vevi2Fixture, ASnapshotPutsTheBetRowBackAsNewForItsStake) {
    openVevi2();
    seatRing(kRing);
    // The reference is taken right after the first seating, before a bet phase has touched the
    // row.
    const std::string fresh = betRowState(view->bgBet.get());
    // The row in use: amounts shown and bound, the slider open and moved.
    openBets(view, 999, 500000);
    // Money of 999 is one short of the stake, so this phase also hides amounts and disables the
    // confirm button. That leaves more for the snapshot to put back than a plain open panel would.
    driver().advance(1.1f);
    view->showNodeSlide();
    view->sliderBet->setPercent(50);
    view->percentChangedEvent(view->sliderBet, 0);
    // Without this check the comparison after the snapshot would also pass if the steps above had
    // changed nothing.
    ASSERT_NE(betRowState(view->bgBet.get()), fresh);
    seatRing(kRing);
    EXPECT_EQ(betRowState(view->bgBet.get()), fresh);
    // Its amounts are bound to nothing until the next bet phase.
    view->bgBet->setVisible(true);
    view->listBtnBet[0]->setVisible(true);
    driver().tap(view->listBtnBet[0].get());
    driver().step();
    EXPECT_TRUE(sentOf("bm").empty());
    // Another stake gives the row of that stake.
    seatRing(kRing, 5000);
    // Going from one stake to the other and back again shows that each row depends on its stake
    // alone and keeps nothing of the row before it.
    const std::string other = betRowState(view->bgBet.get());
    EXPECT_NE(other, fresh);
    seatRing(kRing);
    EXPECT_EQ(betRowState(view->bgBet.get()), fresh);
    seatRing(kRing, 5000);
    EXPECT_EQ(betRowState(view->bgBet.get()), other);
}

// A press still down on the slider's Confirm when a snapshot of the same
// stake puts the row back is not a tap: lifting it sends no bet.
TEST_F(Vevi2Fixture, APressHeldAcrossASameStakeSnapshotSendsNoBet) {
    openVevi2();
    seatRing(kRing);
    openBets(view, 80000, 500000);
    driver().advance(1.1f);
    driver().tap(view->btnBetOpen.get());
    driver().step();
    ASSERT_TRUE(view->nodeSlide->isVisible());
    // The point is worked out before the snapshot, while the button still lies there, and the
    // finger is lifted at the same spot. Only the snapshot in between can then stop the press from
    // counting as a tap.
    const engine::Vec2 at = engine::testing::Driver::worldCenter(view->btnSlideConfirm.get());
    driver().touchDown(at);
    seatRing(kRing);
    driver().touchUp(at);
    driver().step();
    EXPECT_TRUE(sentOf("bm").empty());
}

TEST_F(Vevi2Fixture, SliderConfirmSendsTheInterpolatedAmountWithinTheBounds) {
    openVevi2();
    seatRing(kRing);
    openBets(view, 80000, 500000);
    driver().advance(1.1f);
    // The limit is the smaller of the player's money and the banker's pot, here 80000 against
    // 500000.
    EXPECT_EQ(view->maxBet, 80000);
    // The marks fall by quarters of the limit, from 80000 to 20000; the lowest is the stake of
    // 1000, since a quarter step further would be 0.
    EXPECT_EQ(view->listSlideValue, (std::vector<int64_t>{80000, 60000, 40000, 20000, 1000}));
    std::vector<std::string> labels;
    for (engine::Label* l : view->listSlideLabel) labels.push_back(l->getString());
    EXPECT_EQ(labels, (std::vector<std::string>{StringUtil::formatMoneyNumber(80000), StringUtil::formatMoneyNumber(60000),
                                                StringUtil::formatMoneyNumber(40000), StringUtil::formatMoneyNumber(20000),
                                                StringUtil::formatMoneyNumber(1000)}));
    driver().tap(view->btnBetOpen.get());
    driver().step();
    ASSERT_TRUE(view->nodeSlide->isVisible());
    // Amounts run evenly between neighbouring marks, 25 percent apart. At 10 percent that is 1000
    // + 10/25 * (20000 - 1000) = 8600. Near the ends the amount snaps to the bound: 1 percent
    // would give 1760 but yields 1000, and 99 percent yields 80000.
    const std::pair<int, int64_t> moves[] = {{10, 8600}, {1, 1000}, {99, 80000}};
    for (const auto& [percent, amount] : moves) {
        view->sliderBet->setPercent(percent);
        view->percentChangedEvent(view->sliderBet, 0);
        EXPECT_EQ(view->currentBet, amount) << percent;
        EXPECT_EQ(view->lbSlideValue->getString(), StringUtil::formatMoneyNumber(static_cast<double>(amount)));
    }
    // The handle is held short of the end: moved to 99, it rests at 98 although the amount is
    // already the full limit. The matching rest at the low end is 2, seen after the confirm below.
    EXPECT_EQ(view->sliderBet->getPercent(), 98);
    // The loop ended at the upper bound, so the slider is moved back first; otherwise the confirm
    // would send 80000.
    view->sliderBet->setPercent(10);
    view->percentChangedEvent(view->sliderBet, 0);
    ASSERT_TRUE(driver().tap(view->btnSlideConfirm.get()));
    driver().step();
    EXPECT_EQ(lastSent("bm", "M"), "8600");
    EXPECT_FALSE(view->bgBet->isVisible());
    EXPECT_FALSE(view->nodeSlide->isVisible());
    // A confirmed bet also resets the slider to the stake, so the next opening does not begin at
    // the old amount.
    EXPECT_EQ(view->currentBet, 1000);
    EXPECT_EQ(view->sliderBet->getPercent(), 2);
}

TEST_F(Vevi2Fixture, NoBetCanBeConfirmedWithMoneyBelowTheStake) {
    openVevi2();
    seatRing(kRing);
    openBets(view, 999, 500000);
    driver().advance(1.1f);
    for (engine::ui::Button* b : view->listBtnBet) EXPECT_FALSE(b->isVisible()) << b->getTag();
    EXPECT_FALSE(view->btnSlideConfirm->isEnabled());
    // The slider is opened and its confirm handler called directly, past the hidden and disabled
    // buttons. The handler itself has to refuse, not only the button in front of it.
    view->showNodeSlide();
    view->sliderBet->setPercent(50);
    view->percentChangedEvent(view->sliderBet, 0);
    view->onConfirmSlide();
    driver().tap(view->btnSlideConfirm.get());
    driver().step();
    EXPECT_TRUE(sentOf("bm").empty());
}

TEST_F(Vevi2Fixture, PotChangesRefreshTheSlider) {
    openVevi2();
    seatRing(kRing);
    // The money is above both pots used below, so the pot alone sets the limit.
    user()->ag = 1000000;
    view->setInfoBanher("bob", 4000, 3, 400000, true);
    EXPECT_EQ(view->maxBet, 4000);
    EXPECT_EQ(view->listSlideValue.front(), 4000);
    // A larger pot must raise the limit again, from 4000 to 300000, so the old limit may not act
    // as a ceiling for the new one.
    view->setInfoBanher("bob", 300000, 2, 400000, true);
    EXPECT_EQ(view->maxBet, 300000);
    EXPECT_EQ(view->bankerPot, 300000);
    EXPECT_EQ(view->potValue, 300000);
}

TEST_F(Vevi2Fixture, SeatViewLayoutIsAbsolute) {
    openVevi2();
    seatRing(kRing);
    Player* bob = seatOf("bob");
    auto* seatView = dynamic_cast<Player_Vevi2*>(bob->playerView.get());
    ASSERT_NE(seatView, nullptr);
    ASSERT_NE(seatView->avatar, nullptr);
    ASSERT_NE(seatView->infoBar, nullptr);
    bob->updatePlayerView();
    // The plate's place is noted after one update and compared after a second. Scales or offsets
    // applied relative to the current ones would add up, for example 0.8 * 0.8 = 0.64.
    const engine::Vec2 plate = seatView->infoBar->getPosition();
    bob->updatePlayerView();
    EXPECT_FLOAT_EQ(seatView->avatar->getScale(), 0.8f);
    EXPECT_FLOAT_EQ(seatView->infoBar->getScale(), 0.8f);
    EXPECT_EQ(seatView->infoBar->getPosition(), plate);
    // The plate lies 0.8 * 0.55 = 0.44 of the avatar's unscaled height below the avatar: 44 units
    // for a height of 100.
    EXPECT_FLOAT_EQ(plate.y, seatView->avatar->getPositionY() - seatView->avatar->getContentSize().height * 0.8f * 0.55f);
    EXPECT_FLOAT_EQ(seatView->avatarScale, 0.8f);
    // Calling initView() on a view that is already set up must hand back the same view.
    EXPECT_EQ(seatView->initView(), seatView);
}

TEST(PlayerVeviTest, RecordsAreIndependentCopies) {
    PlayerVevi empty;
    EXPECT_TRUE(empty.name.empty());
    EXPECT_EQ(empty.score, 0);
    EXPECT_EQ(empty.rate, 0);
    EXPECT_TRUE(empty.cards.empty());
    // The order of the initialisers is name, score, rate, cards.
    PlayerVevi a{"dan", 8, 2, {7, 27}};
    PlayerVevi b = a;
    b.cards.push_back(5);
    b.name = "eve";
    EXPECT_EQ(a.cards, (std::vector<int>{7, 27}));
    EXPECT_EQ(a.name, "dan");
    // After the move only c is read: it holds the two copied cards and the one added to b, three
    // in all. What b holds now is not relied on.
    PlayerVevi c = std::move(b);
    EXPECT_EQ(c.cards.size(), 3u);
    EXPECT_EQ(c.score, 8);
}

}  // namespace
