#pragma once
// The base of every table screen. Built so far: the seats and their lookup
// by name; the screen comes with the card-table foundation.

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"

class InvitePlayerView;
class Player;
class QuickChat;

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

    // Leaves the table: while a round runs it tries again after 0.5 s;
    // otherwise the screen closes, the game list shows and the stored leave
    // record goes to the traffic telemetry.
    virtual void leave();
    // Hands GameUIManager::leavePacketJson to the traffic telemetry as
    // "LeavePacket" and empties it.
    void sendLeaveTracking();

    // Pot and jackpot displays and the jackpot-win effects (the values are
    // kept; the effects are recorded in UiCallLog until they are built).
    void setPot(long long pot);
    void setJackPot(long long jackpot);
    // The Binh jackpot banner.
    void showJackpotWin(std::string name, long long amount);
    // The jackpot effect over the winner's seat.
    virtual void hieuUngWinJackpot(std::string name, long long amount);
    int64_t potValue = 0;
    int64_t jackpotValue = 0;
    // The table's invite popup while it is open, else null.
    engine::TreePtr<InvitePlayerView> invitePopup;

    // --- Table chat, quick chat, emotes ---
    // A "chattable" message, handled once, when it arrives: the chat bubble
    // of "Name" when "Data" is not empty and, with "T", its emote or thrown
    // item. Game dispatchers that log chat lines must not call it again.
    virtual void handleChatTable(const rapidjson::Value& message);
    // The chat button: opens the quick-chat panel (built on the first tap).
    void onChatClick(engine::Ref* sender);
    // Where the seat view of the seated player named name sits on this
    // screen; false when no seat of that name has a view.
    bool seatViewPosition(const std::string& name, engine::Vec2& out) const;
    // The quick-chat panel once built; it lives as long as the screen.
    engine::TreePtr<QuickChat> quickChat;

protected:
    GameView() = default;
    ~GameView() override;
};
