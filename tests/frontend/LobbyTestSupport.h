/*
 * Prepares the lobby for tests and reads back what it shows or sends. A test writes the pictures
 * into the environment's assets first, fills the level list in the shared configuration and then
 * opens the lobby, because sizes and tiles depend on both. The configuration, the user and the
 * open lobby are reached through the game's singletons, so the helpers and the code under test
 * work on the same state. The finders work on the live scene and can return null, which callers
 * must check.
 */
#pragma once
// The lobby tests' shared set-up: pictures with real sizes (so tiles and
// buttons take taps), bet levels, and readers of what the lobby shows.

#include <string>
#include <vector>

#include "../ui/PopupTestSupport.h"
#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/LtvData.h"
#include "core/User.h"
#include "core/ViewId.h"
#include "platform/StringUtil.h"
#include "ui/ProgressLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "frontend/GameListView.h"
#include "frontend/LobbyView.h"
#include "support/ImageBytes.h"

namespace lobbytest {

inline GameConfigManager* config() { return GameConfigManager::getInstance(); }
inline User* user() { return GamePlayManager::getInstance()->user; }

inline void writeLobbyPictures(DispatchEnv& env) {
    popuptest::writePictures(env);
    const auto& a = env.core().assets();
    // Writes 0.png to 11.png, all 150 x 200.
    for (int i = 0; i < 12; ++i) a.write("img/lobbynew/" + std::to_string(i) + ".png", assettest::makePng(150, 200));
    a.write("img/lobbynew/btn_search.png", assettest::makePng(60, 60));
    a.write("img/lobbynew/bkg_lobby.png", assettest::makePng(100, 100));
    a.write("img/lobbynew/bkg_blue.png", assettest::makePng(100, 100));
    a.write("img/lobbynew/title_game.png", assettest::makePng(200, 60));
    a.write("img/lobbynew/title_room.png", assettest::makePng(200, 60));
    a.write("img/lobbynew/text_best_eng.png", assettest::makePng(60, 20));
    a.write("img/popups/base/bkg_title_popup_full.png", assettest::makePng(100, 60));
    a.write("img/popups/chat/btn_send_message.png", assettest::makePng(80, 60));
    a.write("img/popups/setting/line_blue_bgr.png", assettest::makePng(100, 2));
    a.write("img/popups/createtable/btn_circle.png", assettest::makePng(60, 60));
    a.write("img/popups/createtable/bkg_bar.png", assettest::makePng(100, 20));
    a.write("img/popups/createtable/bkg_warning_bar.png", assettest::makePng(100, 20));
    a.write("img/popups/createtable/bkg_slid_ball.png", assettest::makePng(30, 30));
    a.write("img/popups/createtable/bkg_money_create_table.png", assettest::makePng(120, 40));
}

// Builds one bet level from the fields the tests vary. Whatever is not set here keeps the default
// that LtvData gives it.
inline LtvData level(long long mark, long long minAg, long long maxAg, int room, int players = 0) {
    LtvData l;
    l.mark = mark;
    l.minAgCon = minAg;
    l.maxAgCon = maxAg;
    l.room = room;
    l.currplay = players;
    return l;
}

// A lobby on the home screen, as the home screen opens it.
inline LobbyView* openLobby(DispatchEnv& env) {
    GameListView* home = env.openHome();
    LobbyView* lobby = LobbyView::create();
    home->addChild(lobby);
    // The lobby is entered in the UI manager and made the current view, so code that looks for it
    // through either one finds it open.
    GameUIManager::getInstance()->lobbyView = lobby;
    GamePlayManager::getInstance()->setCurView(LOBBYVIEW);
    return lobby;
}

inline std::vector<engine::ui::Widget*> columns(LobbyView* lobby) {
    return lobby->listBet->getItems();
}

inline engine::ui::Button* tile(DispatchEnv& env, int index) {
    // Tiles are found by name, so index 3 looks for "bet_3". The cast gives null when nothing was
    // found or the node is not a button.
    return dynamic_cast<engine::ui::Button*>(env.core().driver().findByName("bet_" + std::to_string(index)));
}

inline engine::Label* labelOf(engine::Node* node, const std::string& name) {
    // A null node is passed through as null, so lookups can be chained without a check between
    // them. A child that is not a label also gives null.
    return node != nullptr ? dynamic_cast<engine::Label*>(node->getChildByName(name)) : nullptr;
}

// The JSON texts of sent service requests holding `part`.
inline size_t sentWith(const std::string& part) {
    // Counts requests, not occurrences: a text that holds the part twice adds one. The count
    // covers all that DispatchEnv has recorded as sent, not just the latest step.
    size_t n = 0;
    for (const std::string& json : DispatchEnv::sent())
        if (json.find(part) != std::string::npos) ++n;
    return n;
}

}  // namespace lobbytest
