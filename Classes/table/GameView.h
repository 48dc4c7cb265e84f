#pragma once
// The base of every table screen: the common layout, the seats and their
// places round the table, the shared table events, leaving and the in-game
// menus. Each game's screen derives from it.

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "table/RoundSteps.h"
#include "table/rules/SeatLayout.h"
#include "table/rules/SeatMapping.h"

class InvitePlayerView;
class Player;
class QuickChat;

namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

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
    // The table screen the UI shell shows, or null.
    static GameView* current();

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
    // The round's number and its timed steps (see RoundSteps).
    RoundSteps roundSteps;

    // Leaves the table: while a round runs it tries again after 0.5 s;
    // otherwise the screen closes, the game list shows and the stored leave
    // record goes to the traffic telemetry.
    virtual void leave();
    // Hands GameUIManager::leavePacketJson to the traffic telemetry as
    // "LeavePacket" and empties it.
    void sendLeaveTracking();
    // Keeps the leave record (table, game, stake, reason) that
    // sendLeaveTracking reports.
    static void recordLeavePacket(int32_t tableId);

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
    // Hidden win, lose and (unless a table never shows a draw) draw
    // animations, one of each per point.
    void setAnimationWinLose(const std::vector<engine::Vec2>& points, bool withDraw = true);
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
    // The random source of the tip chips and thanks texts (rand() unless a
    // test sets one).
    std::function<int()> randomSource;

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

    // --- Screen, seats, table events, leaving and menus ---
    bool init() override;

    int64_t stake = 0;
    int32_t timeTurn = 20;
    bool isLeaveAfterRound = false;
    // Seats removed while they still held cards (each held by the screen).
    std::vector<Player*> leftPlayers;

    engine::TreePtr<engine::Scale9Sprite> tableLeft;
    engine::TreePtr<engine::Scale9Sprite> tableRight;
    engine::TreePtr<engine::ui::Button> btnMenu;
    engine::TreePtr<engine::ui::Button> btnReady;
    engine::TreePtr<engine::ui::Button> btnStart;
    engine::TreePtr<engine::ui::Button> btnShare;
    engine::TreePtr<engine::ui::Button> btnQuickChat;
    engine::TreePtr<engine::Sprite> autoExitIcon;
    engine::TreePtr<engine::Label> lbGameName;
    engine::TreePtr<engine::Label> lbTableInfo;
    // The dealer's node (z 200) of the layout; tips make it on first use
    // when the layout has not.
    engine::TreePtr<engine::Node> dealerLayer;
    engine::TreePtr<engine::Scale9Sprite> groupMenu;
    engine::TreePtr<engine::ui::Button> btnChangeTable;
    engine::TreePtr<engine::Scale9Sprite> groupMenuSlot;

    // Position of the seat in players (by name); 0 for an unknown seat.
    int32_t getIndexOriginal(Player* seat) const;
    // The seat's index relative to the local seat (the local seat is 0).
    int32_t getIndexOf(Player* seat) const;
    // The seat's slot on the ring after spreading (not clamped).
    int32_t getDynamicIndexOf(Player* seat) const;
    // The current game's seat table in window points.
    std::vector<engine::Vec2> getViewPos() const;
    // A table read by one game screen, in window points.
    std::vector<engine::Vec2> getExtraPos(SeatMapping::Extra which) const;
    // The point of table for a relative index after spreading, clamped.
    engine::Vec2 getPosDynamic(const std::vector<engine::Vec2>& table, int32_t relativeIndex) const;
    // Bohn: the local seat first; elsewhere the order stays.
    void sortVectorPlayers();
    // Moves every seat view to its place.
    void updateViewPostions();
    // While a round runs the seats keep their places (the slot that
    // getDynamicIndexOf, getIndexOf and getPosDynamic answer): a seat that
    // joins takes a free place, one that leaves keeps its place empty, so
    // what the round put beside a seat stays beside it. The layout holds
    // from the first time a round (gameState not 0) asks for a place, or a
    // seat comes or goes during one or while a seat still has cards on the
    // table, until the table's end-of-round reset calls releaseSeatLayout.
    // A snapshot of the table lets it go as well.
    void holdSeatLayout();
    // The round's per-seat widgets are gone: the seats move to the places of
    // the current seat count.
    void releaseSeatLayout();
    bool isSeatLayoutHeld() const { return _seatLayout.held(); }
    // Whether slot is the held, empty place of a seat that left during the
    // round (what it had there stays until the round's end).
    bool isLeftSeatSlot(int slot) const;
    // Marks a seat ready; while a round runs, tries again every 0.5 s.
    void setReadyForPlayer(const std::string& name);
    void checkShowButtonReady();
    // Whether a seat not yet at the table can take a place (false, logged,
    // when every place of the table is taken).
    bool hasRoomForNewSeat(const std::string& name) const;
    // Removes a seat; one holding cards keeps them on the table.
    void removePlayer(const std::string& name, bool keepLayout);
    void setBackground(const std::string& picture);
    void onClickShareCaptureScreen(engine::Ref* sender);
    virtual void setStateGame() {}

    virtual void setGameConfig(int64_t stake, int32_t tableId, int32_t turnTime);
    virtual void handleStable(const rapidjson::Value& document);
    virtual void handleJtable(const rapidjson::Value& document);
    virtual void handleCtable(const rapidjson::Value& document);
    // Whether a "ctable" document seats the local player (the table's
    // creator, its first entry).
    bool seatsLocalCreator(const rapidjson::Value& document) const;
    // False (logged) for a "ctable" whose creator is another player: the
    // message is ignored, by the game's dispatcher as by handleCtable.
    bool acceptsCreatedTable(const rapidjson::Value& document) const;
    virtual void handleVtable(const rapidjson::Value& document);
    virtual void handleRjtable(const rapidjson::Value& document);
    void handleCCtable(const std::string& name);
    virtual void handleLtable(const std::string& name, const std::string& message, int32_t errorCode);
    virtual void handleLtableInGame(const std::string& name, int64_t money, int64_t secondAmount);
    // Adds amount to the seat's money 2.0 s later.
    virtual void congTienAm(const std::string& name, int64_t amount);
    // Tints each seat view: white when host or ready, grey otherwise.
    virtual void updateReadyStatus();
    // The start of a game. newRound: this message opens the round (no bet
    // phase came before it), so a layout still held from a round that ended
    // without its result is let go first (see beginRoundLayout).
    void handleBeforeStartGame(bool newRound = true);
    // A new round begins: the seats that left with cards go and a layout
    // still held from the round before is let go, before the new round
    // holds its own.
    void beginRoundLayout();
    // Whether a snapshot may seat one more entry: false (logged) once the
    // listed seats, with `reserved` places kept for seats still to come (the
    // local one), fill the table.
    bool snapshotHasRoom(size_t listed, size_t reserved, const std::string& name, const char* what) const;
    // The place held for a seat that left this round goes to newcomer: what
    // the table kept at that place for the leaver (its bet box, result
    // marks) is cleared. The leaver's cards go in the base.
    virtual void clearSeatPlace(Player* newcomer) { (void)newcomer; }
    // Holds queued game packets for delay seconds, then resets the round.
    virtual void handleFinishGame(float delay);
    // The end-of-round step that handleFinishGame schedules, run now.
    void endOfRoundReset();
    void setTurn(const std::string& name, std::function<void()> callback, int32_t seconds);
    void clearAllCard();

    virtual void onBackClick(engine::Ref* sender);
    virtual void onDoiBanClick(engine::Ref* sender);
    void onInviteClick(engine::Ref* sender);

    void showGroupMenu();
    void hideGroupMenu();
    void showGroupMenuSlot();
    void hideGroupMenuSlot();
    void onClickRule();
    virtual void showRule() {}

