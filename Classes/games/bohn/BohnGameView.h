#pragma once
// The Bohn table screen (game 8807): two or three cards a seat scored modulo
// 10, a pot every seat pays the stake into, and side bets between pairs of
// seats offered and accepted with per-seat buttons and shown as lines. The
// server deals, scores and settles; the screen shows it and sends choices.
// Main thread only.

#include <rapidjson/document.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/TreePtr.h"
#include "table/GameView.h"

class Card;
class Player;

namespace engine {
class Label;
class Node;
class Scale9Sprite;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// One resolved side bet of a finish.
struct bienBetResult {
    int64_t amount = 0;  // multiplier of the stake
    int64_t agWin = 0;
    std::string winner;
    std::string loser;
};

class BohnGameView : public GameView {
public:
    static BohnGameView* create();

    // --- in-game menu (base overrides) ---
    void onBackClick(engine::Ref* sender) override;
    void handleVtable(const rapidjson::Value& document) override;
    // A table snapshot (a join or a reconnect) starts from a table between
    // rounds: the round on show, with its bet buttons and panels, goes first.
    void handleStable(const rapidjson::Value& document) override;
    void showRule() override;
    // The base's leave, then a seat that left takes its offers and bet
    // buttons with it: sitting down again later in the round, it has offered nothing.
    void handleLtable(const std::string& name, const std::string& message, int32_t errorCode) override;

    // --- betting ---
    void handleStartBet(const std::string& time);
    void handleMakeBet(const std::string& makeBet, const std::string& recvBet, int64_t amount);
    void handleAcceptBet(const std::string& makeBet, const std::string& recvBet, int64_t amount);
    // A tap on seat's bet button of multiplier m.
    void onBetButton(const std::string& seatName, int multiplier);
    void checkConditionBet(Player* seat, int multiplier);
    void afterPressBet(Player* seat, int multiplier);
    void betAll(int multiplier);
    void onReceiveAll();
    void chipFly();
    engine::Vec2 randomPos(int chip);
    void drawLineBet(engine::Vec2 from, engine::Vec2 to, const std::string& animation, int tag, int z);

    // --- the round ---
    // arr: the local hand's codes; the other two are not used.
    void handleChiabai(const std::vector<int>& arr, int deckCount, const std::string& nextTurn);
    void handleHasVevi(const std::vector<int>& arr, const std::string& name);
    void handleCheckDrawThirdCard(const std::string& data);
    void handleShowThirdCard(const std::string& name, int code);
    void handleTimeToStart(const std::string& seconds);
    void handleStopCountDown();
    void reset();
    void hideAllButton();
    void removeLineBetUncomfirm();
    void hideBtnBetPrivate(Player* seat);
    void setPositionCardAfterChiaBai();
    void showScoreThisPlayerStopAction();
    // The score of cards as decimal text; "" when a card has no valid face.
    std::string tinhScore(const std::vector<Card*>& cards) const;
    bool checkXam(const std::vector<Card*>& cards) const;
    void onDrawCard(bool confirm);

    // --- the finish ---
    void handeOnFinish(const std::string& data, const std::string& winnerName, int64_t potWin,
                       const rapidjson::Value& betResolve);
    void getDataBetResult(const rapidjson::Value& betResolve);
    int tinhNumberWinBet(const rapidjson::Value& betResolve) const;
    void getDataMoneyFinish(const std::string& data);
    void showScoreFinish(const std::string& data);
    void showBetPrivate();
    void flyLabelMoneyChange(engine::Vec2 from, engine::Vec2 to, int64_t amount);
    // Adds delta to the seat's running bet amount and shows it.
    void showMoneyRun(Player* seat, int64_t delta, int flag);
    // Sets the seat's running bet amount to 0.
    void clearMoneyRun(Player* seat);
    void showWinPot(const std::string& winnerName, int64_t potWin);
    void showLabelMoneyChange(engine::Vec2 pos, int64_t amount, const std::string& text, const std::string& caption);
    void handleCongTienAm(const std::string& name, int64_t amount);

    // --- where seats sit ---
    // The seat's slot 0..6 on this table, or -1.
    int slotOf(Player* seat) const;
    engine::Vec2 seatPoint(Player* seat) const;
    engine::Vec2 betPoint(Player* seat) const;
    engine::Vec2 smallHandPoint(Player* seat) const;
    bool isLocal(const Player* seat) const;
    // The local player's name ("" while nobody is seated here).
    std::string localName() const;
    // A card's width on this table.
    static float cardWidth();

