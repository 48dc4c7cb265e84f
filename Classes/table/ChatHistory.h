#pragma once
// The chat log panel of a table screen: text lines, emoticon lines, system
// lines and lines with a player's small card pictures, oldest first. It
// starts small; a tap on it enlarges it with a full-screen backdrop, and a
// tap on the top strip or anywhere outside shrinks it again. The game that
// places it fills it from its own handlers.

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/TreePtr.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine::ui {
class Button;
class ListView;
}  // namespace engine::ui

class ChatHistory : public engine::Node, public engine::ui::EditBoxDelegate {
public:
    static ChatHistory* create();

    void addTextChat(std::string text, std::string name, bool withLine);
    // Only "*e1" ... "*e12" add a row.
    void addEmojiChat(std::string code, std::string name);
    // A system line under the system display name, without a separator.
    void addAleftChat(std::string text);
    void addChatWithCards(std::string text, std::vector<int> cards, bool withLine);
    // The small card picture of a code in the current game.
    std::string getResourceByCode(int code);

    void onZoomInClick(engine::Ref* sender);
    void onZoomOutClick(engine::Ref* sender);

    // No edit box is attached; these only keep the delegate complete.
    void editBoxReturn(engine::ui::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::ui::EditBox* editBox) override;
    void editBoxTextChanged(engine::ui::EditBox* editBox, const std::string& text) override;

    bool isZoomedIn() const;

    engine::TreePtr<engine::ui::ListView> listChat;
    engine::TreePtr<engine::ui::Button> bgZoomOut;
    engine::TreePtr<engine::ui::Button> bgZoomIn;
    engine::TreePtr<engine::ui::Button> btnCollapse;
    engine::TreePtr<engine::ui::Button> bgBlack;

    static constexpr const char* kSystemName = "Sorvik";
    static constexpr int kNameBytes = 8;
    // The most lines the log keeps; a new line past it drops the oldest.
    static constexpr size_t kMaxRows = 150;

private:
    ChatHistory() = default;
    bool init() override;
    void sendChat() {}
    void appendRow(engine::Node* row);
    void addSeparator(engine::Node* row, bool visible);
};
