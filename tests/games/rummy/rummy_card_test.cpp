// The Rummy card: the printed jokers, the back for codes outside the deck,
// the marks and their badges, the flip, and the meld calls read on it.

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "WidgetTestSupport.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/testing/Driver.h"
#include "games/rummy/Card_India.h"
#include "games/rummy/rules/RummyHand.h"
#include "table/LogicManager.h"

using widgettest::session;

namespace {

// An integer never picks a card factory by a silent conversion.
template <typename T, typename = void>
struct CreatesFromInt : std::false_type {};
template <typename T>
struct CreatesFromInt<T, std::void_t<decltype(T::create(1))>> : std::true_type {};
static_assert(!CreatesFromInt<Card_India>::value, "Card_India::create(int) must not compile");
static_assert(!CreatesFromInt<Card>::value, "Card::create(int) must not compile");

class RummyCardTest : public ::testing::Test {
protected:
    void SetUp() override {
        widgettest::registerCardFrames(env);
        session()->curGameId = 8819;
    }
    Card_India* card(int code) {
        Card_India* c = Card_India::createWithCode(code);
        widgettest::scene()->addChild(c);
        return c;
    }
    std::vector<Card_India*> cards(std::initializer_list<int> codes) {
        std::vector<Card_India*> v;
        for (int code : codes) v.push_back(card(code));
        return v;
    }
    DispatchEnv env;
};

}  // namespace

TEST_F(RummyCardTest, PrintedJokersAndCodesOutsideTheDeck) {
    Card_India* black = card(60);
    EXPECT_TRUE(black->isJoker());
    EXPECT_EQ(black->suit, 60);
    EXPECT_EQ(black->encodeCard(), 60);
    EXPECT_EQ(black->getResourceName(), "card_joker_text.png");
    EXPECT_FALSE(black->isShowingBack());
    EXPECT_EQ(black->rankSprite->getColor(), engine::Color3B::BLACK);
    EXPECT_EQ(black->bigSuitSprite->getColor(), engine::Color3B(128, 128, 128));
    Card_India* red = card(61);
    EXPECT_EQ(red->rankSprite->getColor(), engine::Color3B(237, 28, 36));
    // A printed joker never shows the small badge, even when flagged.
    red->setJoker(true);
    EXPECT_TRUE(red->spJoker == nullptr || !red->spJoker->isVisible());
    EXPECT_TRUE(red->isJoker());

    for (int code : {0, 53, 59, 62, 99, -1}) {
        Card_India* c = card(code);
        EXPECT_TRUE(c->isShowingBack()) << code;
        EXPECT_FALSE(c->isJoker()) << code;
    }
    Card_India* seven = card(6);
    EXPECT_EQ(seven->encodeCard(), 6);
    EXPECT_FALSE(seven->isShowingBack());
}

TEST_F(RummyCardTest, ScaleFormAndCodeFormStayApart) {
    Card_India* scaled = Card_India::create(1.0f);
    widgettest::scene()->addChild(scaled);
    EXPECT_TRUE(scaled->isShowingBack());
    EXPECT_FLOAT_EQ(scaled->baseScale, 1.0f);
    EXPECT_FALSE(scaled->getIsEat());
    EXPECT_FALSE(scaled->getIsLockCard());
    EXPECT_FALSE(scaled->getIsFire());
    EXPECT_EQ(card(1)->encodeCard(), 1);
}

TEST_F(RummyCardTest, BadgesFollowTheirFlags) {
    Card_India* c = card(5);
    c->setIsEat(false);
    c->setIsLockCard(false);
    c->setJoker(false);
    EXPECT_EQ(c->spEat, nullptr);  // a false flag makes no badge
    EXPECT_EQ(c->spLock, nullptr);
    EXPECT_EQ(c->spJoker, nullptr);
    c->setIsEat(true);
    ASSERT_NE(c->spEat, nullptr);
    engine::Scale9Sprite* first = c->spEat;
    EXPECT_TRUE(first->isVisible());
    c->setIsEat(false);
    EXPECT_FALSE(first->isVisible());
    c->setIsEat(true);
    EXPECT_EQ(c->spEat, first);
    EXPECT_TRUE(first->isVisible());
    c->setIsLockCard(true);
    ASSERT_NE(c->spLock, nullptr);
    c->setJoker(true);
    ASSERT_NE(c->spJoker, nullptr);
    EXPECT_TRUE(c->spJoker->isVisible());
    // A back hides the wild badge.
    c->setTextureWithCode(0);
    EXPECT_FALSE(c->spJoker->isVisible());
    EXPECT_FALSE(c->isJoker());
}

