#pragma once
// The Binh table screen (game 8044): four seats, thirteen cards a player,
// arranged into the front row (3), the middle row (5) and the back row (5),
// then compared by the server. One class over several files: the screen,
// the countdowns, the deal and the panel (BinhGameView.cpp); arranging by
// touch and buttons with the server's echoes (BinhGameViewArrange.cpp); the
// arranging marks and the end-of-round reveal (BinhGameViewReveal.cpp); the
// scoops and the money (BinhGameViewSettle.cpp); the table-state restore
// (BinhGameViewRestore.cpp). The hand rules themselves are BinhRules.
//
// Per-seat lists hold four entries indexed by seat slot (slotOf); the local
// hand is GameView::myPlayer's listCard in arranging order, its rows are
// listCard1 (front), listCard2 (middle) and listCard3 (back). Tappable nodes
// are named "binh.<what>". Main thread only.

#include <rapidjson/document.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/TreePtr.h"
#include "games/binh/BinhRuleLists.h"
#include "games/binh/rules/BinhRules.h"
#include "table/Card.h"
#include "table/GameView.h"
#include "table/Player.h"

namespace engine {
class EventListenerTouchOneByOne;
class Event;
class Label;
class Layer;
class ProgressTimer;
class Scale9Sprite;
class SkeletonAnimation;
class Sprite;
class Touch;
namespace ui {
class Button;
}  // namespace ui
}  // namespace engine

class BinhGameView : public GameView, public BinhRuleLists {
public:
    using MauBinhRank = BinhRules::MauBinhRank;
    using CardList = Player::CardList;

    static BinhGameView* create();

    static constexpr int kSlots = 4;
    static constexpr int kHand = 13;
    static constexpr int kMaxPicks = 5;
    static constexpr int kZSlotCard = 370;
    static constexpr int kZPicked = 400;

    // ---- the screen ----
    void initView();
    void showRule() override;
    void setVisibleSprite();

    void countDownStart(int64_t seconds);
    void stopCountDownStart();
    void updateTimeBinhStart(float dt);

    void startGame(const rapidjson::Value& codes);
    void chiaBai();
    // Starts at seconds, kept between 2 s and an hour.
    void countDown(int64_t seconds);
    void stopCountDown();
    void updateBinhTime(float dt);
    void swapCard(Player* seat, int secondsLeft);

    void initSortLayer();
    void hideSortLayer();
    void splitChi(Player* seat);
    void initPlayerCard();
    void initSpritePlayer(Player* seat);

    // ---- card positions ----
    engine::Vec2 getPositionSortCard(int slot) const;
    engine::Vec2 getPositionThisPlayerCard(int index, engine::Vec2 anchor) const;
    engine::Vec2 getPositionShowCard(int index, engine::Vec2 anchor) const;
    int setGocQuay(int index) const;
    // The seat's anchor on the table (its place in the Binh seat list).
    engine::Vec2 seatAnchor(Player* seat) const;
    // The seat's slot 0..3, or -1 (logged) for a missing seat or a slot off the table.
    int slotOf(Player* seat) const;
    // A newcomer takes the place of a seat that left this round.
    void clearSeatPlace(Player* newcomer) override;

    // ---- row kinds (the rules on the cards as they stand) ----
    static MauBinhRank getMauBinhRank(const CardList& row);
    int checkMauBinh() const;
    static int compareRank(const CardList& a, const CardList& b);
    static int compareMauBinh(int a, int b) { return BinhRules::compareMauBinh(a, b); }

    // ---- arranging ----
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void onXepBaiClick(engine::Ref* sender);
    void onDoiChiClick(engine::Ref* sender);
    void onSoBaiClick(engine::Ref* sender);
    void onXepLaiClick(engine::Ref* sender);
    void onDeclareClick(engine::Ref* sender);
    void soBaiResponse(const std::string& name);
    void xepLaiResponse(const std::string& name);
    void declareResponse(const std::string& name);
    void showEffectCard();
    void showEffectAtChi(int row, MauBinhRank kind);
    static int getChi(int slot) { return BinhRules::getChi(slot); }
    std::vector<int> getListPickCard(const std::vector<int>& picked, int touched, int slot);
    engine::Vec2 getCenterMovingCard() const;
    void sortMovingCard();
    void moveBack();
    void cleanMarkCard();

