#pragma once
// The settings popup. One instance at a time. Built so far: the frame with its title;
// the popup's content comes with its subsystem.

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class SettingView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static SettingView* create(EFFECT_TYPE effect);
    static SettingView* getInstance() { return instance; }
    void onRelease() override;

    static engine::TreePtr<SettingView> instance;

private:
    friend class BasePopup;  // its factory
    SettingView() = default;
    bool initView();
};
