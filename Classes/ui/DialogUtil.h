#pragma once
// The dialog box: a dark panel with a message and one, two or three labelled
// buttons, each with an optional action, an optional countdown that presses
// one button when it reaches zero, and an optional close button. A pressed
// button runs its action, then the dialog leaves its parent. The whole window
// takes touches while it is shown. Main thread only.

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/TreePtr.h"

namespace engine {
class Label;
class Scale9Sprite;
namespace ui {
class Button;
}
}  // namespace engine

// Layouts: 0 one button, 1 two, 2 three; any other value none.
typedef int DIALOG_TYPE;

class DialogUtil : public engine::Node {
public:
    static constexpr float kWidth = 660.f;
    static constexpr float kHeight = 320.f;

    static DialogUtil* create();
    bool init() override;

    void setMessage(const std::string& text);
    // Creates the buttons of the layout with these captions (a caption is
    // used only when its button exists), places them and starts the opening
    // animation. Once per dialog.
    void setType(DIALOG_TYPE type, const std::string& text1, const std::string& text2, const std::string& text3);
    void setCallBack1(std::function<void()> callback) { _callback1 = std::move(callback); }
    void setCallBack2(std::function<void()> callback) { _callback2 = std::move(callback); }
    void setCallBack3(std::function<void()> callback) { _callback3 = std::move(callback); }
    // Counts `seconds` down on button 1, 2 or 3 (which 0, 1, 2) and presses
    // it at zero; any other value or a missing button starts nothing.
    void setTimeCountDown(int seconds, DIALOG_TYPE which);
    // The corner button: closes with a sound and runs no action.
    void addButtonClose();

    void onBtn1Click(engine::Ref* sender);
    void onBtn2Click(engine::Ref* sender);
    void onBtn3Click(engine::Ref* sender);
    // Removes the dialog from its parent.
    void onClose();

    const std::string& getMessage() const { return _message; }
    DIALOG_TYPE getType() const { return _type; }
    // Buttons of the layout (0 to 3).
    int getButtonCount() const;
    // Caption of button 1, 2 or 3; "" when it does not exist.
    std::string getButtonText(int index) const;
    // Button 1, 2 or 3 and its label; null when it does not exist.
    engine::ui::Button* getButton(int index) const;
    engine::Label* getButtonLabel(int index) const;
    engine::Scale9Sprite* getPanel() const { return _background; }
    engine::Label* getMessageLabel() const { return _messageLabel; }
    engine::ui::Button* getCloseButton() const { return _closeButton; }
    int getCountDown() const { return _countDown; }

private:
    DialogUtil() = default;
    void press(const std::function<void()>& callback);
    // Button 1, 2 or 3 by its index 0, 1, 2.
    void pressButton(int index, engine::Ref* sender);
    void tick(int index);

    std::string _message;
    DIALOG_TYPE _type = -1;
    std::string _text[3];
    engine::TreePtr<engine::Scale9Sprite> _background;
    engine::TreePtr<engine::Label> _messageLabel;
    engine::TreePtr<engine::ui::Button> _button[3];
    engine::TreePtr<engine::Label> _label[3];
    engine::TreePtr<engine::ui::Button> _closeButton;
    std::function<void()> _callback1;
    std::function<void()> _callback2;
    std::function<void()> _callback3;
    int _countDown = 0;
    std::string _countDownText;
};