    // ---- arranging marks, reveal and scoring display ----
    void updateTextBinh();
    void setTextMauBinh(engine::Label* label, MauBinhRank kind, int row);
    void setColorChi(int row, MauBinhRank kind, const CardList& cards);
    void resetColorCard();
    void setZoderSortCard();
    void finishGame(const rapidjson::Value& results);
    void prepareFinishGame();
    void showBinhSpecial();
    void showBinhSpecial1();
    void showCardSpecial(Player* seat);
    void showAnimationSpecialFull(Player* seat);
    void showChi3();
    void showChi2();
    void showChi1();
    void reZOrder();
    void hideSpriteRank(int row);
    void setPointAtChi(engine::Label* label, MauBinhRank kind, int points, int bonus);
    void setPointTotal(Player* seat, int slot);
    static std::string getFileName(MauBinhRank kind, bool won);
    static std::string getFileSoundName(MauBinhRank kind);

    // ---- scoops and settlement ----
    void doEndGameFlow();
    float checkWinAll();
    float checkSapHam(float start);
    void createShootingEffect(Player* shooter, const std::vector<Player*>& targets);
    void createBomEffect(Player* from, Player* to);
    void showExchangeMoney();
    void handleFinishGame(float delay) override;

    // ---- table-state restore ----
    void handleStable(const rapidjson::Value& document) override;
    void handleCtable(const rapidjson::Value& document) override;
    // A result on show goes, with its totals and marks; the next round's
    // messages it held come now.
    void dropShownResult();
    void handleVtable(const rapidjson::Value& document) override;
    void handleRjtable(const rapidjson::Value& document) override;

    // What the rule popup reads.
    const std::vector<int>& ruleInstantWin() const override { return instantWin; }
    const std::vector<int>& ruleBonusScore() const override { return bonusScore; }

    // ---- members ----
    engine::TreePtr<engine::ProgressTimer> progressTimeBinh;
    engine::TreePtr<engine::Scale9Sprite> bgTimeStart;
    engine::TreePtr<engine::Sprite> spriteClock;
    engine::TreePtr<engine::Layer> sortLayer;
    engine::TreePtr<engine::ui::Button> btnXepBai;
    engine::TreePtr<engine::ui::Button> btnDoiChi;
    engine::TreePtr<engine::ui::Button> btnSoBai;
    engine::TreePtr<engine::ui::Button> btnXepLai;
    engine::TreePtr<engine::ui::Button> btnDeclare;
    engine::TreePtr<engine::ui::Button> maskSortLayer;
    engine::TreePtr<engine::Label> lblTimeStart;
    engine::TreePtr<engine::Label> lblTimeBinh;
    engine::TreePtr<engine::Label> lblChi1, lblChi2, lblChi3;
    engine::TreePtr<engine::Label> lblPointChi1, lblPointChi2, lblPointChi3;
    engine::TreePtr<engine::Sprite> spriteSpecial;
    engine::TreePtr<engine::Scale9Sprite> maskSpecialFull;
    engine::TreePtr<engine::Scale9Sprite> bgPointChi;
    std::vector<engine::TreePtr<engine::Scale9Sprite>> listBgPoint;
    std::vector<engine::TreePtr<engine::Label>> listLblPoint;
    std::vector<engine::TreePtr<engine::Sprite>> listSpriteReady;
    std::vector<engine::TreePtr<engine::Sprite>> listSpriteArranging;
    std::vector<engine::TreePtr<engine::Sprite>> listSpriteChi1, listSpriteChi2, listSpriteChi3;
    std::vector<engine::TreePtr<engine::Sprite>> listSpriteLung;
    std::vector<engine::TreePtr<engine::Sprite>> listSpriteSpecial;
    std::vector<engine::TreePtr<engine::Sprite>> listBorderCard;
    std::vector<engine::TreePtr<engine::Sprite>> listIconChi;
    std::vector<engine::TreePtr<Card>> listCardSort;
    engine::TreePtr<engine::SkeletonAnimation> animStartGame;
    engine::TreePtr<engine::SkeletonAnimation> animSoBai;
    engine::TreePtr<engine::SkeletonAnimation> animFlashChi1, animFlashChi2, animFlashChi3;
    engine::TreePtr<engine::ui::Button> btnJackpot;
    std::vector<int> listTargetIndex;
    std::vector<int> listPickIndex;
    std::vector<engine::Vec2> listPickPos;
    std::vector<engine::Vec2> listSortPos;
    std::vector<engine::Vec2> listSeatCenter;
    std::vector<int> bonusScore;
    std::vector<int> instantWin;
    engine::Vec2 touchOffset;
    bool isMoved = false;
    bool isTouchPicked = false;
    bool isDragging = false;
    bool isSorting = false;
    bool isShaking = false;
    bool hasResult = false;
    bool isAuto = true;
    int32_t indexTouch = 0;
    float timeBinh = 0.f;
    float timeStart = 0.f;
    float ringPercent = 100.f;
    // The card size at scale 1 that every position is measured with.
    engine::Size cardSize;
    // The touch listener of the arranging panel (enabled while it is open).
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    // The random source of the shuffles and the automatic arrangement.
    std::mt19937 rng{std::random_device{}()};

