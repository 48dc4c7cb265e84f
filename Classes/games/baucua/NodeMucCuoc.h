#pragma once
// The Bau Cua bet-level chooser: five chip buttons; the first four follow the
// player's money (the highest chip worth ten times into it and the three
// below, never lower than the four smallest), the fifth bets all the money.
// The selected button carries a highlight; every selection runs the callback.

#include <functional>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/TreePtr.h"

namespace engine::ui {
class Button;
}

class NodeMucCuoc : public engine::Node {
public:
    static NodeMucCuoc* create();
    bool init() override;

    void setCallBack(std::function<void()> callback) { callBack = std::move(callback); }
    // The value of the selected button's chip type (type 15: the local seat's money).
    long long getSelectedGold() const;
    void updateValueCasinoCoins();
    void onClickBtn(engine::ui::Button* button);
    // Selects the selected button again (its highlight and the callback).
    void resetAffterBet();

    engine::TreePtr<engine::ui::Button> selectedButton;
    std::vector<engine::TreePtr<engine::ui::Button>> listButton;
    std::function<void()> callBack;

protected:
    NodeMucCuoc() = default;
};
