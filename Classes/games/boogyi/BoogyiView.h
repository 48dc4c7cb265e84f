#pragma once
// The Boogyi table screen (game 8810): up to five seats, one of them the
// banker. Every other seat bets against the banker, gets five cards, raises
// three whose values sum to a multiple of ten and keeps the other two as the
// hand that scores. The server decides everything; the screen shows it.
//
// Per-seat lists hold five entries indexed by seat slot (slotOf); node
// members are tree pointers, so a node that leaves the tree reads null.
// Tappable nodes are named "boogyi.<what>". Main thread only.

#include <rapidjson/document.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/TreePtr.h"
#include "platform/StringUtil.h"
#include "table/Card.h"
#include "table/CardDelegate.h"
#include "table/GameView.h"
#include "table/Player.h"

class BoxBetMoney;
class ChatHistory;

namespace engine {
class Label;
class Layer;
class Node;
class Scale9Sprite;
class SkeletonAnimation;
class Sprite;
namespace ui {
class Button;
class ListView;
class Slider;
}  // namespace ui
}  // namespace engine

class BoogyiView : public GameView, public CardDelegate {
public:
    static BoogyiView* create();
    static constexpr int kSlots = 5;
    static constexpr int kHandSize = 5;

    // ---- screen, bet panel, slider, table line, banker plate ----
    void initView();
    void createButtonControl();
    void createButtonPlay();
    void initNodeSlide();
    // Closes the bet panel (the argument is not used).
    void resetBkgBet(bool unused);
    void setValueSlide(int64_t minimum, int64_t maximum);
    void setCurrentBet(int64_t amount);
    void percentChangedEvent(engine::Ref* sender, int eventType);
    // The table line, made once and rewritten on later calls.
    void setInfoTable();
    void setInfoBanher(const std::string& name);
    void sendBet(int64_t amount);

    // ---- table events, seating, countdowns ----
    void handleStable(const rapidjson::Value& document) override;
    void handleCtable(const rapidjson::Value& document) override;
    void handleJtable(const rapidjson::Value& document) override;
    void handleVtable(const rapidjson::Value& document) override;
    void handleRjtable(const rapidjson::Value& document) override;
    void handleLtable(const std::string& name, const std::string& message, int32_t errorCode) override;
    void dealCard(Player* seat, int code, int index);
    void chiabaiView();
    void setTimeStart(int phase, int seconds);
    void handleStopCountDown();
    // Cards, bets and results off the table (not the base's clearAllCard).
    void clearAllCard();

    // ---- dealing and arranging ----
    void startGame(const rapidjson::Value& arr);
    void chiaBai();
    void initSortLayer();
    void hideSortLayer();
    void onClick(int code) override;
    void onBegan() override;
    void setLbDiem();
    int countCardTouch() const;
    bool check3Card() const;
    void onConfClick(engine::Ref* sender);
    void onDropClick(engine::Ref* sender);
    void onXepLaiClick(engine::Ref* sender);

    // ---- card layout and hand kinds ----
    engine::Vec2 getPositionSortCard(int i) const;
    engine::Vec2 getPositionShowCard(int i, engine::Vec2 seat) const;
    engine::Vec2 getPositionThisPlayerCard(int i, engine::Vec2 seat) const;
    int setGocQuay(int i) const;
    std::string ResultCard(Player::CardList hand, Player::CardList two, Player::CardList three) const;
    int getBoogyiRank(Player::CardList hand, Player::CardList two, Player::CardList three) const;

    // ---- bets, results, settlement, exits ----
    void beforeStartGame();
    void datCuoc(const std::string& name, int64_t amount);
    void bringMoreChip(const std::string& name, int64_t chip, int64_t ag);
    void finishGame(const rapidjson::Value& arr);
    void showBaiDiem();
    void showthutienthua();
    void showtratienthang();
    void showTien();
    void showTienJackPot();
    void playSound(const std::string& name);
    void tipTip(const std::string& name);
    void onBackClick(engine::Ref* sender) override;
    void onDoiBanClick(engine::Ref* sender) override;

    // ---- popups ----
    void showRule() override;
    void onjackPotClick(engine::Ref* sender);
    void onhistoryClick(engine::Ref* sender);

    // ---- helpers ----
    // The seat's slot on the table; -1 for a seat not at the table, or
    // (logged) one whose slot is not 0..4.
    int slotOf(Player* seat) const;
    // A newcomer takes the place of a seat that left this round.
    void clearSeatPlace(Player* newcomer) override;
    engine::Vec2 seatAnchor(Player* seat) const;
    engine::Vec2 cardAnchor(Player* seat) const;
    engine::Vec2 slotPoint(SeatMapping::Extra table, int slot) const;
    // The seat anchor of slot 0 (the local place).
    engine::Vec2 localSeatAnchor() const;
    std::string text(const char* key) const;
    std::string fmt(const char* key, std::initializer_list<StringUtil::FormatArg> args) const;
    // The welcome line, once per screen.
    void writeWelcomeLine();
    // Ends a result sequence that is still playing (its hold goes with it)
    // and clears its table; nothing when none plays.
    void stopResultSequence();
    // The round on show goes: its result steps, its pending deal and
    // overlay steps, its hands and its per-seat marks.
    void endRoundOnShow();
    // The seat's result ribbon (and badge when multiple > 1) from its cards.
    void showSeatResult(Player* seat, int multiple);
    bool isBanker(Player* seat) const { return seat != nullptr && !nameBanher.empty() && seat->name == nameBanher; }

