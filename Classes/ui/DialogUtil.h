#pragma once
// The dialog box: a message and one, two or three labelled buttons, each with
// an optional action. A pressed button runs its action and closes the dialog.
// The panel's look and its opening animation come with the UI shell; this
// holds the content and the button behaviour.

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/TreePtr.h"

namespace engine {
class Label;
}

// Layouts: 0 one button, 1 two, 2 three; any other value none.
typedef int DIALOG_TYPE;

class DialogUtil : public engine::Node {
public:
    static DialogUtil* create();
    bool init() override;

    void setMessage(const std::string& text);
    // Creates the buttons of the layout with these captions (a caption is
    // used only when its button exists).
    void setType(DIALOG_TYPE type, const std::string& text1, const std::string& text2, const std::string& text3);
    void setCallBack1(std::function<void()> callback) { _callback1 = std::move(callback); }
    void setCallBack2(std::function<void()> callback) { _callback2 = std::move(callback); }
    void setCallBack3(std::function<void()> callback) { _callback3 = std::move(callback); }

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

private:
    DialogUtil() = default;
    void press(const std::function<void()>& callback);

    std::string _message;
    DIALOG_TYPE _type = -1;
    std::string _text[3];
    std::function<void()> _callback1;
    std::function<void()> _callback2;
    std::function<void()> _callback3;
    engine::TreePtr<engine::Label> _messageLabel;  // a child
};
