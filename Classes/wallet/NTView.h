#pragma once
// The top-up popup; one instance at a time. Built so far: the instance rule;
// the popup's content comes with the wallet.

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "ui/PopupTypes.h"

class NTView : public engine::Layer {
public:
    // The live popup, or a new one.
    static NTView* create(EFFECT_TYPE effect);
    static NTView* getInstance() { return instance; }
    bool init() override;
    // Refreshes the popup's money figures (recorded in UiCallLog for now).
    void updateMoneyNT();

    static engine::TreePtr<NTView> instance;

private:
    NTView() = default;
    EFFECT_TYPE _effect = EFFECT_NONE;
};
