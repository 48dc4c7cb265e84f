#pragma once
// The player-info popup of a table. Built so far: the instance rule and the
// friend-button refresh (recorded in UiCallLog); the popup comes with the
// card-table foundation.

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"

class InfoUserView : public engine::Layer {
public:
    static InfoUserView* create();
    static InfoUserView* getInstance() { return instance; }
    bool init() override;
    // Refreshes the add-friend button.
    void updateBtnFrieend();

    static engine::TreePtr<InfoUserView> instance;

private:
    InfoUserView() = default;
};
