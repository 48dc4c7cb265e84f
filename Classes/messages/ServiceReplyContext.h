#pragma once
// Short names for the shared records and open screens the service reply
// handlers touch. Internal to the server message layer.

#include <string>

#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "frontend/GameListView.h"
#include "frontend/LobbyView.h"
#include "table/GameView.h"
#include "ui/GameUIManager.h"

namespace service_replies {

inline GamePlayManager* session() { return GamePlayManager::getInstance(); }
inline User* user() { return GamePlayManager::getInstance()->user; }
inline GameConfigManager* config() { return GameConfigManager::getInstance(); }
inline GameUIManager* ui() { return GameUIManager::getInstance(); }
// The open home screen, lobby and table screen, or null.
inline GameListView* home() { return ui()->gameListView; }
inline LobbyView* lobby() { return ui()->lobbyView; }
inline GameView* table() { return dynamic_cast<GameView*>(ui()->gameView.get()); }
inline std::string text(const char* key) { return ConfigLoader::getInstance()->CFS(key); }
// A one-button dialog; an empty text shows nothing.
inline void confirm(const std::string& message) { ui()->showConfirmDialog(message, false); }
inline void closeSpinner() { ui()->closeProgressLayer(); }

}  // namespace service_replies
