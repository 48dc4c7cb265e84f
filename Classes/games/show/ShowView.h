#pragma once
// The Show table screen (game 8808): five-card stud for up to five seated
// players. Each game opens with two cards per seat, a chosen card turned up,
// betting rounds through the betting panel, further cards one at a time, a
// swap phase at the fourth card and a pot shared out in piles at the end.
// The server decides everything; the screen follows its messages.
//
// Per-seat lists hold five entries indexed by seat slot (slotOf); node
// members are tree pointers. Timed steps are tagged actions on the screen or
// its nodes and end with it; the steps of a game run through roundSteps
// (a game's start and a snapshot open a new round), so a step of an older
// game does nothing. Main thread only.

#include <rapidjson/document.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/TreePtr.h"
#include "platform/StringUtil.h"
#include "table/GameView.h"

class BoxBetMoney;
class Card;
class ChatHistory;
class NodeBet;
class Player;

namespace engine {
class Action;
class Label;
class Node;
class Ref;
class Scale9Sprite;
class SkeletonAnimation;
class Sprite;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

class ShowView : public GameView {
public:
    static ShowView* create();

    static constexpr int kSlots = 5;
    // Five-card stud: no hand holds more.
    static constexpr int kMaxCards = 5;
    static constexpr int kGameId = 8808;

    // ---- screen ----
    void initView();
    void show_noti_join();

    // ---- round flow ----
    void startGame(const rapidjson::Value& arr, std::string cardType);
    void setIdFirstCard(std::string name, int code);
    void setTurnSelectOption(std::string name, int seconds, long long pot, long long chipForCall);
    void setOption(std::string name, long long chipBet, long long totalChipBet, long long chipStack, long long pot,
                   std::string status, std::string nextName, int seconds, long long chipForCall);
    void setState(int code, int slot);
    void dealCard(Player* seat, int code);
    void collectChips(Player* seat);
    void updateTimeSwap(float dt);

    // ---- further cards, swap phase, first bet ----
    void addCard(std::string name, int code);
    void soldSwapCard(int code);
    void playerBet(std::string name, long long amount);

    // ---- end of game ----
    void finishGame(const rapidjson::Value& results);

    // ---- table events, leaving, rule popup ----
    void onBackClick(engine::Ref* sender) override;
    void handleStable(const rapidjson::Value& msg) override;
    void handleJtable(const rapidjson::Value& msg) override;
    void handleVtable(const rapidjson::Value& msg) override;
    void handleRjtable(const rapidjson::Value& msg) override;
    void handleLtable(const std::string& name, const std::string& message, int32_t errorCode) override;
    void showRule() override;
    void bringMoreChip(std::string name, long long chip, long long ag);
    void setScaleBetCallButton();
    // The join line in the table chat, once per screen.
    void writeJoinLine();

    // ---- helpers ----
    // The seat's slot, or -1 (logged) when it is not 0..4.
    int slotOf(Player* seat) const;
    // A newcomer takes the place of a seat that left this round.
    void clearSeatPlace(Player* newcomer) override;
    // The seat point P of the seat.
    engine::Vec2 seatPoint(Player* seat) const;
    bool isLocal(Player* seat) const;
    std::string text(const char* key) const;
    std::string fmt(const char* key, std::initializer_list<StringUtil::FormatArg> args) const;
    // The seat's game bet and account money (kept on the seat).
    static int64_t& gameBet(Player* seat);
    static int64_t& accountMoney(Player* seat);

    engine::TreePtr<engine::Label> lbTimeSwap;
    engine::TreePtr<engine::SkeletonAnimation> animDealer;
    std::vector<engine::TreePtr<engine::Scale9Sprite>> listBgTypeCard;
    std::vector<engine::TreePtr<engine::Label>> listLbTypeCard;
    std::vector<engine::TreePtr<engine::Sprite>> listIconDealer;
    std::vector<engine::Vec2> listPosChipReturnOdd;
    std::vector<engine::Vec2> listPosChipReturnEven;
    std::vector<engine::TreePtr<engine::Label>> listLbChipReturnOdd;
    std::vector<engine::TreePtr<engine::Label>> listLbChipReturnEven;
    std::vector<engine::TreePtr<BoxBetMoney>> listBoxBet;
    std::vector<engine::TreePtr<engine::Scale9Sprite>> listIconState;
    std::vector<engine::TreePtr<engine::SkeletonAnimation>> listAnimReady;
    engine::TreePtr<ChatHistory> chatHistory;
    engine::TreePtr<NodeBet> nodeBet;
    engine::TreePtr<engine::Node> nodeCard;
    engine::TreePtr<engine::Node> nodeChip;
    engine::TreePtr<engine::Node> nodeSwap;
    engine::TreePtr<engine::Node> nodeRule;
    engine::TreePtr<engine::Node> nodeNotiJoin;
    engine::TreePtr<engine::ui::Button> btnTip;
    engine::TreePtr<engine::ui::Button> btnSwap;
    engine::TreePtr<engine::ui::Button> btnCancelSwap;

    int64_t maxBetRound = 0;
    int64_t myBetRound = 0;
    int64_t firstBetChip = 0;
    int32_t timeSwap = 0;
    bool isShowJoinChat = false;
    bool isDealStarted = false;
    bool isAllIn = false;
    bool isSignLeave = false;
    bool isFirstBetShown = false;
    bool hasBetInGame = false;
    bool isFirstOption = false;
    bool isSwapStarted = false;
    std::string firstBetName;
    int32_t stateFinish = 0;
    // This game's end is on screen: a repeated "finish" is not shown again.
    RoundFlag isFinishShown{roundSteps};
    // Counts swap phases: a retry or a late step of an older one does
    // nothing. (Games are counted by roundSteps.)
    uint32_t swapSerial = 0;
    // Chosen cards waiting for a game to start.
    int32_t pendingFirstCards = 0;
    // The code of the local player's fourth card, for the swap button.
    int32_t myFourthCode = 0;

    // Action tags of the screen's timed steps.
    // The end-of-game reset (the next game's start stops it).
    static constexpr int kFinishTag = 0x53480001;
    static constexpr int kFirstCardRetryTag = 0x53480002;
    static constexpr int kSwapRetryTag = 0x53480003;
    static constexpr int kSwapEndTag = 0x53480004;
    static constexpr int kTurnRaiseTag = 0x53480005;
    static constexpr int kFinishStepTag = 0x53480006;
    // The result of a "finish", 1.2 s after it; a snapshot drops it.
    static constexpr int kFinishDelayTag = 0x53480007;
    static constexpr int kNoticeHideTag = 0x53480008;
    static constexpr int kTipTag = 0x53480009;
    static constexpr int kSwapButtonsTag = 0x5348000A;
    static constexpr const char* kSwapTick = "show_swap_tick";

protected:
    ShowView() = default;
    ~ShowView() override;

private:
    engine::Vec2 cardPlace(Player* seat, int k, float& scale, int& z) const;
    void startSwapPhase();
    void endSwapPhase(uint32_t serial);
    void buildSwapControls();
    void removeArrows();
    void resetAfterFinish(std::vector<int> winCards, long long winAmount);
    // The seat snapshot with "chipStack" as the seat money, for the base.
    void fillSeatsFromChipStack(const rapidjson::Value& msg, rapidjson::Document& out) const;
    void dealRecordedCards(const rapidjson::Value& msg, bool rejoin);
    // A snapshot's hand laid out where the deal leaves it, card by code.
    void layRecordedHand(Player* seat, const std::vector<int>& codes);
    // The account money "AG" of each seat record, kept on its seat.
    void keepAccountMoney(const rapidjson::Value& msg);
};