private:
    // Fills a seat from a seat entry of a table event; false (logged) when
    // the entry is not an object with a text "N".
    bool fillPlayer(Player* seat, const rapidjson::Value& entry);
    void applyBohnLayout(Player* seat);
    // Adds a seat's view to the screen and the seat to players.
    void seatPlayer(Player* seat);
    // The seats of a snapshot list, each name once and each held once;
    // known seats are reused. skipLocal leaves out the local name.
    std::vector<Player*> listedSeats(const rapidjson::Value& list, const char* what, bool skipLocal);
    // Makes listed (held) the seat list; seats not in it lose their views.
    void replaceSeats(std::vector<Player*> listed);
    // Seats that left with cards go, with their cards.
    void dropLeftSeats();
    // One of them goes, with its cards.
    void dropLeftSeat(std::vector<Player*>::iterator it);
    // A seat comes or goes: the others keep their places while a round runs
    // or cards lie before a seat (a deal or a result outside a round).
    bool keepsPlacesForSeatChange() const;
    // Keeps a seat that left with cards (held) until the next round.
    void keepLeftSeat(Player* seat);
    // The seat mapping of the current seat list, whatever the layout holds.
    int32_t liveIndexOf(Player* seat) const;
    engine::Vec2 livePos(const std::vector<engine::Vec2>& table, int32_t relativeIndex) const;
    // A round asking for a place holds the layout (see holdSeatLayout).
    void holdOnUse() const;
    void takeLayout() const;
    // Held layout: seats not yet placed in it take a free place.
    void placeJoiners();
    // A snapshot rebuilt the seats: the layout of the new list, placed.
    void relayout();
    mutable SeatLayout _seatLayout;
    int32_t _leaveRetries = 0;
    void sendKickNotEnoughChip(int64_t tableStake);
    engine::Scale9Sprite* buildMenu(bool slot);
    void slideMenu(engine::Scale9Sprite* panel, bool in);
    engine::Size _window;
    int32_t _finishCount = 0;

protected:
    GameView() = default;
    ~GameView() override;
};
