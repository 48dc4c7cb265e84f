#pragma once
// The Vevi Plus table screen (game 1004): up to nine players, each against
// the house dealer "SystemDealer". Every seated player bets, looks at two
// cards through the squeeze, may draw a third and is compared with the dealer.
//
// Two halves: the screen, the bet bar, the countdowns, the rule panel and the
// chip payments (first block); the round, the squeeze and the results (second
// block). Per-seat lists hold nine entries indexed by seat slot (slotOf); node
// members are tree pointers. Main thread only.

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/TreePtr.h"
#include "games/vevi2/PlayerVevi.h"
#include "platform/StringUtil.h"
#include "table/Card.h"
#include "table/CardSqueeze.h"
#include "table/GameView.h"
#include "table/HouseDealerRound.h"
#include "table/Player.h"

class BoxBetMoney;
class ChatHistory;

namespace engine {
class Label;
class Node;
class Scale9Sprite;
class SkeletonAnimation;
class Sprite;
class Touch;
class Event;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

class VeviPlusGameView : public GameView {
public:
    static VeviPlusGameView* create();

    static constexpr int kSlots = 9;
    static constexpr const char* kDealerName = "SystemDealer";

    // ---- screen, bet bar, countdowns, rule panel, chips (W1) ----

    // Building (create runs initView once).
    void initView();
    void initTableView();
    void initNodeBtn();
    void initAnimation();
    void setGameConfig(int64_t stake, int32_t tableId, int32_t turnTime) override;

    // The bet bar: five levels from the stake up and Max Bet.
    void createListBetBtn();
    void updateListBetBtn();
    // Hides the bet bar's backdrop and shows the chat again.
    void resetBkgBet(bool resetAmount);

    // Countdowns: 1 to the round, 2 bets, 3 the dealer, 4 the players' draws.
    void setTimeStart(int kind, int seconds);
    void setTurnDealer(int seconds);

    // The rule panel, built on first use.
    void showRule() override;
    void hideRule();

    // Chips from a losing seat to the dealer, and from the dealer to a winner.
    void payMoreChipForDealer(std::string name, long long amount);
    void payMoreChipForPlayer(std::string name, long long amount);

    // Shared helpers of both halves.
    // The seat's slot on the table, or -1 (logged) when it is not 0..8.
    int slotOf(Player* seat) const;
    // A newcomer takes the place of a seat that left this round.
    void clearSeatPlace(Player* newcomer) override;
    // The avatar, card and bet-box points of a slot; (0, 0) for a bad slot.
    engine::Vec2 avatarPos(int slot) const;
    engine::Vec2 cardPos(int slot) const;
    engine::Vec2 betPos(int slot) const;
    // The downloaded text of key, and the same through the checked formatter.
    std::string text(const char* key) const;
    std::string fmt(const char* key, std::initializer_list<StringUtil::FormatArg> args) const;
    // The join line in the table chat (once per screen).
    void writeJoinLine();

    // Layers and fixed widgets.
    engine::TreePtr<engine::SkeletonAnimation> dealerAnimation;
    engine::TreePtr<engine::SkeletonAnimation> startAnimation;
    engine::TreePtr<engine::SkeletonAnimation> dealerReadyCard;
    std::vector<engine::TreePtr<engine::ui::Button>> listBetButton;
    engine::TreePtr<engine::Node> nodeCard;
    engine::TreePtr<engine::Node> nodeChip;
    engine::TreePtr<engine::Node> nodeTime;
    engine::TreePtr<engine::Node> nodeResult;
    engine::TreePtr<engine::Node> nodeRule;
    engine::TreePtr<engine::ui::Button> btnTip;
    engine::TreePtr<engine::Scale9Sprite> bkgBet;
    engine::TreePtr<ChatHistory> chatHistory;

    // Per-seat widgets (kSlots each).
    std::vector<engine::TreePtr<BoxBetMoney>> listBoxBet;
    std::vector<engine::TreePtr<engine::Scale9Sprite>> listBgResult;
    std::vector<engine::TreePtr<engine::Scale9Sprite>> listBonus;
    std::vector<engine::TreePtr<engine::Scale9Sprite>> listVevi;
    std::vector<engine::TreePtr<engine::SkeletonAnimation>> listReadyBet;
    std::vector<engine::TreePtr<engine::SkeletonAnimation>> listReadyCard;
    std::vector<int64_t> listBetLevel;

