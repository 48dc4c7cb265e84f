#pragma once
// The betting panel of the Show table: the row of fold, check-or-fold, call,
// check, bet, confirm, raise, all-in and call-any buttons at the bottom
// right, the raise panel with its upright slider, and the choices made in
// advance while another player is in turn, carried out when the turn comes.
// The table screen feeds it the numbers and hides it between turns; the
// panel sends the player's action. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"

namespace engine {
class Label;
class Ref;
class Scale9Sprite;
class SkeletonAnimation;
class Sprite;
namespace ui {
class Button;
class Slider;
}  // namespace ui
}  // namespace engine

class NodeBet : public engine::Layer {
public:
    static NodeBet* create();

    static constexpr int kChips = 28;

    void setValue(long long min, long long max);
    void updatePotValue(long long pot);
    long long getCurrentBet() const { return currentBet; }
    void setCurrentBet(long long bet);
    // Lays the row out for a turn and carries out a held choice when the turn
    // is the local player's. seconds is not used.
    void updateStatusButton(bool isPlaying, long long bigBet, long long myBet, bool isMyTurn, int seconds);
    // Drops every held choice, shows or hides the nine buttons together and
    // always closes the raise panel.
    void setVisibleAllButtonBet(bool visible);
    void setVisibleCheckbox(bool visible);
    // Ticks the box of the first held choice.
    void updateViewBtnWhenHold();

    void onFordClick(engine::Ref* sender);
    void onCheckFordClick(engine::Ref* sender);
    void onCallClick(engine::Ref* sender);
    void onCheckClick(engine::Ref* sender);
    void onBetClick(engine::Ref* sender);
    void onConfirmClick(engine::Ref* sender);
    void onAllInClick(engine::Ref* sender);
    void onCallAnyClick(engine::Ref* sender);
    void on1PotClick(engine::Ref* sender);
    void on1per2Click(engine::Ref* sender);
    void onAdd2MarkClick(engine::Ref* sender);
    void onSub2MarkClick(engine::Ref* sender);
    void percentChangedEvent(engine::Ref* sender, int eventType);
    // The plus (1) and minus (0) keys.
    void calculator_chip_addsub(int up);

    // How many chip pictures the raise panel shows.
    int visibleChips() const;

    std::vector<engine::TreePtr<engine::Scale9Sprite>> listChip;
    engine::TreePtr<engine::SkeletonAnimation> animConfirm;
    engine::TreePtr<engine::ui::Button> nodeSlide;
    engine::TreePtr<engine::ui::Button> btnFold, btnCheckFold, btnCall, btnCheck, btnBet, btnConfirm, btnRaise,
        btnAllIn, btnCallAny;
    engine::TreePtr<engine::Sprite> cbCall, cbCallAny, cbCheckFold, cbFold, cbCheck;
    engine::TreePtr<engine::ui::Slider> slider;
    engine::TreePtr<engine::Label> lbBetValue;
    engine::TreePtr<engine::Label> lbFold, lbCheckFold, lbCall, lbCheck, lbBet, lbConfirm, lbRaise, lbAllIn, lbCallAny;

    long long minBet = 0;
    long long maxBet = 0;
    long long currentBet = 0;
    long long potValue = 0;
    long long allInValue = 0;
    long long lastCallValue = 0;
    bool isMyTurn = false;
    bool isHoldCheck = false, isHoldCheckFold = false, isHoldFold = false, isHoldCall = false, isHoldCallAny = false;
    bool isClick = false;

    // Tag of the 0.5 s re-enabling of a turn button.
    static constexpr int kReenableTag = 0x53420001;

protected:
    NodeBet() = default;

private:
    bool build();
    void buildSlidePanel();
    void buildButtons();
    void clearHolds();
    void showChips(int count);
    void reenableLater(engine::ui::Button* button);
};