    static constexpr const char* kStartKey = "binh_start_tick";
    static constexpr const char* kTimeKey = "binh_arrange_tick";
    static constexpr int kWaitingToastTag = 0x42490001;
    static constexpr int kResultTag = 0x42490002;
    static constexpr int kShakeTag = 0x42490003;
    static constexpr int kDealTag = 0x42490004;
    static constexpr int kPanelTag = 0x42490005;
    static constexpr int kRowSwapTag = 0x42490006;

    // The round (GameView::roundSteps) whose arranging is on at the table:
    // set by a deal and by a snapshot of a running round. The arranging
    // echoes and requests act only while it is the current round.
    uint32_t arrangeRound = 0;
    bool isArrangingRound() const { return arrangeRound != 0 && roundSteps.isCurrent(arrangeRound); }
    // The local player arranges in the current round (not a watcher, not
    // between rounds).
    bool isArrangingHere() const { return gameState == 1 && isArrangingRound(); }

    // The card of the local hand at index i, or null.
    Card* handCard(int i) const;
    // The cards of a row list as plain values.
    static std::vector<CardValue> valuesOf(const CardList& cards);

protected:
    BinhGameView() = default;
    ~BinhGameView() override;

private:
    void placeSeatMarks();
    // Ends the deal's timed steps (the fans, the countdown and the panel
    // still to come): a result or a snapshot replaces that round.
    void stopDeal();
    void revealRow(int row);
    // Takes a result's display off the table: the special overlay, my row
    // points, every seat's total, foul mark, special and row pictures.
    void hideResult();
    // The hand's card i moves to slot position to in 0.15 s.
    void moveCardToSlot(Card* card, int slot, float seconds, bool cubic);
    // The local hand reordered by the z-orders 370 + i.
    void reorderHandByZ();
    void sendArrangement(bool declare);
    // The snapshot's seats, cards and last result (watcher and reconnect).
    void restoreTable(const rapidjson::Value& snapshot);
    // Every card the seats (and the seats that left) hold.
    CardList cardsOnTable() const;
    // Takes off the table the cards of before that no seat holds any more.
    void removeUnheld(const CardList& before);
    // One result entry into the seat's round data (money, fouls, points,
    // final cards and win list).
    static void readResultEntry(Player* seat, const rapidjson::Value* entry);
};
