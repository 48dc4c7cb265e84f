#pragma once
// The leaderboard popup. One instance at a time. Built so far: the
// frame with its title and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"
#include "messages/TopData.h"

class TopgameView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static TopgameView* create(EFFECT_TYPE effect);
    static TopgameView* getInstance() { return instance; }
    void onRelease() override;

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
    friend class BasePopup;  // its factory
    TopgameView() = default;
    bool initView();
    ~TopgameView() override;
};