TEST_F(RummyCardTest, FlipRunsItsCallbackAtTheEnd) {
    for (bool squeeze : {false, true}) {
        Card_India* c = card(0);
        c->setScale(0.8f, true);
        int calls = 0;
        c->setTextureWithCodeWithFlip(20, [&] { ++calls; }, squeeze);
        env.core().driver().advance(0.2f);
        EXPECT_FALSE(c->isShowingBack());
        EXPECT_EQ(calls, 0);
        env.core().driver().advance(squeeze ? 0.1f : 0.08f);
        EXPECT_EQ(calls, squeeze ? 0 : 1) << squeeze;
        env.core().driver().advance(0.15f);
        EXPECT_EQ(calls, 1) << squeeze;
        EXPECT_FLOAT_EQ(c->getScaleX(), 0.8f);
    }
}

TEST_F(RummyCardTest, MeldsOnRummyCards) {
    struct Case {
        const char* name;
        std::vector<int> codes;
        std::vector<int> wild;   // indices flagged as jokers
        std::vector<int> eaten;  // indices taken from the open pile
        int type;
    } cases[] = {
        {"pure run 5-6-7", {4, 5, 6}, {}, {}, 1},
        {"run with printed black joker", {4, 60, 6}, {}, {}, 3},
        {"run with printed red joker", {4, 61, 6}, {}, {}, 3},
        {"set of sevens", {6, 19, 32}, {}, {}, 2},
        {"set with printed joker", {6, 19, 61}, {}, {}, 2},
        {"flagged wild card completes a run", {4, 6, 30}, {2}, {}, 3},
        {"unflagged stranger breaks it", {4, 6, 30}, {}, {}, 0},
        {"one eaten card keeps a run", {4, 5, 6}, {}, {0}, 1},
        {"two eaten cards break a run", {4, 5, 6}, {}, {0, 1}, 0},
        {"two eaten cards break a set", {6, 19, 32}, {}, {1, 2}, 0},
        {"a back is no card", {4, 5, 99}, {}, {}, 0},
    };
    for (const auto& c : cases) {
        std::vector<Card_India*> group;
        for (int code : c.codes) group.push_back(card(code));
        for (int i : c.wild) group[static_cast<size_t>(i)]->setJoker(true);
        for (int i : c.eaten) group[static_cast<size_t>(i)]->setIsEat(true);
        EXPECT_EQ(LogicManager::getTypeCardRummy(group), c.type) << c.name;
    }
}

TEST_F(RummyCardTest, HandScoreNeedsTheSequencesOfTheSeatedCount) {
    // A pure run, an impure run with a printed joker, a set and three loose
    // high cards (K, Q, J of three suits: 10 each).
    const std::vector<std::vector<Card_India*>> hand = {cards({1, 2, 3}), cards({17, 60, 19}), cards({9, 22, 35}),
                                                        cards({12, 24, 36})};
    bool valid = false;
    // Two seated: three sequences needed, two held: the set counts too.
    const int short2 = LogicManager::checkListGetScore(hand, valid, RummyHand::minSequences(2));
    EXPECT_FALSE(valid);
    // Three seated: two sequences suffice; the set is free.
    const int enough = LogicManager::checkListGetScore(hand, valid, RummyHand::minSequences(3));
    EXPECT_TRUE(valid);
    EXPECT_EQ(enough, 30);
    EXPECT_EQ(short2, 80);  // every group counts, capped
}
