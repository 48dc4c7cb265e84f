#pragma once
// The Indian rummy table screen (game 8819). The spine (controls, turns, the
// deal, the winner, the end of a round and the reset) lives in
// RummyGameView.cpp; the hand (groups, layout, touches) in
// RummyGameViewHand.cpp; draws, takes, discards and drops in
// RummyGameViewPlay.cpp; declaring and the score board in
// RummyGameViewDeclare.cpp; the reconnect snapshot and the rule popup in
// RummyGameViewRestore.cpp.
//
// The hand's cards are held by the screen (handCards) for as long as they
// are in the hand, so the raw pointers of listGroup never outlive them.

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/TreePtr.h"
#include "games/rummy/PlayerWin.h"
#include "table/GameView.h"
#include "table/rules/TableMoves.h"

class BoxGroup;
class Card_India;
class PlayerView_Rummy;

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class SkeletonAnimation;
class Sprite;
class Touch;
class Event;
namespace ui {
class Button;
}
}  // namespace engine

class RummyGameView : public GameView {
public:
    static constexpr int kGameId = 8819;
    // Card tags: chosen for a discard or finish; being regrouped.
    static constexpr int kTagChosen = 9090;
    static constexpr int kTagRegroup = 9191;
    // What a Rummy table holds: five places, two codes a discard, 14 cards
    // a hand or beside a seat, 108 cards in all.
    static constexpr size_t kMaxSeats = 5;
    static constexpr size_t kMaxDiscardCodes = 2;
    static constexpr size_t kMaxSeatCards = 14;
    static constexpr size_t kMaxPile = 108;
    // Tags of the screen's timed steps.
    enum StepTag {
        kStepDeal = 0x5200,
        kStepFinish,
        kStepChips,
        kStepBoard,
        kStepReset,
        kStepSort,
        kStepBoxes,
        kStepWaiting,
        kStepDeclare,
        kStepHitArea,
        kStepRelayout,
        kStepRequest,
        kStepBoardClose = 9292,
    };

    static RummyGameView* create();
    ~RummyGameView() override;

    // --- spine ---
    void initView();
    void initButton();
    void setVisibleButotn();
    void onTurn(std::function<void()> callback, int seconds);
    void setDealer(const std::string& name);
    void showWaittingInfo(const std::string& text, int seconds);
    void winner(const std::string& name, int seconds);
    void effectCardStart(int, int, const std::string&, std::function<void()> callback) {
        if (callback) callback();
    }
    void chiabai(const rapidjson::Value& document);
    void finishGame(const std::string& data);
    void resultMoney();
    void resetGame();
    void flyChip(Player* player, int64_t amount);
    void setInfo();
    void setStateGame() override;
    void setTablePrivate() {}
    void showBack(bool show);
    Player* getPlayerWithID(int64_t id) const;

    // --- hand ---
    void sortViewCard(bool animate, std::function<void()> done, Card_India* keep);
    void sortCardStart(float delay);
    void showEffectGroup();
    void showEffectGroup(float delay);
    void checkShowButton();
    void hideBtnAddInGroup();
    void setCardNoc();
    void onClickGroupCard();
    void onClickAddGroup(int index);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    // The slot of hand card r of n.
    engine::Vec2 slotOf(size_t r, size_t n) const;
    // Width of a hand card at its base scale.
    float cardWidth() const;

    // --- draw, take, discard, drop ---
    void onClickBocBai();
    void onClickAnBai();
    void onClickDanhBai();
    void onClickFinish();
    void layBai(const std::string& name, int code, bool fromStock);
    void danhBai(const std::string& name, const std::vector<int>& codes, const std::string& nextName, int seconds);
    void danhBai1(const std::string& name, int code, int index, bool isLast);
    // totalAG is the balance the message carried, if any: without one the
    // money stays as it was.
    void upbai(const std::string& name, const std::string& nextName, std::optional<int64_t> totalAG, int64_t agLose,
               int seconds);

    // --- declare and score board ---
    void showMsgDeclare(const std::string& name);
    void showButtonDeclare();
    void onClickDeclare();
    void showDeclare(const std::string& name, int unused);
    void onDeclareMsgThisPlayer(const std::string& user, const std::string& nextUser);
    void initScoreBoard();
    // The rows of a "finish" data array, the local player's first.
    static std::vector<PlayerWin> readPlayerWins(const rapidjson::Value& array, const std::string& localName);
    // Hides the score board with its shrink.
    void closeScoreBoard();

    // --- snapshot and rule ---
    void handleStable(const rapidjson::Value& document) override;
    void handleCtable(const rapidjson::Value& document) override;
    void handleVtable(const rapidjson::Value& document) override;
    void handleRjtable(const rapidjson::Value& document) override;
    void genDataForConnectGame(const rapidjson::Value& document);
    void showRule() override;
    // Ends the round on screen (hand, piles, controls, pending steps), so
    // that the next deal or rebuild is taken.
    void endRoundOnScreen();
    // A result still on show when the next deal comes: its steps stop and
    // the round's end (the leave asked for, the seats' marks) runs now.
    void closeLastResult();

