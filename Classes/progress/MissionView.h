#pragma once
// The missions popup: up to four social missions as cards in a horizontal
// strip (verify the phone number, share the code, share a photo, contact the
// administrators), each with its reward; a tap opens the card's panel beside
// it, the verify card starts the verification at once. One instance at a time.

#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

namespace engine {
class Node;
class Ref;
namespace ui {
class Button;
class ListView;
}  // namespace ui
}  // namespace engine

class MissionView : public BasePopup {
public:
    // The live instance, or a new popup kept as the live instance.
    static MissionView* create(EFFECT_TYPE effect);
    static MissionView* getInstance() { return instance; }
    void onRelease() override;

    // A card's tap: collapses the others, then verifies or toggles its panel.
    void onClickMission(engine::Ref* sender);

    bool isVerifyPending = false;
    std::vector<engine::TreePtr<engine::ui::Button>> listMission;  // the cards shown, in order
    engine::TreePtr<engine::ui::ListView> listViewMission;

    static engine::TreePtr<MissionView> instance;

private:
    friend class BasePopup;  // its factory
    MissionView() = default;
    bool initView();
    void buildCard(int mission, float delay);
    void buildPanel(int mission, engine::ui::Button* card);
    void collapse(engine::ui::Button* card);
    engine::Size _slot;
};
