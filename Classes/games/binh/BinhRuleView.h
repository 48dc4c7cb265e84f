#pragma once
// The Binh rule popup of the table. One instance at a time. Built so far: the frame with its title;
// the popup's content comes with its subsystem.

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class BinhRuleView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static BinhRuleView* create(EFFECT_TYPE effect);
    static BinhRuleView* getInstance() { return instance; }
    void onRelease() override;

    static engine::TreePtr<BinhRuleView> instance;

private:
    friend class BasePopup;  // its factory
    BinhRuleView() = default;
    bool initView();
};
