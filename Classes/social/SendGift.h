#pragma once
// Chips from the chip safe to another player by id, with the VIP fee's cap
// and the ordered checks. One instance at a time. Main thread only.

#include <cstdint>
#include <string>

#include "engine/scene/TreePtr.h"
#include "engine/ui/EditBoxDelegate.h"
#include "ui/BasePopup.h"

namespace engine::ui {
class EditBox;
}

class SendGift : public BasePopup, public engine::ui::EditBoxDelegate {
public:
    static SendGift* create(const std::string& userId, EFFECT_TYPE effect);
    static SendGift* getInstance() { return instance; }
    void onRelease() override;

    // The amount box: digits only, capped, written back with separators.
    void editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox*) override {}
    void onClickSend(engine::Ref* sender);
    void onClickSearch(engine::Ref* sender);
    // An overlay of the followed players; a row fills the recipient box.
    void showListFriends();

    std::string userId;  // the recipient given at opening
    engine::TreePtr<engine::ui::EditBox> edtId;
    engine::TreePtr<engine::ui::EditBox> edtValue;
    int64_t valueGold = 0;
    int64_t feePercent = 10;

    static engine::TreePtr<SendGift> instance;

private:
    SendGift() = default;
    bool initView();
};
