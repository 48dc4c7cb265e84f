#pragma once
// The offers popup. One instance at a time. Built so far: the frame with its title;
// the popup's content comes with its subsystem.

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class OfferView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static OfferView* create(EFFECT_TYPE effect);
    static OfferView* getInstance() { return instance; }
    void onRelease() override;

    static engine::TreePtr<OfferView> instance;

private:
    friend class BasePopup;  // its factory
    OfferView() = default;
    bool initView();
};
