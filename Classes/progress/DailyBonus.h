#pragma once
// The daily-bonus popup: the seven-day calendar of the login bonus, today's
// cell framed, earlier days grayed, and one claim button that sends the
// claim and closes. One instance at a time.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

namespace engine {
class Node;
class Ref;
}  // namespace engine

class DailyBonus : public BasePopup {
public:
    // The live instance, or a new popup kept as the live instance.
    static DailyBonus* create(EFFECT_TYPE effect);
    static DailyBonus* getInstance() { return instance; }
    void onRelease() override;

    // One day cell (day 1..7), named "dayCell<day>".
    engine::Node* createItem(int day);
    void onClickConfirm(engine::Ref* sender);

    static engine::TreePtr<DailyBonus> instance;

private:
    friend class BasePopup;  // its factory
    DailyBonus() = default;
    bool initView();
};
