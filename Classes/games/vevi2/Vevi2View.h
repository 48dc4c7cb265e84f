#pragma once
// The Vevi2 table screen (game 1001): seven seats, one of them the banker who
// holds a pot for a term of games; every other seated player bets against
// him, looks at two cards, may draw a third and is compared with him.
//
// Two halves: the screen, the seats, the bets, the banker and the countdowns,
// joining and leaving (first block); the cards, the squeeze, the results and
// the payouts (second block). Per-seat lists hold seven entries indexed by
// seat slot (slotOf); node members are tree pointers. Main thread only.

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/TreePtr.h"
#include "games/vevi2/PlayerVevi.h"
#include "games/vevi2/rules/Vevi2BetRules.h"
#include "platform/StringUtil.h"
#include "table/Card.h"
#include "table/CardSqueeze.h"
#include "table/GameView.h"
#include "table/Player.h"

class BoxBetMoney;
class ChatHistory;

namespace engine {
class EventListenerTouchOneByOne;
class Label;
class Node;
class Scale9Sprite;
class SkeletonAnimation;
class Sprite;
class Touch;
class Event;
namespace ui {
class Button;
class Slider;
}  // namespace ui
}  // namespace engine

// What the round marks on one seat (cleared at each deal).
struct Vevi2SeatRound {
    int32_t rate = 0;
    // Settled in the first comparison.
    bool compared = false;
    // Shown as a Vevi hand when the banker's options opened.
    bool revealedVevi = false;
};

class Vevi2View : public GameView {
public:
    static Vevi2View* create();

    // ---- screen, seats, bets, banker, joining (V1) ----

    // Building (create runs initView once).
    void initView();
    void initTableView();
    void initAnimation();
    void initNodeBtn();
    void setGameConfig(int64_t stake, int32_t tableId, int32_t turnTime) override;
    // Has no effect.
    void setInfoTable() {}

    // Shared helpers of both halves.
    // True only when the local player is seated and holds the bank.
    bool isLocalBanker() const;
    // Only watching: from the watch snapshot until the server deals the
    // local player in (a deal, a seat snapshot or a rejoin). The round's
    // end does not end it; a watcher sends no game request.
    bool isWatcher() const { return gameState == 2 || isWatching; }
    // The seat's slot on the ring, or -1 (logged) when it is not 0..6.
    int slotOf(Player* seat) const;
    // A newcomer takes the place of a seat that left this round.
    void clearSeatPlace(Player* newcomer) override;
    // The seat, card and bet-box points of a slot; (0, 0) for a bad slot.
    engine::Vec2 seatPos(int slot) const;
    engine::Vec2 cardPos(int slot) const;
    engine::Vec2 betPos(int slot) const;
    // The downloaded text of key, and the same through the checked formatter.
    std::string text(const char* key) const;
    std::string fmt(const char* key, std::initializer_list<StringUtil::FormatArg> args) const;
    // The banker mark onto the banker's bet box and the plate behind his seat.
    void placeBankerMarks();
    // The join line in the table chat (once per screen).
    void writeJoinLine();
    // The draw, no-draw and compare buttons; the two advance-choice buttons.
    void hideDecisionButtons();
    void hideAdvanceButtons();
    // Shown while another seat's draw turn runs and the local one is still
    // to come; a tap ticks that choice (1 draw, 2 stand) or clears it.
    void showAdvanceButtons();
    void onAdvanceChoice(int choice);
    void refreshAdvanceTicks();
    // The term notice of the banker's last three games, shown for 2.0 s.
    void showTermNotice(int gamesRemaining);
    // A seat view's avatar size on this table (measured once).
    engine::Size seatAvatarSize();

    // Bet panel and slider.
    void createListBetBtn();
    // The row and slider built for the same amounts on the same screen put
    // back as a new row starts; false when they must be built again.
    bool resetListBetBtn(float screenWidth);
    void updateListBetBtn();
    void initNodeSlide();
    void updateSlideStatus();
    void percentChangedEvent(engine::Ref* sender, int eventType);
    void setCurrentBet(int64_t amount);
    void resetBkgBet(bool resetAmount);
    void showNodeSlide();
    void onConfirmSlide();

    // Banker, countdowns and the start of a round.
    void setInfoBanher(std::string name, long long pot, int gamesRemaining, long long bankerMoney,
                       bool showChange);
    void setTimeStart(int type, int seconds);
    void setStateNotice(int state);
    void setReadyGame(int seconds);
    void beforeStartGame(const rapidjson::Value& document);
    // Empties the card layer, hides results and badges and every seat's cards.
    void clearRoundDisplay();

