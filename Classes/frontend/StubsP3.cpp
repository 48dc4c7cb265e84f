// Stand-in until the home screen's game list exists.
#include "frontend/GameListView.h"
#include "frontend/LobbyView.h"
#include "ui/GameUIManager.h"

void lobbyBackToGameList(GameListView*) {
    if (LobbyView* lobby = GameUIManager::getInstance()->lobbyView.get()) lobby->setVisible(false);
}
