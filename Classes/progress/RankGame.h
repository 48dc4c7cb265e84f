#pragma once
// The ranking popup. One instance at a time. Built so far: the
// instance rule and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "ui/PopupTypes.h"

class RankGame : public engine::Layer {
public:
    // The live popup, or a new one.
    static RankGame* create(EFFECT_TYPE effect);
    static RankGame* getInstance() { return instance; }
    bool init() override;

    void reloadListView();

    static engine::TreePtr<RankGame> instance;

private:
    RankGame() = default;
    EFFECT_TYPE _effect = EFFECT_NONE;
};
