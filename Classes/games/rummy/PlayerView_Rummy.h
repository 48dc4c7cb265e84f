#pragma once
// The Rummy seat view: the plain seat view with a dealer mark at the
// avatar's top corner, a score badge (the local hand's points) and a declare
// label (a declared player's losing points).

#include <string>

#include "table/PlayerView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class PlayerView_Rummy : public PlayerView {
public:
    static PlayerView_Rummy* create();

    // rightSide: the mark sits on the avatar's right corner.
    void setDealer(bool dealer, bool rightSide) override;
    void updatePlayerAvata(std::string name) override;
    // Points >= 0 show on the badge; below 0 hide it.
    void setScore(int points);
    // Points >= 0 show as a loss; below 0 hide the label.
    void setDeclare(int points);

    engine::Label* lbScore = nullptr;
    engine::Sprite* spScore = nullptr;
    engine::Label* lbDeclare = nullptr;
    engine::Sprite* spDealer = nullptr;

protected:
    PlayerView_Rummy() = default;

private:
    bool _hostMoved = false;
};
