#pragma once
// The Pokdeng table screen (game 8802): up to nine seated players, each with
// two or three cards against a dealer, who is a seated player or the house
// ("SystemDealer", no seat). The server deals, scores and settles; the screen
// shows it and sends the local player's bet and draw decision.
//
// Per-seat lists hold nine entries indexed by seat slot (slotOf, checked);
// node members are tree pointers. Timed steps are tagged actions on the
// screen that run through roundSteps (a round start, a result and a rebuild
// open a new round), so a step of an ended round does nothing. Main thread
// only.

#include <rapidjson/document.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/TreePtr.h"
#include "platform/StringUtil.h"
#include "table/Card.h"
#include "table/GameView.h"
#include "table/HouseDealerRound.h"
#include "table/Player.h"

class BoxBetMoney;
class ChatHistory;

namespace engine {
class Node;
class Scale9Sprite;
class SkeletonAnimation;
class Sprite;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

// The three seat tables of the Pokdeng table, in window points.
struct POS_VIEW {
    static std::vector<engine::Vec2> POS_PLAYER_QX();
    static std::vector<engine::Vec2> POS_CARD_QX();
    static std::vector<engine::Vec2> POS_BB_QX();
};

class PokdengView : public GameView {
public:
    static PokdengView* create();

    static constexpr int kSlots = 9;
    static constexpr const char* kDealerName = "SystemDealer";

    // ---- screen and set-up ----
    bool initView();
    void createButtonControl();
    void createButtonPlay();
    void setGameConfig(int64_t stake, int32_t tableId, int32_t turnTime) override;
    void createListBetBtn();
    void updateListBetBtn();
    void resetBkgBet(bool betPlaced);
    void onClickBtnCheck(int choice, bool refreshOnly);
    void setInfoTable() {}

    // ---- round start, bets, draws, pok, badges ----
    void beforeStartGame(const rapidjson::Value& document);
    void startGame(const rapidjson::Value& arr, int rate, int score);
    // alreadyPaid: the money already holds the bet (a rebuilt round).
    void datCuoc(std::string name, long long amount, bool alreadyPaid = false);
    void bocBai(std::string name, int rate, int card, int score);
    void pokDeng(const rapidjson::Value& entry);
    void setTurnReceiveCard(std::string name, int seconds);
    void setValueResult(int slot, int score, int rate, int cardCount);
    void playSound(std::string name);

    // ---- results and payments ----
    void onFinish(const rapidjson::Value& rows);
    void onFinishSystem(const std::vector<int>& cards, long long money, int rate, int score);
    void payMoreChipForDealer(std::string name, long long amount);
    void payMoreChipForPlayer(std::string name, long long amount);
    // The clearing 5.95 s after the result; at once (and once) when the next
    // round starts first, and at every round start.
    void resetTable();
    // Between rounds the last round's hands stay on show: they are laid out
    // beside their seats again (after the reset, which also shows them, and
    // when a seat joins or leaves).
    void placeHandsBesideSeats(bool show);

    // ---- rejoin, watching, tip, rule panel ----
    void reconnectGame(const rapidjson::Value& document);
    void viewTable(const rapidjson::Value& document);
    void tipTip(std::string name);
    void showRule() override;

    // ---- helpers ----
    // The seat's slot on the table, or -1 (logged) when it is not 0..8.
    int slotOf(Player* seat) const;
    // A newcomer takes the place of a seat that left this round.
    void clearSeatPlace(Player* newcomer) override;
    // step(f) of the card layout, from the width of card.
    float step(const Card* card, float f) const;
    // Where card i of a hand lies: face down (the local hand's row for the
    // local player), face up of count cards, and the house dealer's places.
    engine::Vec2 downCardPlace(Player* seat, const Card* card, int i) const;
    engine::Vec2 upCardPlace(Player* seat, const Card* card, int i, int count) const;
    engine::Vec2 dealerCardPlace(const Card* card, int i, bool faceUp) const;
    engine::Vec2 dealerPoint() const;
    std::string text(const char* key) const;
    std::string fmt(const char* key, std::initializer_list<StringUtil::FormatArg> args) const;
    void writeJoinLine();
    // Empties the card layer with every list that points into it.
    void clearCards();

