#pragma once
// The table-creation popup of the lobby: a slider and two step buttons over
// the game's bet levels, the chosen level's required money against the
// player's, and the button that asks the server for a table of that stake.
// One instance at a time. The level list may be replaced while the popup is
// open: every read checks the index against the list of that moment.

#include <cstdint>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

namespace engine {
class Label;
class Scale9Sprite;
namespace ui {
class Button;
class Slider;
}  // namespace ui
}  // namespace engine

class CreateTable : public BasePopup {
public:
    // The live instance when one exists, else a new one kept as the live instance.
    static CreateTable* create(EFFECT_TYPE effect);
    static CreateTable* getInstance() { return instance; }
    void onRelease() override;

    void updateSlider(engine::Ref* sender, int eventType);
    void onClickSubAdd(engine::Ref* sender);
    // Applies indexLevel to the widgets.
    void updateInfo();
    // After the level list changed: stays on the stake shown when the new
    // list has it, else on the nearest index there is.
    void refreshLevels();
    void onClickCreate(engine::Ref* sender);

    static engine::TreePtr<CreateTable> instance;

    engine::TreePtr<engine::Scale9Sprite> bgMinMoney;
    engine::TreePtr<engine::Label> lbMinMoney;
    engine::TreePtr<engine::Label> lbStake;
    engine::TreePtr<engine::ui::Button> btnSub;
    engine::TreePtr<engine::ui::Button> btnAdd;
    engine::TreePtr<engine::ui::Slider> sliderStake;
    engine::TreePtr<engine::ui::Button> btnCreate;
    int32_t indexLevel = 0;
    int32_t maxIndexLevel = 0;
    // The stake the popup shows (100 with no levels); the create request
    // sends only this one.
    int64_t shownStake = kNoLevelStake;
    static constexpr int64_t kNoLevelStake = 100;

private:
    friend class BasePopup;  // its factory
    CreateTable() = default;
    bool initView();
};