    bool isShowReadyBet = false;
    bool isShowTextJoin = false;
    int32_t timeCountDown = 0;
    int32_t waitTime = 25;
    float scaleCardOther = 0.35f;
    float scaleCardShow = 0.55f;
    float scaleCardMe = 0.75f;

    // Action tags of the first half's delayed steps.
    static constexpr int kCountdownTag = 0x56500001;
    static constexpr int kStartBannerTag = 0x56500002;
    static constexpr int kRuleEffectTag = 0x56500003;
    // Steps of the result: kPayTag + the winner's place in the seat list.
    static constexpr int kClearTag = 0x56500011;
    static constexpr int kHouseMoneyTag = 0x56500012;
    static constexpr int kResultSoundTag = 0x56500013;
    static constexpr int kPayTag = 0x56500100;
    // The numbers of this table's house-dealer round.
    static const HouseDealerGame& houseGame();

    // ---- round, squeeze, results (W2) ----

    // The bet phase, the deal, the draws and the pok reveal.
    void beforeStartGame(const rapidjson::Value& document);
    void datCuoc(std::string name, long long amount);
    void startGame(const rapidjson::Value& arr, int rate, int score);
    void showCards(std::string name);
    void bocBai(std::string name, int rate, int cardCode, int score);
    void pokDeng(Player* seat, int score, int rate, std::vector<int> cards);
    void addPlayerVevi(std::string name, int score, int rate, const rapidjson::Value& cards);
    void setTurnReceiveCard();

    // The squeeze.
    void createNodeSelectCard(std::vector<int> cards, int score, int rate, std::string cardType, int seconds,
                              std::string mode);
    void hideNodeSelectCard(std::string cardType);
    // Closes a squeeze the last round left open (its result never came),
    // without that round's score under the local seat.
    void closeOldSqueeze();
    // A table snapshot: the round in flight (one whose result has not come)
    // ends, its squeeze closes and its drawn card opens no new one.
    void endRoundInFlight();
    void addCardForPlayer(Player* seat, int code, bool showLarge, int index, int count, int score, int rate,
                          std::string cardType, bool animate);
    void addCardForSlide(int code);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // The results and the end of the round.
    void onFinish(const rapidjson::Value& list);
    void onFinishSystem(const std::vector<int>& cards, long long amount, int score, int rate);
    void setValueResult(int slot, int score, int rate, int cardCount);
    // The 5.95 s clearing; runs at once (and once) when the next round starts first.
    void clearTable();
    // Empties the card layer with every list that points into it.
    void clearCards();

    std::vector<engine::RefPtr<Card>> listCardDealer;
    std::vector<int> listMyCard;
    int32_t myScore = 0;
    int32_t myRate = 0;
    std::vector<PlayerVevi> listPlayerVevi;
    // The squeeze: the table's one squeeze, its parts under the names the
    // screen gives them.
    CardSqueeze squeeze{25};
    std::vector<engine::RefPtr<Card>>& listCardSelect = squeeze.listCardSelect;
    engine::TreePtr<Card>& cardTop = squeeze.cardTop;
    engine::TreePtr<engine::SkeletonAnimation>& handAnimation = squeeze.handAnimation;
    engine::TreePtr<engine::Node>& nodeSelectCard = squeeze.nodeSelectCard;
    engine::TreePtr<engine::Scale9Sprite>& bgTimeSelect = squeeze.bgTimeSelect;
    engine::TreePtr<engine::ui::Button>& btnDraw = squeeze.btnDraw;
    engine::TreePtr<engine::ui::Button>& btnNotDraw = squeeze.btnNotDraw;
    engine::TreePtr<engine::ui::Button>& btnFinish = squeeze.btnFinish;
    bool& isSlideCard = squeeze.isSlideCard;
    bool& isOpenCard = squeeze.isOpenCard;
    bool isShowTimeTakeCard = false;
    int32_t& timeSelectCard = squeeze.timeSelectCard;
    engine::Vec2& posTouchBegan = squeeze.posTouchBegan;
    bool clearPending = false;
    // This round has had its result; a repeated "finish" is ignored.
    RoundFlag isFinishSeen{roundSteps};

protected:
    VeviPlusGameView() = default;
    ~VeviPlusGameView() override;
};
