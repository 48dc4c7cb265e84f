#pragma once
// The home screen with the game list and the table lobby. Built so far: the
// bet-list refresh hook; the screen comes with the front end.

#include "engine/scene/Layer.h"

class GameListView : public engine::Layer {
public:
    static GameListView* create();
    bool init() override;

    // Reloads the lobby's bet list after the bet levels changed.
    void updateListBet();
    int getUpdateListBetCount() const { return _updateListBetCount; }

private:
    GameListView() = default;
    int _updateListBetCount = 0;
};