    // --- helpers ---
    bool isLocalName(const std::string& name) const;
    // Only watching: no seat, or a seat the server has not dealt in (a
    // watcher, or a seat taken while the round runs).
    bool isWatcher() const { return myPlayer == nullptr || gameState != 1; }
    // The cost of dropping now: 20 times the stake before the first draw,
    // 40 times after it; never below 0, never past the int64 range.
    int64_t dropCost(bool drew) const;
    // One request per action until the server answers it (or the turn or
    // the round changes, or 2 s pass): false while one is out.
    bool sendOnce(const char* evt);
    void answered(const char* evt);
    void answeredAll();
    PlayerView_Rummy* seatView(Player* seat) const;
    // The local hand's cards, flattened in group order.
    std::vector<Card_India*> handInOrder() const;
    // The local hand's groups as codes.
    std::vector<std::vector<int>> groupCodes() const;
    std::string text(const char* key) const;
    // A hand card of the screen: held until it leaves the hand.
    Card_India* newHandCard(int code);
    void dropHandCard(Card_India* card);
    bool isDropped(Player* seat) const;

    // --- members, as the table keeps them ---
    std::string turnName;
    std::string lastDiscardName;
    std::vector<engine::RefPtr<Card_India>> listCardDiscard;
    std::vector<std::vector<Card_India*>> listGroup;
    std::vector<engine::TreePtr<BoxGroup>> listBoxGroup;
    std::vector<PlayerWin> listPlayerWin;
    std::string takerName;
    int countCardSelect = 0;
    bool isOtherDeclared = false;
    bool isMustDeclare = false;
    int sizeNoc = 0;
    bool isEnoughSequence = false;
    bool isDeclaredDone = false;
    int timeDeclare = 15;
    int timeWaiting = 15;
    int countAnBai = 0;
    engine::TreePtr<engine::Node> ruleView;
    engine::TreePtr<engine::Node> scoreBoard;
    engine::TreePtr<engine::Sprite> spNoc;
    engine::TreePtr<engine::Node> waitingPanel;
    engine::TreePtr<engine::Label> lbWaiting;
    engine::TreePtr<engine::ui::Button> btnDrop, btnFinish, btnDeclare, btnDiscard;
    engine::TreePtr<engine::ui::Button> btnBocBai, btnAnBai;
    engine::TreePtr<engine::ui::Button> btnGroup, btnFaceUp, btnNewCard, btnScoreBoard;
    engine::TreePtr<engine::Label> lbDropMoney;
    engine::TreePtr<engine::Label> lbNoc;
    engine::TreePtr<engine::Label> lbDeclare;
    engine::TreePtr<engine::Label> lbTitle;
    engine::Vec2 posCardTouch, posTouchBegan;
    std::vector<Card_India*> listCardSort;
    Card_India* cardTouch = nullptr;
    int zOrderCardTouch = 0;
    engine::TreePtr<engine::SkeletonAnimation> animWin;
    bool isDealt = false;
    // The login under which the round on screen was dealt or rebuilt: a
    // rejoin's snapshot under a newer login is the round as it stands now.
    int32_t loginOfRound = 0;
    // This round's "finish" has been taken (cleared by a deal or a rebuild).
    RoundFlag isFinishSeen{roundSteps};
    std::vector<int> listCardCode;
    std::vector<ConstrainDiscards> listConstrainDiscards;
    // The table's one rule of moves: turns, draws, takes and discards apply
    // once, in their turn.
    TableMoves moves;
    // The requests out and not yet answered ("bc", "ac", "dc", "bd", "nd").
    std::vector<std::string> requestsOut;
    // The "discard anyway?" dialog while it is open; it belongs to the turn
    // it was opened in.
    engine::TreePtr<engine::Node> discardDialog;
    // The "declare or withdraw" dialog while it is open: one at a time.
    engine::TreePtr<engine::Node> declareDialog;
    // The local hand's codes as the server's messages tell them: the deal or
    // the snapshot, plus his draws and takes, less his discards of cards it
    // held; emptied by a drop and a reset. The hand must hold as many cards.
    std::vector<int> handSaid;
    // The hand's cards, held while they are in the hand.
    std::vector<engine::RefPtr<Card_India>> handCards;
    // The cards shown beside other seats (taken cards), held for the round.
    std::vector<engine::RefPtr<Card_India>> seatCards;

protected:
    RummyGameView() = default;

private:
    // The turn of turnName on screen: its timer and, at the local turn, the
    // draw controls (onTurn applies the turn first, once).
    void showTurn(std::function<void()> callback, int seconds);
    void closeDiscardDialog();
    // The round's dialogs (discard anyway, declare or withdraw) close with it.
    void closeRoundDialogs();
    void tickDeclare(uint32_t round);
    void tickWaiting(uint32_t round, std::string text);
    void lockRuleForNewCard(Card_India* card);
    void releaseLock(int code);
    void showTakenBySeat(Player* seat, Card_India* card);
    void moveIntoPile(Card_India* card, int index, bool isLast, uint32_t round);
    // The rule sheet's 23 text lines over its picture.
    void addRuleLines(engine::Node* picture, float listWidth);

    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    bool _touchAccepted = false;
    mutable float _cardWidth = -1.f;
};
