#pragma once
// The one-line input popup of the home screen: a table number, or, after
// setInfoGift, the gift-code entry whose send button sends the code as typed.
// One instance at a time; a tap outside it leaves it open.

#include <string>

#include "engine/scene/TreePtr.h"
#include "engine/ui/EditBoxDelegate.h"
#include "ui/BasePopup.h"

namespace engine::ui {
class Button;
class EditBox;
}  // namespace engine::ui

class JoinTable : public BasePopup, public engine::ui::EditBoxDelegate {
public:
    // The live popup when there is one, else a new one kept as the instance.
    static JoinTable* create(EFFECT_TYPE effect);
    static JoinTable* getInstance() { return instance; }
    void onRelease() override;

    // Turns the popup into the gift-code entry and takes over a code waiting
    // from a tapped notification.
    void setInfoGift();
    bool isGiftCode() const { return _giftCode; }
    // Sends the code (an empty box shows "error_empty" and keeps the popup).
    void onSend();

    void editBoxEditingDidBegin(engine::ui::EditBox*) override {}
    void editBoxEditingDidEnd(engine::ui::EditBox*) override {}
    void editBoxReturn(engine::ui::EditBox*) override {}

    engine::TreePtr<engine::ui::EditBox> edtCode;
    engine::TreePtr<engine::ui::Button> btnSend;

    static engine::TreePtr<JoinTable> instance;

private:
    friend class BasePopup;  // its factory
    JoinTable() = default;
    bool initView();
    bool _giftCode = false;
};