    engine::TreePtr<engine::Sprite> dealerSpot;
    std::vector<engine::TreePtr<engine::ui::Button>> listBetButton;
    // The first bet level and the window width the bet row was built for.
    int betRowStart = -1;
    float betRowWidth = 0.f;
    engine::TreePtr<engine::Node> nodeCard;
    engine::TreePtr<engine::Node> nodeChip;
    engine::TreePtr<engine::ui::Button> btnDraw;
    engine::TreePtr<engine::ui::Button> btnNotDraw;
    engine::TreePtr<engine::ui::Button> btnCheckDraw;
    engine::TreePtr<engine::ui::Button> btnCheckNotDraw;
    engine::TreePtr<engine::ui::Button> btnTip;
    engine::TreePtr<engine::Sprite> cbDraw;
    engine::TreePtr<engine::Sprite> cbNotDraw;
    engine::TreePtr<engine::Scale9Sprite> bkgBet;
    engine::TreePtr<engine::Node> nodeRule;
    std::vector<engine::RefPtr<Card>> listCardDealer;
    std::vector<engine::TreePtr<BoxBetMoney>> listBoxBet;
    std::vector<engine::TreePtr<engine::Scale9Sprite>> listBgResult;
    std::vector<engine::TreePtr<engine::Scale9Sprite>> listBonus;
    std::vector<engine::TreePtr<engine::Scale9Sprite>> listVevi;
    engine::TreePtr<engine::Node> nodeResult;
    std::vector<engine::Vec2> posBoxBet;
    std::vector<engine::Vec2> posCard;
    std::vector<engine::Vec2> posPlayer;
    engine::TreePtr<engine::SkeletonAnimation> dealerAnimation;
    engine::TreePtr<ChatHistory> chatHistory;
    bool isSystemDealer = true;
    bool isCheckDraw = false;
    bool isCheckNotDraw = false;
    bool isShowTurnCard = false;
    bool isShowTextJoin = false;
    bool isMyPok = false;
    float timeDelayDeal = 0.f;
    std::string dealerName;
    std::string nameTurn;
    std::vector<int64_t> listBetLevel;

    bool resetPending = false;
    // The round in which the local draw decision went out (or the server
    // settled it), -1 before any: one decision per round.
    int64_t decisionRound = -1;
    // This round has had its result; a repeated "finish" is ignored.
    RoundFlag isFinishSeen{roundSteps};

    static constexpr int kResetTag = 0x50440001;
    static constexpr int kBetBarTag = 0x50440002;
    static constexpr int kTurnTag = 0x50440003;
    static constexpr int kTurnStartTag = 0x50440004;
    static constexpr int kDealerMoneyTag = 0x50440005;
    static constexpr int kTipTag = 0x50440006;
    static constexpr int kTipEndTag = 0x50440007;
    // One per hand: kPokTag + slot + 1 (+ 0 the house dealer's, + kSlots + 1
    // a seat without a slot), kPayTag + the seat's place in the seat list.
    static constexpr int kPokTag = 0x50440100;
    static constexpr int kPayTag = 0x50440200;
    // The numbers of this table's house-dealer round.
    static const HouseDealerGame& houseGame();

    // Whether the local draw decision of this round has gone out.
    bool isDecisionMade() const { return decisionRound == static_cast<int64_t>(roundSteps.round()); }
    // Sends the local draw decision ("1" draw, "0" stand) once per round.
    void sendDecision(const char* answer);
    // The local draw turn is over: its buttons go and its end is stopped.
    void endLocalTurn();
    // The same, and this round's decision counts as made.
    void settleLocalTurn();
    // Ends the round's draw turn and advance choice: a turn still to start,
    // the draw and stand buttons, the tick boxes and the tick.
    void endTurnControls();

protected:
    PokdengView() = default;
    ~PokdengView() override;
};