    // Joining, leaving, change table, rule panel, rejoin and watching.
    void handleJtable(const rapidjson::Value& document) override;
    void handleLtable(const std::string& name, const std::string& message, int32_t errorCode) override;
    void leave() override;
    void onBackClick(engine::Ref* sender) override;
    void soldBackGame();
    void onDoiBanClick(engine::Ref* sender) override;
    void showRule() override;
    void hideRule();
    void playSound(std::string name);
    void reconnectGame(const rapidjson::Value& document);
    void viewTable(const rapidjson::Value& document);
    // Each "ArrP" entry's bet and cards; ownCodes collects the local codes.
    void rebuildRound(const rapidjson::Value& document, bool ownCodes);

    // Layers and fixed widgets.
    engine::TreePtr<engine::Node> nodeCard;
    engine::TreePtr<engine::Node> nodeChip;
    engine::TreePtr<engine::Node> nodeSpare;
    engine::TreePtr<engine::Node> nodeCountdown;
    engine::TreePtr<engine::ui::Button> btnTip;
    engine::TreePtr<engine::ui::Button> btnDraw;
    engine::TreePtr<engine::ui::Button> btnNotDraw;
    engine::TreePtr<engine::ui::Button> btnCompare;
    // The advance choices (draw, stand) made before the local player's draw
    // turn, each with its tick; at the places of btnDraw and btnNotDraw.
    engine::TreePtr<engine::ui::Button> btnAdvanceDraw;
    engine::TreePtr<engine::ui::Button> btnAdvanceStand;
    engine::TreePtr<engine::Sprite> tickAdvanceDraw;
    engine::TreePtr<engine::Sprite> tickAdvanceStand;
    engine::TreePtr<engine::Scale9Sprite> bgBet;
    engine::TreePtr<engine::Sprite> bgGameRemain;
    engine::TreePtr<engine::Label> lbGameRemain;
    engine::TreePtr<engine::Scale9Sprite> bgBanker;
    engine::TreePtr<engine::Node> nodeRule;
    engine::TreePtr<ChatHistory> chatHistory;
    std::vector<engine::TreePtr<engine::Sprite>> listTableSprites;

    // Animations.
    engine::TreePtr<engine::SkeletonAnimation> animStart;
    engine::TreePtr<engine::SkeletonAnimation> animNotice;
    engine::TreePtr<engine::SkeletonAnimation> animBankerWin;
    engine::TreePtr<engine::Label> lbBankerWin;
    engine::TreePtr<engine::SkeletonAnimation> animBanker;
    std::vector<engine::TreePtr<engine::SkeletonAnimation>> listAnimReadyBet;
    std::vector<engine::TreePtr<engine::SkeletonAnimation>> listAnimReadyCard;
    std::vector<engine::TreePtr<engine::SkeletonAnimation>> listAnimLight;

    // Per-seat widgets.
    std::vector<engine::TreePtr<BoxBetMoney>> listBoxBet;
    std::vector<engine::TreePtr<engine::Scale9Sprite>> listBgResult;
    std::vector<engine::TreePtr<engine::Scale9Sprite>> listBonus;
    std::vector<engine::TreePtr<engine::Scale9Sprite>> listVevi;
    std::vector<engine::TreePtr<engine::Scale9Sprite>> listLose;

    // Banker and table state.
    std::string bankerName;
    int64_t bankerPot = 0;
    int32_t gameRemain = 0;
    bool isNoLimit = false;
    int32_t waitTime = 12;
    int32_t bankerWaitTime = 12;
    int32_t timeCountdown = 0;
    int64_t potFinish = 0;
    int64_t potPayBank = 0;
    int64_t agOldBanker = 0;
    // The seat "banker_old_update" pays: the name it carries, not whoever
    // holds the bank when the payout runs.
    std::string oldBankerName;
    std::string turnName;
    std::vector<PlayerVevi> listPlayerVevi;
    // Seats whose players left while a round ran; held until removed.
    std::vector<engine::RefPtr<Player>> listPlayerLeave;
    std::map<std::string, Vevi2SeatRound> seatRound;
    // The round (roundSteps) moves on at each deal, each countdown to a
    // round, each "finish" and each rebuild; delayed steps and retries keep
    // the round they started in and drop when it has moved on.
    // Runs fn after seconds under tag while the round is still the current
    // one; unlike roundSteps.later, steps of one tag run side by side (a
    // retry per player, a turn per "timeout").
    void roundStep(int tag, float seconds, std::function<void()> fn);

