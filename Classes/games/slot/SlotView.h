#pragma once
// The slot machine table screen (game 8818): a five-reel machine with its
// header, reel board, bet controls and spin button. The base's table events
// (snapshot, joins, leaves) are handled as for any table. A spin charges the
// stake when it is sent; its result ("slotViews") stops the reels one by one
// and plays one tagged presentation; auto-spin and free spins start the next
// spin from its last step. Every timed step carries the spin's round number
// (roundSteps), so a step of an older spin does nothing. Main thread only.

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/TreePtr.h"
#include "engine/ui/Widget.h"
#include "games/slot/rules/SlotRules.h"
#include "table/GameView.h"

class ReelCol;
namespace engine {
class ClippingNode;
class DrawNode;
class Label;
class Node;
class Scale9Sprite;
class SkeletonAnimation;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

class SlotView : public GameView {
public:
    // Tags of the screen's own timed steps.
    enum Tag {
        kTagFinish = 1996,
        kTagStop = 2000,  // + column 0..4
        kTagRestart = 2010,
        kTagPresent = 2011,  // the presentation's start after the last stop
        kTagTungLine = 2012,
        kTagAllLines = 2013,
        kTagBarIdle = 2014,
        kTagSpinTimeout = 2015,
    };

    static SlotView* create();
    void initView();

    // --- Bet levels and spinning ---
    void onSpin();
    void updatetimepress(float dt);
    int findIdxMaxbet() const;
    void stopAllEffectSauFN();
    void onMinus();
    void onPlus();
    void onMaxBet();
    void onSpinTouch(engine::ui::Widget::TouchEventType type);
    void onTableTap();
    // The stake of the chosen level (0 when the index stands outside the list).
    int64_t lineBet() const;
    void updateTotalBet();
    void updateCaption();
    // A level list from a message: the default one when empty; the index clamped.
    void setMarkBet(SlotRules::Levels levels);

    // --- Configuration and results ---
    void handleSpin(bool normal, bool autoSpin, bool freeSpin);
    void genslot(std::vector<std::vector<int>> views);
    void CtableFreeSpin(int freeSpinCount, long long singleLineBet);
    void setfinish(long long agWin, std::vector<std::vector<int>> slotViews, std::vector<int> winningLine,
                   std::vector<long long> lineWins, int freeSpinLeft, int winType, long long ag, bool freeSpin);
    void stop(int winType);
    void finish();
    void findScatter(std::vector<int> lines);
    void findWild(std::vector<int> lines);
    void find5ofKind(std::vector<int> lines);
    // A spin whose result never came: the reels land where they are, the
    // controls come back and the balance is asked for.
    void onSpinTimeout();
    // Before a new configuration: a spin in flight is settled as its
    // time-out settles it (its late result dropped), a presentation is cut
    // short; either way auto-spin ends.
    void settleForConfiguration();
    // The money box shows the balance, except in the middle of a free-spin
    // series (whose wins the box shows at its end).
    void showBalance();
    // The spin button's face for the mode the machine is in.
    void showModeFace();
    // The visible symbols, [column][row].
    SlotRules::Grid visibleGrid() const;

    // --- Winning lines and the result bar ---
    void savePayLinePayTable(const rapidjson::Value& document);
    void setWinningScatter();
    void setWinningWild(std::vector<int> lines);
    void setWinningLine(std::vector<int> lines);
    void effectAllLine();
    void runWinningLineAll();
    void effectTungLine();
    void runWinningLine();
    void updateResult(int mode, std::vector<int> symbols, long long amount);

    // --- Effects, rules and leaving ---
    void updateMoney(engine::Label* label, long long to, long long from);
    void effect5ofKind();
    void effectFreeSpin();
    void effectBigWin();
    void effectMegaWin();
    void onBackClick(engine::Ref* sender) override;
    void showRule() override;
    void setData(int page);
    void showMoney(int64_t money);

