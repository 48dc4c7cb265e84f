#pragma once
// The ranking popup. One instance at a time. Built so far: the
// frame with its title and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class RankGame : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static RankGame* create(EFFECT_TYPE effect);
    static RankGame* getInstance() { return instance; }
    void onRelease() override;

    void reloadListView();

    static engine::TreePtr<RankGame> instance;

private:
    friend class BasePopup;  // its factory
    RankGame() = default;
    bool initView();
};
