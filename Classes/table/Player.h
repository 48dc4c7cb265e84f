#pragma once
// One seated player of the open table: what the server sent about him, the
// cards the game screens put in front of him and the seat view that shows
// him. Reference counted, never added to the scene; the table screen holds
// it in its seat list.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "engine/scene/TreePtr.h"
#include "table/Card.h"

class PlayerView;

namespace engine {
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// One Binh win record of a seat: the opponent it takes a score from.
struct BinhWin {
    std::string name;
    int32_t score = 0;
};

// A seat's Binh round: what the result says of it and the running total.
struct BinhRound {
    bool foul = false;
    int64_t moneyChange = 0;
    // The seat's money after the round ("AG"), when the result carried it.
    bool hasFinalMoney = false;
    int64_t finalMoney = 0;
    int32_t rowPoints[3] = {0, 0, 0};  // front, middle, back
    int32_t rowBonus[3] = {0, 0, 0};
    int32_t total = 0;
    // The second of the arranging countdown at which the face-down fan next shuffles.
    int32_t nextShuffle = 0;
};

class Player : public engine::Node {
public:
    static Player* create();
    // Creates the seat view for the current game and wires its end-of-turn
    // and touch callbacks to this seat.
    bool init() override;

    // Pushes every shared member into the seat view.
    void updatePlayerView();
    // Shows money in the seat view.
    void updateMoney();
    // The view counts from the old money to newMoney; then money becomes
    // newMoney, raised to 0 when negative, and is shown at once.
    void updateMoney(long long newMoney, bool effect);
    void startTurn(float seconds);
    void endTurn();
    // Shows vip as the seat's star text.
    void updateVip();
    void updateLevel();
    void setReady(bool ready);
    // Forced false in the games without a table host; a host is also ready.
    void setHost(bool host);
    void setDealer(bool dealer, bool animate);
    void setTrangThai(int32_t code);
    // Resets the per-hand state and removes the seat's cards.
    void clearState();
    // Removes the cards of listCard and listCard1..7 from the table;
    // listCard8 and listCard9 stay.
    void clearAllCard();
    // "+N" for a gain, "N" for a loss, nothing for 0.
    void effectChangeMoney(long long amount);
    void effectTextFly(const std::string& text, bool negative);
    // Opens the player-info popup for this seat (not while only watching).
    void infoUser();
    // The position of the last card of the list, or (0, 0) when empty.
    static engine::Vec2 getPosCardLastVector(const std::vector<engine::RefPtr<Card>>& cards);

    // --- shared members ---
    std::string name;
    int64_t money = 0;
    int64_t userId = 0;
    int32_t vip = 0;
    int32_t level = 0;
    int32_t avatarId = 0;
    std::string avatarUrl;
    std::string ipAddress;
    bool isReady = false;
    bool isHost = false;
    bool isTurn = false;
    bool isDealer = false;
    // The seat view, owned by the table screen's node tree; null until
    // init, and again once the view leaves the tree.
    engine::TreePtr<PlayerView> playerView;
    // Each list holds a reference to its cards, so a card that leaves the
    // table by another route is still safe to remove here.
    using CardList = std::vector<engine::RefPtr<Card>>;
    CardList listCard;
    CardList listCard1, listCard2, listCard3, listCard4, listCard5, listCard6, listCard7, listCard8,
        listCard9;

    // --- per-hand state, reset by clearState ---
    int64_t betMoney = 0;
    int32_t specialType = 0;
    int32_t swapCount = 0;
    std::vector<int32_t> listCode;
    bool isFold = false;
    bool isWinAll = false;
    bool isArranged = false;
    // Vevi Plus: the seat's pok hand has been shown this round.
    bool isPokShown = false;

    // --- further per-game lists and values (the game screens own them) ---
    std::vector<engine::Sprite*> listSprite;
    std::vector<engine::ui::Button*> listButton;
    std::vector<int32_t> listInt;
    std::vector<BinhWin> listBinhWin;
    BinhRound binhRound;
    std::vector<int64_t> listLong;
    // Bohn's own copy of the seat money.
    int64_t moneyBohn = 0;

    // Unhooks the seat view's callbacks when the view outlives the seat.
    ~Player() override;

protected:
    Player() = default;
};
