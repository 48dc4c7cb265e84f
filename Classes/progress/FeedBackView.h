#pragma once
// The feedback popup. One instance at a time. Built so far: the frame with its title;
// the popup's content comes with its subsystem.

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class FeedBackView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static FeedBackView* create(EFFECT_TYPE effect);
    static FeedBackView* getInstance() { return instance; }
    void onRelease() override;

    static engine::TreePtr<FeedBackView> instance;

private:
    friend class BasePopup;  // its factory
    FeedBackView() = default;
    bool initView();
};
