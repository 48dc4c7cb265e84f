#pragma once
// The send-chips popup with the receiver's id prefilled. One instance at a
// time. Built so far: the frame with its title and the receiver's id; the
// popup's content comes with its subsystem.

#include <string>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class SendGift : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static SendGift* create(const std::string& userId, EFFECT_TYPE effect);
    static SendGift* getInstance() { return instance; }
    void onRelease() override;

    std::string userId;  // the receiver

    static engine::TreePtr<SendGift> instance;

private:
    SendGift() = default;
    bool initView();
};
