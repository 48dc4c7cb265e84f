#pragma once
// The quick-chat panel of a table screen: an emoticon tab with twelve
// emoticons, a text tab with nine preset phrases of the game, and a one-line
// box for free text. A pick goes to the table as a chat request and the
// panel shrinks to nothing; it is built once and lives with its screen.

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/TreePtr.h"
#include "engine/ui/EditBoxDelegate.h"

namespace engine::ui {
class Button;
class EditBox;
class ListView;
}  // namespace engine::ui

class QuickChat : public engine::Node, public engine::ui::EditBoxDelegate {
public:
    static QuickChat* create();

    // Grows back from the current scale to 1 over 0.2 s.
    void onShow();
    // Click sound, then shrinks to 0 over 0.2 s.
    void onClose(engine::Ref* sender);
    void onTabEmoClick(engine::Ref* sender);
    void onTabTextClick(engine::Ref* sender);
    // Sends the typed text when it is longer than 1 byte; always empties the
    // box and closes.
    void onSendClick(engine::Ref* sender);

    void editBoxReturn(engine::ui::EditBox* editBox) override;
    void editBoxEditingDidEnd(engine::ui::EditBox* editBox) override;
    void editBoxTextChanged(engine::ui::EditBox* editBox, const std::string& text) override;

    // The phrase key i (1 ... 9) of the game: "chat_text_ingame" filled
    // with the game id and i.
    static std::string phraseKey(int gameId, int i);

    engine::TreePtr<engine::ui::Button> bgChat;
    engine::TreePtr<engine::ui::Button> btnTabEmo;
    engine::TreePtr<engine::ui::Button> btnTabText;
    engine::TreePtr<engine::Node> nodeEmo;
    engine::TreePtr<engine::Node> nodeText;
    engine::TreePtr<engine::ui::EditBox> editBox;

    static constexpr float kScaleSeconds = 0.2f;
    static constexpr int kShowActionTag = 0x51c;

private:
    QuickChat() = default;
    bool init() override;
    void initNodeEmo();
    void initNodeText();
    engine::ui::ListView* makeList(engine::Node* page);
    void scaleTo(float scale);
};
