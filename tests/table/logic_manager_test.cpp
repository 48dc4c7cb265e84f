// The hand and meld calls on table cards read each card's face by the
// current game and answer as the plain rules do.

#include <gtest/gtest.h>

#include "core/GamePlayManager.h"
#include "engine/base/Ref.h"
#include "games/rummy/Card_India.h"
#include "table/Card.h"
#include "table/LogicManager.h"

namespace {

class LogicManagerTest : public ::testing::Test {
protected:
    void SetUp() override { saved = GamePlayManager::getInstance()->curGameId; }
    void TearDown() override {
        GamePlayManager::getInstance()->curGameId = saved;
        for (engine::Ref* r : held) r->release();
    }
    template <typename C>
    C* hold(C* c) {
        c->retain();
        held.push_back(c);
        return c;
    }
    std::vector<Card*> cards(std::initializer_list<int> codes) {
        std::vector<Card*> v;
        for (int code : codes) v.push_back(hold(Card::createWithCode(code)));
        return v;
    }
    std::vector<Card_India*> rummy(std::initializer_list<int> codes) {
        std::vector<Card_India*> v;
        for (int code : codes) v.push_back(hold(Card_India::createWithCode(code)));
        return v;
    }
    std::vector<int> codes(const std::vector<Card_India*>& v) {
        std::vector<int> out;
        for (const Card_India* c : v) out.push_back(c->encodeCard());
        return out;
    }

    int saved = 0;
    std::vector<engine::Ref*> held;
};

}  // namespace

TEST_F(LogicManagerTest, FacesFollowTheCurrentGame) {
    // Codes 13, 1, 2: A-2-3 of suit 1 where the ace is 14 (Binh), but K-A-2
    // where the ace is 1 (Pokdeng).
    const auto hand = cards({13, 1, 2});
    GamePlayManager::getInstance()->curGameId = 8044;
    EXPECT_TRUE(LogicManager::checkSanh(hand, 3));
    EXPECT_TRUE(LogicManager::checkThungPhaSanh(hand, 3));
    GamePlayManager::getInstance()->curGameId = 8802;
    EXPECT_FALSE(LogicManager::checkSanh(hand, 3));
}

TEST_F(LogicManagerTest, HandCallsAnswerAsTheRules) {
    GamePlayManager::getInstance()->curGameId = 8044;
    // 9 9 9 4 4 over suits: codes 8, 21, 34 (nines), 3, 16 (fours).
    auto fullHouse = cards({8, 3, 21, 16, 34});
    const std::vector<Card*> before = fullHouse;
    EXPECT_TRUE(LogicManager::checkCulu(fullHouse));
    EXPECT_TRUE(LogicManager::checkThu(fullHouse));
    EXPECT_FALSE(LogicManager::checkTuQuy(fullHouse));
    EXPECT_EQ(fullHouse, before);  // the caller's order stays

    LogicManager::sortVector(fullHouse, true);
    std::vector<int> sorted;
    for (Card* c : fullHouse) sorted.push_back(c->encodeCard());
    EXPECT_EQ(sorted, (std::vector<int>{3, 16, 21, 8, 34}));

    // A null entry is a card without a face.
    std::vector<Card*> withNull = cards({8, 21});
    withNull.push_back(nullptr);
    EXPECT_TRUE(LogicManager::checkDoi(withNull));
    EXPECT_FALSE(LogicManager::checkXam(withNull));

    GamePlayManager::getInstance()->curGameId = 8810;
    // Four aces (codes 13, 26, 39, 52) and a 7.
    EXPECT_TRUE(LogicManager::checkKing(cards({13, 26, 39, 52, 6})));
    EXPECT_TRUE(LogicManager::checkBoogyi(cards({3, 2, 2}), cards({12, 6})));  // 4 3 3 | K 7
}

TEST_F(LogicManagerTest, RummyCallsReadTheFlags) {
    // 5 and 7 of suit 1 (codes 4, 6) with a printed joker.
    auto group = rummy({6, 60, 4});
    EXPECT_EQ(LogicManager::getTypeCardRummy(group), 3);
    LogicManager::sortImpure(group, false);
    EXPECT_EQ(codes(group), (std::vector<int>{4, 60, 6}));

    // A wild card stands in once flagged.
    auto wild = rummy({4, 6, 30});
    EXPECT_EQ(LogicManager::getTypeCardRummy(wild), 0);
    wild[2]->setJoker(true);
    EXPECT_EQ(LogicManager::getTypeCardRummy(wild), 3);

    // Two cards from the discard pile break any meld.
    auto run = rummy({4, 5, 6});
    EXPECT_EQ(LogicManager::getTypeCardRummy(run), 1);
    run[0]->setIsEat(true);
    run[1]->setIsEat(true);
    EXPECT_EQ(LogicManager::getTypeCardRummy(run), 0);
    EXPECT_TRUE(LogicManager::checkDoubleEat(run));

    bool valid = false;
    const std::vector<std::vector<Card_India*>> hand = {rummy({4, 5, 6}), rummy({1, 14, 27}), rummy({12, 11})};
    EXPECT_EQ(LogicManager::checkListGetScore(hand, valid, 1), 20);  // K and Q loose; the set is free
    EXPECT_TRUE(valid);
}
