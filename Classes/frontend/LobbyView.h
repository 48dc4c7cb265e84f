#pragma once
// The table lobby of one game. Built so far: the chat and invitation calls
// of the service replies (recorded in UiCallLog); the screen comes with the
// front end.

#include <cstdint>
#include <string>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"

namespace engine {
class Label;
}

struct MsgChat;

class LobbyView : public engine::Layer {
public:
    static LobbyView* create();
    bool init() override;

    // Shows tab 1 (game chat) or 2 (world chat) and rebuilds it.
    void reloadListChat(int tab);
    // Appends one row when that tab is shown.
    void updateListChat(MsgChat* line, int tab);
    // A table invitation with accept and refuse buttons.
    void showInvite(std::string name, int64_t stake, int32_t tableId, int64_t inviterMoney);
    void updateMoney();
    // Rebuilds the bet list of room 0 (normal) or 1 (VIP).
    void reloadListBet(int room);
    engine::TreePtr<engine::Label> lbTitle;  // the game's name

private:
    LobbyView() = default;
};