    // The local player's hand.
    std::vector<int> listCardCode;
    int32_t myScore = 0;
    int32_t myRate = 0;
    // -1 none, 1 draw, 2 stand.
    int32_t myAdvanceChoice = -1;
    // The local player's draw turn of this round has started.
    bool isMyTurnStarted = false;
    float scaleCardDeal = 0.5f;
    float scaleCardOther = 0.8f;
    float scaleCardMine = 1.15f;
    float timeDeal = 0.f;
    int32_t countHandPlayed = 0;
    int64_t myWin = 0;

    // Bet panel and slider.
    std::vector<engine::TreePtr<engine::ui::Button>> listBtnBet;
    std::vector<int64_t> listBetValue;
    // The amounts and screen width the bet row was built for.
    std::vector<int64_t> builtBetValues;
    float builtBetWidth = -1.f;
    engine::TreePtr<engine::Node> nodeSlide;
    engine::TreePtr<engine::ui::Button> bgSlide;
    engine::TreePtr<engine::ui::Slider> sliderBet;
    engine::TreePtr<engine::Label> lbSlideValue;
    engine::TreePtr<engine::ui::Button> btnBetOpen;
    engine::TreePtr<engine::ui::Button> btnSlideConfirm;
    // The slider's five tick amounts, top first.
    std::vector<int64_t> listSlideValue;
    std::vector<engine::TreePtr<engine::Label>> listSlideLabel;
    int64_t currentBet = 0;
    int64_t maxBet = 550000;
    int64_t minBet = 1000;
    // The slider's bounds as last computed; no bet can be confirmed while
    // canConfirm is false (money or pot below the stake).
    Vevi2BetBounds slideBounds;

    // Flags.
    bool isEnglish = false;
    bool isStableReceived = false;
    bool isBankerInfo = false;
    bool isPayBank = false;
    bool isJoinNoticeShown = false;
    bool isCompareRound1 = false;
    bool isBetTime = true;
    bool isDrawTime = false;
    bool isHandOver = true;
    bool isReconnected = false;
    bool isMyWin = false;
    bool isChipSoundPlayed = false;
    bool isLeaveRegistered = false;
    bool isWatching = false;
    // Set while a game is open (read by the change-table action).
    bool isOpenTable = false;

    // The screen's touch listener (bound to the squeeze's touch handling).
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    // Leave retries made while a round runs.
    int32_t leaveRetries = 0;
    // The confirmed leave's closing step is pending.
    bool isLeaving = false;
    engine::Size avatarSize;
    // Action tags of the screen's own delayed steps.
    static constexpr int kNoticeHideTag = 0x56320001;
    static constexpr int kBankerMarkTag = 0x56320002;
    static constexpr int kTermNoticeTag = 0x56320003;
    static constexpr int kBetPanelTag = 0x56320004;
    static constexpr int kOpenTableTag = 0x56320005;
    static constexpr int kLeaveTag = 0x56320006;
    static constexpr int kBetOpenTag = 0x56320007;
    static constexpr int kDrawOpenTag = 0x56320008;

    // ---- hand: cards, squeeze, results, payouts (V2) ----

    // The deal, bets, banker options, Vevi hands and draws.
    void startGame(const rapidjson::Value& cards, int rate, int score, std::string cardType);
    void showCards(std::string name);
    void datCuoc(std::string name, long long amount, bool alreadyPaid);
    void setOptionBanher(int seconds, bool compareDisabled, bool drawDisabled, bool standDisabled);
    void veviVevi(Player* seat, int score, int rate, const std::vector<int>& cards);
    void addPlayerVevi(std::string name, int score, int rate, const rapidjson::Value& cards);
    void setupBoc(int seconds, const rapidjson::Value& names);
    void setTurnReceiveCard(std::string name, int seconds);
    void bocBai(std::string name, int rate, int cardCode, int score, std::string cardType);
    // Runs fn after 0.3 s while the round is still the current one, at most
    // a bounded number of attempts.
    void scheduleRetry(int tag, int attempt, std::function<void(int)> fn);

