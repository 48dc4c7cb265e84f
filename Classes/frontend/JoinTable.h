#pragma once
// The one-line input popup of the lobby (a table number), or, after
// setInfoGift, the gift-code entry. One instance at a time. Built so far: the
// frame with its title and the edit box; the rest comes with the front end.

#include <string>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

namespace engine::ui {
class EditBox;
}

class JoinTable : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static JoinTable* create(EFFECT_TYPE effect);
    static JoinTable* getInstance() { return instance; }
    void onRelease() override;

    // Turns the popup into the gift-code entry.
    void setInfoGift();
    bool isGiftCode() const { return _giftCode; }

    engine::TreePtr<engine::ui::EditBox> editBox;

    static engine::TreePtr<JoinTable> instance;

private:
    friend class BasePopup;  // its factory
    JoinTable() = default;
    bool initView();
    bool _giftCode = false;
};
