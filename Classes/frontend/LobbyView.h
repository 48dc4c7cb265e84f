#pragma once
// The table lobby of one game: a top bar (back button, the player's money),
// the chat panel with its game and world tabs on the left, and the bet-level
// panel on the right with the room tabs, the level columns, play now, table
// creation and find-table-by-number. Every control only sends a request or
// opens a popup; the table screen opens on the server's join answer.
// Created once by the home screen and shown again for later games.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/LtvData.h"
#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"

struct MsgChat;
class GameListView;
namespace engine {
class Label;
namespace ui {
class Button;
class EditBox;
class Layout;
class ListView;
}  // namespace ui
}  // namespace engine

class LobbyView : public engine::Layer {
public:
    using ChatPtr = std::shared_ptr<MsgChat>;

    static LobbyView* create();
    bool init() override;

    void initLobby();
    void initTopLobby();
    void initNodeChat();
    void initNodeTable();

    // Rebuilds the level columns of room 0 (normal) or 1 (VIP).
    void reloadListBet(int room);
    // Money label, title and the shown tab again.
    void updateMoney();

    // Shows tab 1 (game chat) or 2 (world chat) with its whole list.
    void reloadListChat(int tab);
    // Appends one row when that tab is shown.
    void updateListChat(MsgChat* line, int tab);
    engine::ui::Layout* createLayoutChat(MsgChat* line);
    void onClickSend(engine::Ref* sender);
    // The table invitation dialog (a second one replaces the first).
    void showInvite(std::string name, long long stake, int tableId, long long inviterMoney);

    // The tap on a level of a tab's list (a copy of the list and its index).
    void onClickLevel(const std::vector<LtvData>& levels, size_t index);
    void onClickPlayNow(engine::Ref* sender);
    void onClickCreateTable(engine::Ref* sender);
    void onClickFindTable(engine::Ref* sender);
    void onClickBack(engine::Ref* sender);

    engine::TreePtr<engine::ui::ListView> listBet;
    engine::TreePtr<engine::ui::ListView> listChat;
    engine::TreePtr<engine::ui::EditBox> edbChat;
    int32_t typeChat = 0;  // 0 none yet, 1 game chat, 2 world chat
    int32_t typeRoom = 0;  // 0 normal rooms, 1 VIP rooms
    int32_t countRoomNormal = 0;
    int32_t indexColumn = 0;
    int32_t indexBest = 0;
    engine::TreePtr<engine::Label> lbMoney;
    engine::TreePtr<engine::Label> lbTitle;
    // Lines of the shown tab, shared with the store (a line dropped there
    // stays alive while a row may still show it).
    std::vector<ChatPtr> listChatShow;
    engine::TreePtr<engine::ui::Button> btnRoomNormal;
    engine::TreePtr<engine::ui::Button> btnRoomVip;
    engine::TreePtr<engine::ui::Button> btnChatGame;
    engine::TreePtr<engine::ui::Button> btnChatWorld;
    engine::TreePtr<engine::ui::Button> btnPlayNow;
    engine::TreePtr<engine::ui::Button> btnCreateTable;
    engine::TreePtr<engine::ui::EditBox> edbFindTable;

private:
    LobbyView() = default;
};