    // The comparisons, the result and the banker's payout.
    void check3Card(const rapidjson::Value& list);
    void setValueResult(int seat, int score, int rate, int cardCount, std::string cardType);
    void setWinLose(int slot, bool win);
    void showBigestCard(Player* seat);
    void onFinish(const rapidjson::Value& list, long long pot);
    // Pays the old banker now when the result is over, else when it ends.
    void payChipToBanh();
    // The result's delayed steps (reveals, payouts, end, clean-up) run in
    // the order they were scheduled; a step runs once, on time or when the
    // next round starts first (settleResultNow runs every pending one at
    // once, a pending "finish" included).
    void addResultStep(float seconds, std::function<void()> fn);
    void settleResultNow();
    // Ends the round's draw phase: the pending turns, turn ends and bet and
    // draw retries are dropped and the decision buttons hidden.
    void endDrawPhase();
    // Opens the bet or draw phase (once a round): the ready marks show and
    // the waiting bets or draws go ahead.
    void openBets();
    void openDraws();
    // Keeps the table chat to its newest kChatRows rows.
    void trimChat();
    static constexpr size_t kChatRows = 100;
    std::vector<std::pair<uint64_t, std::function<void()>>> resultSteps;
    uint64_t resultStepId = 0;
    std::shared_ptr<rapidjson::Document> pendingFinish;
    bool isSettling = false;
    // A "finish" has come for this round: another is ignored until the next
    // countdown, deal or rebuild.
    RoundFlag isFinishSeen{roundSteps};

    // Cards on the table and the card squeeze.
    void createNodeSelectCard(std::vector<int> cards, int score, int rate, std::string cardType, int seconds,
                              std::string mode);
    void hideNodeSelectCard(std::string cardType);
    void addCardForSlide(int code);
    void createVectorCardForPlayer(std::string name, std::vector<int> codes, int score, int rate,
                                   std::string cardType, bool showLarge);
    void addCardForPlayer(Player* seat, int code, bool showLarge, int index, int count, int score, int rate,
                          std::string cardType, bool animate);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // The result step of a "finish" after delay seconds (onFinish, then the
    // base's end of round); the list is the screen's own copy.
    void scheduleFinish(std::shared_ptr<rapidjson::Document> list, float delay);
    // The draw turn of name starts 5.0 s later unless a new round began.
    void scheduleTurn(std::string name, int seconds);
    // A seat's cards face up at their reveal place (darkened on a loss).
    void revealHand(Player* seat, const std::vector<int>& codes, bool dark);
    // Three chips from one point to another in the payout's path; the first
    // runs onFirst when it lands. Invisible chips still fly.
    void flyThreeChips(engine::Vec2 from, engine::Vec2 to, bool visible, float rise,
                       std::function<void()> onFirstDrop, std::function<void()> onFirst);
    // The local hand's faces on the table cards and its result on slot 0.
    void showHandOnTable(const std::string& cardType);
    // Closes the squeeze once its draw or stand has been answered.
    void onSelectDraw();
    void onSelectNotDraw();
    void onSelectFinish();
    // Card codes of the banker's entry of the last comparison or result.
    std::vector<int> bankerCodes;
    int32_t bankerScore = 0;
    int32_t bankerRate = 0;
    std::string bankerCardType;
    // The local player settled in the first comparison.
    bool isMyCompared = false;

    // The squeeze: the table's one squeeze, its parts under the names the
    // screen gives them.
    CardSqueeze squeeze{12};
    engine::TreePtr<engine::Node>& nodeSelectCard = squeeze.nodeSelectCard;
    engine::TreePtr<engine::Scale9Sprite>& bgTimeSelect = squeeze.bgTimeSelect;
    engine::TreePtr<Card>& cardTopSelect = squeeze.cardTop;
    std::vector<engine::RefPtr<Card>>& listCardSelect = squeeze.listCardSelect;
    engine::TreePtr<engine::SkeletonAnimation>& animHand = squeeze.handAnimation;
    engine::TreePtr<engine::ui::Button>& btnSelectDraw = squeeze.btnDraw;
    engine::TreePtr<engine::ui::Button>& btnSelectNotDraw = squeeze.btnNotDraw;
    engine::TreePtr<engine::ui::Button>& btnSelectFinish = squeeze.btnFinish;
    int32_t& timeSelectCard = squeeze.timeSelectCard;
    std::string selectCardName;
    bool& isSelectCardOpen = squeeze.isSlideCard;
    bool& isCardSlid = squeeze.isOpenCard;
    engine::Vec2& posCardSlide = squeeze.posTouchBegan;
    bool isBankerFirstLook = true;

protected:
    Vevi2View() = default;
    ~Vevi2View() override;
};
