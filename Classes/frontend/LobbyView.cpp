#include "frontend/LobbyView.h"

#include "messages/MsgChat.h"
#include "ui/UiCallLog.h"

LobbyView* LobbyView::create() {
    auto* view = new LobbyView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool LobbyView::init() {
    if (!engine::Layer::init()) return false;
    setName("lobbyView");
    return true;
}

void LobbyView::reloadListChat(int tab) { UiCallLog::record("LobbyView::reloadListChat(" + std::to_string(tab) + ")"); }

void LobbyView::updateListChat(MsgChat* line, int tab) {
    UiCallLog::record("LobbyView::updateListChat(" + (line ? line->text : std::string()) + "," + std::to_string(tab) +
                      ")");
}

void LobbyView::showInvite(std::string name, int64_t stake, int32_t tableId, int64_t inviterMoney) {
    UiCallLog::record("LobbyView::showInvite(" + name + "," + std::to_string(stake) + "," + std::to_string(tableId) +
                      "," + std::to_string(inviterMoney) + ")");
}

void LobbyView::updateMoney() { UiCallLog::record("LobbyView::updateMoney()"); }
