#pragma once
// The player-info popup of a table. Built so far: the frame with its title
// and the friend-button refresh (recorded in UiCallLog); the popup comes with
// the card-table foundation.

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class InfoUserView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static InfoUserView* create(EFFECT_TYPE effect = EFFECT_SCALE);
    static InfoUserView* getInstance() { return instance; }
    void onRelease() override;
    // Refreshes the add-friend button.
    void updateBtnFrieend();

    static engine::TreePtr<InfoUserView> instance;

private:
    InfoUserView() = default;
    bool initView();
};
