#pragma once
// The leaderboard popup. One instance at a time. Built so far: the
// instance rule and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "ui/PopupTypes.h"
#include "messages/TopData.h"

class TopgameView : public engine::Layer {
public:
    // The live popup, or a new one.
    static TopgameView* create(EFFECT_TYPE effect);
    static TopgameView* getInstance() { return instance; }
    bool init() override;

    // Sorts (tabs 0 and 1) and shows the current tab.
    void updateList();
    // Refreshes one row.
    void updateItemInlist(std::string name);

    // Rows of the three tabs, owned.
    std::vector<TopData*> listTopRich;
    std::vector<TopData*> listFollow;
    std::vector<TopData*> listTopVip;

    static engine::TreePtr<TopgameView> instance;

private:
    TopgameView() = default;
    ~TopgameView() override;
    EFFECT_TYPE _effect = EFFECT_NONE;
};