    // Table furniture.
    engine::TreePtr<engine::Node> nodeChip;
    engine::TreePtr<engine::Node> nodeCountDown;
    engine::TreePtr<ChatHistory> chatHistory;
    engine::TreePtr<engine::SkeletonAnimation> animDealer;
    engine::TreePtr<engine::Sprite> spriteBanher;
    engine::TreePtr<engine::ui::Button> btnTip;
    engine::TreePtr<engine::ui::Button> btnJackpot;
    engine::TreePtr<engine::ui::Button> btnHistory;
    engine::TreePtr<engine::ui::Button> btnReSort;
    std::vector<engine::TreePtr<BoxBetMoney>> listBoxBet;
    std::vector<engine::TreePtr<engine::Scale9Sprite>> listBgResult;
    std::vector<engine::TreePtr<engine::Scale9Sprite>> listBgMultiple;
    engine::TreePtr<engine::Scale9Sprite> bgMyResult;
    engine::TreePtr<engine::Label> lbMyResult;
    engine::TreePtr<engine::Label> lbResult;
    engine::TreePtr<engine::Label> lbInfoTable;

    // Bet panel and slider.
    engine::TreePtr<engine::Scale9Sprite> bgBet;
    engine::TreePtr<engine::ui::Button> btnChip1, btnChip2, btnChip3;
    engine::TreePtr<engine::Label> lbChip1, lbChip2, lbChip3;
    int64_t chipValue1 = 0, chipValue2 = 0, chipValue3 = 0;
    // What an all-in chip sends: maxBet when the chips were set.
    int64_t chipAllIn1 = 0, chipAllIn2 = 0, chipAllIn3 = 0;
    bool chipIsAllIn1 = false, chipIsAllIn2 = false, chipIsAllIn3 = false;
    std::vector<int64_t> listChipBase;
    engine::TreePtr<engine::ui::Button> btnBet, btnConfirm, btnAllIn;
    engine::TreePtr<engine::Node> nodeSlide;
    engine::TreePtr<engine::Scale9Sprite> bgSlide;
    engine::TreePtr<engine::ui::Slider> slider;
    engine::TreePtr<engine::Label> lbSlideValue;
    int64_t currentBetSlide = 0;
    int64_t maxBetSlide = 550000;
    int64_t minBetSlide = 1000;

    // Banker and bets.
    std::string nameBanher;
    int64_t moneyBanher = 0;
    int64_t maxBet = 0;
    int64_t lastBet = 0;
    int64_t myBet = 0;
    bool isFirstGame = true;
    bool isWinLastGame = false;
    bool isRegisterLeave = false;
    int32_t timeCountDown = 0;
    bool isShowJoinTable = false;
    // The round (GameView::roundSteps) a "finish" was taken in: a second one
    // before the next round begins is a repeat.
    std::optional<uint32_t> resultRound;
    bool isResultTaken() const { return resultRound && roundSteps.isCurrent(*resultRound); }

    // Arranging overlay.
    engine::TreePtr<engine::ui::Button> btnMaskSort;
    engine::TreePtr<engine::Layer> layerSort;
    engine::TreePtr<engine::Scale9Sprite> bgSumPanel;
    engine::TreePtr<engine::Scale9Sprite> bgNumber1, bgNumber2, bgNumber3, bgTotal;
    engine::TreePtr<engine::Scale9Sprite> spritePlus1, spritePlus2, spriteEqual;
    engine::TreePtr<engine::Label> lbNumber1, lbNumber2, lbNumber3, lbTotal;
    engine::TreePtr<engine::Label> lbSpecialHand;
    bool isSpecialHand = false;
    float heightCardUp = 0.f;
    engine::TreePtr<engine::ui::Button> btnConfirmSort, btnDrop;
    engine::TreePtr<engine::SkeletonAnimation> animClock;
    engine::TreePtr<engine::Label> lbClock;

    // The last "finish", one entry per seated player in message order (each
    // seat held until the next finish).
    std::vector<engine::RefPtr<Player>> listPlayerFinish;
    std::vector<int64_t> listChipStackFinish;
    std::vector<int64_t> listMoneyFinish;
    std::vector<int32_t> listMultipleFinish;

    // Popups.
    engine::TreePtr<engine::Scale9Sprite> spriteRule;
    engine::TreePtr<engine::Scale9Sprite> bgJackpot;
    engine::TreePtr<engine::Scale9Sprite> bgHistory;
    engine::TreePtr<engine::ui::ListView> scrollHistory;

    // Action tags.
    static constexpr int kCountdownTag = 0x42470001;
    static constexpr int kDealTag = 0x42470002;
    static constexpr int kFinishTag = 0x42470003;
    static constexpr int kBankerPlateTag = 0x42470004;
    static constexpr int kTipTag = 0x42470005;
    static constexpr int kSortOpenTag = 0x42470006;

protected:
    BoogyiView() = default;
    ~BoogyiView() override;

private:
    Card* makeCard(float baseScale);
    // The local seat's cards in the overlay (null entries skipped).
    std::vector<Card*> myCards() const;
    void setSumFonts(bool positive);
};
