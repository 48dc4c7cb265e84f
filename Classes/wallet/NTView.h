#pragma once
// The top-up popup; one instance at a time. Built so far: the instance rule;
// the popup's content comes with the wallet.

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class NTView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static NTView* create(EFFECT_TYPE effect);
    static NTView* getInstance() { return instance; }
    void onRelease() override;
    // Refreshes the popup's money figures (recorded in UiCallLog for now).
    void updateMoneyNT();

    static engine::TreePtr<NTView> instance;

private:
    friend class BasePopup;  // its factory
    NTView() = default;
    bool initView();
};
