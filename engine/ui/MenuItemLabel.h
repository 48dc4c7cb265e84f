#pragma once
// A menu item showing a label (or any node): it grows by SELECTED_ZOOM while
// selected and takes the disabled colour while disabled.

#include <string>

#include "engine/ui/MenuItem.h"

namespace engine {

class MenuItemLabel : public MenuItem {
public:
    static constexpr float SELECTED_ZOOM = 1.2f;

    static MenuItemLabel* create(Node* label);
    static MenuItemLabel* create(Node* label, const Callback& callback);
    bool initWithLabel(Node* label, const Callback& callback);

    // The content size follows the new label.
    void setLabel(Node* label);
    Node* getLabel() const { return _label; }
    // For a Label: its text ("" otherwise).
    void setString(const std::string& text);
    std::string getString() const;
    void setDisabledColor(const Color3B& color) { _disabledColor = color; }
    const Color3B& getDisabledColor() const { return _disabledColor; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemLabel() = default;

private:
    Node* _label = nullptr;
    Color3B _disabledColor = Color3B(126, 126, 126);
    Color3B _colorBackup = Color3B::WHITE;
    float _originalScale = 1.f;
};

}  // namespace engine
