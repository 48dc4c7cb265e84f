#pragma once
// The table-creation popup of the lobby. One instance at a time. Built so far: the frame with its title;
// the popup's content comes with its subsystem.

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class CreateTable : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static CreateTable* create(EFFECT_TYPE effect);
    static CreateTable* getInstance() { return instance; }
    void onRelease() override;

    static engine::TreePtr<CreateTable> instance;

private:
    friend class BasePopup;  // its factory
    CreateTable() = default;
    bool initView();
};
