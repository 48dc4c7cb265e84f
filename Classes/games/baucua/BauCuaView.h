#pragma once
// The Bau Cua dice table screen (game 8803): 21 gates on a board, a bet of the
// chosen amount per tap, every player's chips flying onto the gates from the
// server's broadcasts, the start banners and the betting countdown, and at
// "finish" the dice, the winning gates, the sweep of losing gates, the pay of
// winning ones and the chips back to their owners, then the seats' results.
// The base handles seats and table events. Timed steps carry the round's
// number and their own tags. Main thread only.

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "table/GameView.h"

class Chip;
class HistoryDice;
class NodeMucCuoc;
namespace engine {
class Label;
class Node;
class SkeletonAnimation;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

class BauCuaView : public GameView {
public:
    enum Tag {
        kTagStartSequence = 3001,
        kTagEndOpen = 3002,
        kTagEndMarks = 3003,
        kTagEndCollect = 3004,
        kTagEndPay = 3005,
        kTagEndReturn = 3006,
        kTagEndRelease = 3007,
        kTagShakeSound = 3008,
        kTagBanner = 3009,
        kTagShake = 3011,
        kTagMoneyRefresh = 3012,
        kTagTickSound = 3013,
    };

    static BauCuaView* create();
    void initView();

    void gameStart();
    void gameEnd(const rapidjson::Value& msg);
    void setTimeStart(int seconds);
    void startCountDown();
    void updatebetmoney();
    void onBet(Player* player, std::vector<std::string> gateIds, std::vector<std::string> amounts);
    void unBet(std::string name);
    void congTienAm(const std::string& name, int64_t amount) override;
    void showRule() override;
    void onBackClick(engine::Ref* sender) override;
    void onGateTap(int gateIndex);

    void setDice(int d1, int d2, int d3);
    std::vector<int> listGateWin() const;
    void updateHistory(int d1, int d2, int d3);
    // The chooser follows the money (its selection is kept).
    void updateValueCasinoCoins();

    engine::TreePtr<engine::Sprite> spriteTable;
    std::vector<engine::TreePtr<engine::ui::Button>> listGate;
    int64_t selectedBet = 100;
    int32_t timeCountDown = 0;
    engine::TreePtr<engine::Node> animClock;
    engine::TreePtr<engine::Label> lblTime;
    engine::TreePtr<engine::SkeletonAnimation> animStart;
    engine::TreePtr<engine::SkeletonAnimation> animStartBet;
    engine::TreePtr<engine::SkeletonAnimation> animShake;
    int32_t dice1 = 1, dice2 = 1, dice3 = 1;
    // The three dice bodies, each with its face as a child.
    std::vector<engine::TreePtr<engine::Sprite>> spriteDice;
    std::vector<engine::TreePtr<engine::Sprite>> spriteFace;
    std::vector<engine::TreePtr<Chip>> listChipOnTable;
    std::vector<engine::TreePtr<Chip>> listMyChip;
    bool isCanBet = false;
    int64_t myTotalBet = 0;
    int32_t countMyBet = 0;
    // The dice history, oldest first, at most ten.
    std::vector<std::vector<int>> listHistory;
    engine::TreePtr<HistoryDice> historyDice;
    engine::TreePtr<NodeMucCuoc> nodeMucCuoc;
    engine::TreePtr<engine::ui::Button> layerRule;
    engine::TreePtr<engine::ui::Button> btnShop;
    // The last result's winning gate indices.
    std::vector<int> lastWinningGates;
    // This round's "finish" was shown: a repeat is ignored until the next
    // "startgame" (which moves the round on) or a table snapshot.
    RoundFlag isFinishSeen{roundSteps};
    // This round's "startgame" (or a snapshot in its betting time) was taken
    // and its betting time runs: a "startgame" is ignored until the round's
    // "finish", the end of its countdown or another table snapshot.
    RoundFlag isStartSeen{roundSteps};

private:
    void clearLastBets();
    engine::Vec2 gatePosition(int gateIndex) const;
    engine::Vec2 seatPosition(const std::string& name) const;
    void countdownTick();
    void initBauCuaRule();
    void initAnimation();
    void placeDice();
    void showBanner(engine::SkeletonAnimation* banner);
    void shakeDice();
    // Fades the dice and their faces in after lead seconds and out after hold.
    void flashDice(float lead, float hold);
    void removeChip(Chip* chip);
    std::string text(const char* key) const;

protected:
    BauCuaView() = default;
    ~BauCuaView() override = default;
};