    // --- members ---
    int32_t timeCountDown = 0;
    int32_t canDrawCard = 1;
    int32_t maxPlayer = 7;
    int32_t numChipFly = 6;
    std::array<int32_t, 3> myCardCodes{};
    // Running bet amounts and offers, keyed by seat name so that a join or
    // leave in the middle of a round cannot move them to another seat.
    std::map<std::string, int64_t> moneyRun;
    std::map<std::string, int64_t> recvBetAmount;
    std::map<std::string, int64_t> makeBetAmount;
    engine::TreePtr<engine::ui::Button> btnReceiveAll;
    engine::TreePtr<engine::Label> lblReceiveAll;
    engine::TreePtr<engine::Node> nodeDrawCard;
    engine::TreePtr<engine::Node> nodeBetAll;
    engine::TreePtr<engine::Node> nodeLineBet;
    engine::TreePtr<engine::Node> nodeCard;
    engine::TreePtr<engine::Node> nodeBetPrivate;
    engine::TreePtr<engine::Node> nodeTimeStart;
    engine::TreePtr<engine::Node> nodeChipPot;
    engine::Size visibleSize;
    std::vector<engine::TreePtr<engine::Node>> listBoxMoneyBet;
    std::vector<engine::TreePtr<engine::Sprite>> listBgScore;
    std::vector<engine::TreePtr<engine::Sprite>> listSpriteAcceptBet;
    engine::TreePtr<engine::Scale9Sprite> bgRule;
    std::vector<bienBetResult> listBetResult;
    engine::TreePtr<engine::Node> nodeMoneyChange;

    // A round's result is being shown.
    bool isShowingResult = false;
    // The finish's timed steps on the table (GameView::roundSteps): its
    // last step (the end of the result) carries kTagFinishSequence, so a
    // result plays while that one is pending.
    static constexpr int kTagFinishSequence = 0x426f686e;
    static constexpr int kTagFinishScores = 0x426f6801;
    static constexpr int kTagFinishBets = 0x426f6802;
    static constexpr int kTagFinishPot = 0x426f6803;
    static constexpr int kTagFinishMoney = 0x426f6804;
    static constexpr int kTagPotLabels = 0x426f6805;
    // Two steps a bet winner (the flights, then the total), for at most
    // kMaxBetWinners winners.
    static constexpr int kTagBetSteps = 0x426f6810;
    static constexpr int kMaxBetWinners = 8;
    // The local player plays this round (seated and not watching): only
    // then is a game request sent.
    bool isPlaying() const { return myPlayer != nullptr && gameState == 1; }
    // Per-seat round state, by seat name.
    struct SeatRound {
        bool vevi = false;
        int64_t moneyChange = 0;
        int32_t cardCount = 0;
    };
    std::map<std::string, SeatRound> seatRound;
    bool hasVeviMark(const Player* seat) const;
    // The seat's 1x and 2x buttons of this round, by seat name.
    std::map<std::string, std::array<engine::TreePtr<engine::ui::Button>, 2>> betButtons;

protected:
    BohnGameView() = default;
    ~BohnGameView() override;
    bool initView();

private:
    void initReceiveBetAll();
    void initBetAllButtons();
    void initDrawAndFinishButton();
    void initLabelShowMoneyBetPlayer();
    void initLabelScore();
    void initSpriteAcceptBet();
    engine::ui::Button* betButton(Player* seat, int index) const;
    engine::Label* slotLabel(const std::vector<engine::TreePtr<engine::Sprite>>& list, int slot) const;
    void showBadgeText(int slot, const std::string& text);
    void showBadgeVevi(int slot, int score);
    void showLocalBadgeFor(const std::vector<int>& codes);
    void placeOpen(Card* card, Player* seat, int i, int count);
    void placeClosed(Card* card, Player* seat, int i);
    void setBetAllCaptions();
    void clearSeatCards(Player* seat);
    void moneyStep();
    void endStep();
    // Stops the round's timed steps by their tags (never a broad stop: steps
    // of the table base run on).
    void stopRoundSteps();
    std::string finishWinner;
    int64_t finishPotWin = 0;
};
