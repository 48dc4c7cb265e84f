#pragma once
// The player's level: the current and the next level, the experience bar
// with what is still needed, and the row of level milestones with their two
// rewards, passed levels marked and locked ones locked. Built once from the
// records at opening. One instance at a time; main thread only.

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class LevelGameView : public BasePopup {
public:
    // The live instance when there is one, else a new popup kept as it.
    static LevelGameView* create(EFFECT_TYPE effect);
    static LevelGameView* getInstance() { return instance; }
    void onRelease() override;

    void initTop();
    void initBot();

    static engine::TreePtr<LevelGameView> instance;

private:
    friend class BasePopup;  // its factory
    LevelGameView() = default;
    bool initView();
};