    // Skin and geometry.
    float scaleFactor = 1.f;
    std::string pathImage;
    std::string pathAnimIcon;
    std::vector<engine::Color4F> listColorLine;
    // Table configuration.
    std::vector<std::vector<int>> listPayLine;
    std::vector<std::vector<int>> listPayTable;
    SlotRules::Levels listMarkBet;
    bool isReady = false;
    // Bet state.
    int32_t indexBet = 0;
    int64_t totalBet = 0;
    // Flags.
    bool isAutoSpin = false;
    bool isFreeSpin = false;
    bool isResultFreeSpin = false;
    bool isFinish = true;
    bool isRunningEff = false;
    bool isSpinning = false;
    // The spin in flight still waits for its result (the reels stop after it).
    bool resultAwaited = false;
    float timePress = 0.f;
    int32_t freeSpinCount = 0;
    // Result data.
    std::vector<std::vector<int>> listSlotViews;
    std::vector<int> listWinningLine;
    std::vector<long long> listLineWin;
    int64_t agWin = 0;
    int64_t agResult = 0;
    int64_t totalWinFreeSpin = 0;
    int32_t winType = 0;
    bool is5ofKind = false, isScatterWild = false, isBigWin = false, isMegaWin = false;
    int32_t typeWinFreeSpin = 0;
    int32_t countRunLine = 0;
    std::vector<std::vector<int>> listWinSlot;
    float timeFinish[8] = {};
    // The stake charged for the spin in flight (given back by nothing: the
    // server's "AG" or the balance asked for after a time-out settles it).
    int64_t chargedStake = 0;
    // The line bet the spin in flight was sent with (a free-spin series'
    // total is judged against it, whatever levels arrive meanwhile).
    int64_t spinLineBet = 0;
    // Spins sent and results taken, for the checks of tests and fuzzing.
    int32_t spinsSent = 0;
    int32_t resultsTaken = 0;

    // Widgets.
    engine::TreePtr<engine::Scale9Sprite> bgSlot;
    engine::TreePtr<engine::SkeletonAnimation> animBg;
    engine::TreePtr<engine::ui::Button> btnTable;
    std::vector<engine::TreePtr<ReelCol>> listReelCol;
    engine::TreePtr<engine::ui::Button> btnBuy, btnSpin, btnMinus, btnPlus, btnMaxBet, btnMenuSlot, btnRule;
    engine::TreePtr<engine::Label> lbTotalBetTitle, lbTotalBet, lbWinTitle, lbWin, lbMoney;
    engine::TreePtr<engine::SkeletonAnimation> animSpin;
    engine::TreePtr<engine::Node> nodeFreeSpin;
    engine::TreePtr<engine::Label> lbFreeSpin;
    engine::TreePtr<engine::SkeletonAnimation> animFreeSpinBorder, animSnow, animChipBay;
    engine::TreePtr<engine::Label> lbLineLeft, lbLineRight;
    engine::TreePtr<engine::Label> lbPressSpin;
    engine::TreePtr<engine::Sprite> imgPressSpin;
    engine::TreePtr<engine::Scale9Sprite> bgTableBlack;
    engine::TreePtr<engine::SkeletonAnimation> animRound;
    std::vector<engine::TreePtr<engine::DrawNode>> listDrawLine;
    std::vector<engine::TreePtr<engine::Node>> listAnimEffect;
    std::vector<engine::TreePtr<engine::Node>> listClipEffect;
    std::vector<std::vector<engine::TreePtr<engine::Sprite>>> listSpriteLine;
    std::vector<engine::TreePtr<engine::Sprite>> listSpriteResult;
    engine::TreePtr<engine::Scale9Sprite> nodeRule;
    engine::TreePtr<engine::Scale9Sprite> bgRule;
    engine::TreePtr<engine::Sprite> rulePage;
    int32_t indexRule = 0;

private:
    // Stops the screen's own timed steps (never a broad stop of its actions).
    void stopOwnSteps();
    // The world position of column c, row r's icon; false when missing.
    bool iconWorld(int column, int row, engine::Vec2& out) const;
    engine::Sprite* iconAt(int column, int row) const;
    // A celebration skeleton at the window centre with its touch-swallowing backdrop.
    engine::SkeletonAnimation* celebration(const std::string& folder, int z, float scale);
    std::string text(const char* key) const;
    std::string freeSpinText(int count) const;

protected:
    SlotView() = default;
    ~SlotView() override = default;
};
