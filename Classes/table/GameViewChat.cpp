/*
 * Turns an incoming chat message into a text bubble, an emote or both, and opens the quick chat
 * panel from the chat button. The two field readers give an empty string for a field of the wrong
 * type, so handleChatTable chooses what to show by testing for emptiness. seatViewPosition tells
 * where a named player's view stands in this screen's own coordinates.
 */
#include "core/ResourcePaths.h"
#include "engine/base/Log.h"
#include "platform/JsonUtil.h"
#include "platform/SoundManager.h"
#include "table/ChatText.h"
#include "table/CommonAction.h"
#include "table/GameView.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "table/QuickChat.h"

namespace {

// A seat name may come as a string or an integer; anything else reads as "".
std::string nameField(const rapidjson::Value& message, const char* key) {
    const rapidjson::Value* v = JsonUtil::member(message, key);
    if (v == nullptr) return std::string();
    if (v->IsString()) return JsonUtil::asString(v);
    // Int64 is tried first, so the next branch serves just the values above the signed 64-bit
    // maximum.
    if (v->IsInt64()) return std::to_string(v->GetInt64());
    if (v->IsUint64()) return std::to_string(v->GetUint64());
    engine::log("chattable: \"%s\" is neither a text nor an integer; read as empty", key);
    return std::string();
}

std::string textField(const rapidjson::Value& message, const char* key) {
    if (JsonUtil::has(message, key) && !JsonUtil::isString(message, key)) {
        engine::log("chattable: \"%s\" is not a text; ignored", key);
        return std::string();
    }
    return JsonUtil::getString(message, key);
}

}  // namespace

void GameView::handleChatTable(const rapidjson::Value& message) {
    if (!message.IsObject()) return;
    const std::string name = nameField(message, "Name");
    const std::string target = nameField(message, "NName");
    const std::string text = textField(message, "Data");
    const std::string code = textField(message, "T");
    // The two parts are independent: a message with both "Data" and "T" shows both.
    if (!text.empty()) {
        if (ChatText* bubble = ChatText::create()) bubble->showChatText(name, text);
    }
    if (!code.empty()) {
        if (CommonAction* action = CommonAction::create()) action->emoAction(name, target, code);
    }
}

void GameView::onChatClick(engine::Ref*) {
    SoundManager::playSFX(res::SOUNDS_CLICK_MP3.c_str());
    // The panel is made once and shown again on later clicks; after a failed create quickChat
    // stays null, so the next click tries again.
    if (quickChat != nullptr) {
        quickChat->onShow();
        return;
    }
    QuickChat* panel = QuickChat::create();
    if (panel == nullptr) return;
    addChild(panel, 300);
    quickChat = panel;
}

// Writes out just when it returns true. A view under another node goes through world space, since
// its position is relative to that parent.
bool GameView::seatViewPosition(const std::string& name, engine::Vec2& out) const {
    if (name.empty()) return false;
    const Player* seat = getPlayer(name);
    if (seat == nullptr || seat->playerView == nullptr) return false;
    const PlayerView* view = seat->playerView.get();
    const engine::Node* parent = view->getParent();
    if (parent == this || parent == nullptr) {
        out = view->getPosition();
    } else {
        out = convertToNodeSpace(parent->convertToWorldSpace(view->getPosition()));
    }
    return true;
}
