#pragma once
// The base of every table screen. Built so far: the seats and their lookup
// by name; the screen comes with the card-table foundation.

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"

class InvitePlayerView;
class Player;

// Pot, jackpot, win effects, chips and tips.
class Chip;
namespace engine {
class Label;
class Scale9Sprite;
class SkeletonAnimation;
class Sprite;
}  // namespace engine

class GameView : public engine::Layer {
public:
    static GameView* create();

    // The seat whose name equals name, or null.
    Player* getPlayer(const std::string& name) const;
    // Appends a seat; the screen holds it until it is destroyed.
    void addPlayer(Player* player);

    // Seats in server order, each held by the screen.
    std::vector<Player*> players;
    // The local player's seat; null while only watching.
    Player* myPlayer = nullptr;
    // 0 waiting for a round, 1 a round runs, 2 only watching.
    int32_t gameState = 0;
    // The open table's id (set when the table takes its configuration).
    int32_t tableId = 0;

    // A "chattable" message: the chat bubble of "Name" and, with "T", its
    // emote or thrown item (recorded in UiCallLog until they are built).
    virtual void handleChatTable(const rapidjson::Value& message);
    // Leaves the table: while a round runs it tries again after 0.5 s;
    // otherwise the screen closes, the game list shows and the stored leave
    // record goes to the traffic telemetry.
    virtual void leave();
    // Hands GameUIManager::leavePacketJson to the traffic telemetry as
    // "LeavePacket" and empties it.
    void sendLeaveTracking();

    // --- Pot, jackpot, win effects, chips and tips ---
    // The ten-digit pot counter at the top centre (every game).
    virtual void setPot(long long pot);
    // The eleven-digit jackpot counter at the top right (Boogyi and Binh;
    // elsewhere nothing).
    virtual void setJackPot(long long jackpot);
    // The Binh jackpot banner over the whole screen; the seat gains amount.
    void showJackpotWin(std::string name, long long amount);
    // The jackpot effect over the winner's seat.
    virtual void hieuUngWinJackpot(std::string name, long long amount);
    // Hidden win, lose and draw animations, one of each per point.
    void setAnimationWinLose(const std::vector<engine::Vec2>& points);
    // The round's result flying up from position.
    void showEffectWhenFinish(engine::Vec2 position, long long amount);
    // A chip of amount flying from from to to at 1000 units a second; kept in
    // listChip from the start and on the screen after arriving.
    void flyChipToTable(engine::Vec2 from, engine::Vec2 to, long long amount, bool keepVisible,
                        std::function<void()> onArrival);
    // Three chips from the tipping seat to the dealer, the amount at the
    // dealer, then the dealer's thanks.
    void tipDealer(std::string name, long long amount);
    void showTipsThanks(std::string name);

    int64_t potValue = 0;
    int64_t jackpotValue = 0;
    // The counters' panels and their digit labels (children of the panels),
    // left to right.
    engine::TreePtr<engine::Scale9Sprite> potPanel;
    std::vector<engine::Label*> listPotDigits;
    engine::TreePtr<engine::Scale9Sprite> jackpotPanel;
    std::vector<engine::Label*> listJackpotDigits;
    std::string jackpotWinnerName;
    int64_t jackpotWinAmount = 0;
    engine::TreePtr<engine::Scale9Sprite> jackpotWinBanner;
    engine::TreePtr<engine::Label> jackpotWinLabel;
    std::vector<engine::TreePtr<engine::SkeletonAnimation>> listAnimWin;
    std::vector<engine::TreePtr<engine::SkeletonAnimation>> listAnimLose;
    std::vector<engine::TreePtr<engine::SkeletonAnimation>> listAnimDraw;
    // Every chip flown; never emptied while the screen lives.
    std::vector<engine::TreePtr<Chip>> listChip;
    // The dealer a game sets up: the Vevi animation (Vevi2, Vevi Plus) or the
    // dealer picture (the other games).
    engine::TreePtr<engine::SkeletonAnimation> dealerAnim;
    engine::TreePtr<engine::Sprite> dealerSprite;
    // The node of the dealer's thanks bubbles (z 200); made on first use when
    // the layout has not made it.
    engine::TreePtr<engine::Node> dealerLayer;
    // The random source of the tip chips and thanks texts (rand() unless a
    // test sets one).
    std::function<int()> randomSource;

    // The table's invite popup while it is open, else null.
    engine::TreePtr<InvitePlayerView> invitePopup;

protected:
    GameView() = default;
    ~GameView() override;
};
