#pragma once
// The player-level table popup. One instance at a time. Built so far: the frame with its title;
// the popup's content comes with its subsystem.

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class LevelGameView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static LevelGameView* create(EFFECT_TYPE effect);
    static LevelGameView* getInstance() { return instance; }
    void onRelease() override;

    static engine::TreePtr<LevelGameView> instance;

private:
    friend class BasePopup;  // its factory
    LevelGameView() = default;
    bool initView();
};
