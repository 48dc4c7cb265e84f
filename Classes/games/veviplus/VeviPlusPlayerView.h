#pragma once
// The seat view of the Vevi Plus table: the plain seat view with a smaller
// avatar and the name plate under it; no score on the seat.

#include <string>

#include "table/PlayerView.h"

class VeviPlusPlayerView : public PlayerView {
public:
    static VeviPlusPlayerView* create();
    VeviPlusPlayerView* initView() { return this; }
    // Absolute layout: the same result however often it runs.
    void updatePlayerAvata(std::string name) override;
    // The seat shows no score on this table.
    void setScore(int) {}

protected:
    VeviPlusPlayerView() = default;
};
