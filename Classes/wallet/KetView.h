#pragma once
// The chip safe: the chips in hand and in the safe, deposit and withdraw
// with an amount box, the chip-gift popup and the safe's history. The server
// performs every move; the popup checks the amount and sends the request.
// One instance at a time. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "engine/ui/EditBoxDelegate.h"
#include "messages/HistoryData.h"
#include "ui/BasePopup.h"

namespace engine {
class Label;
class Node;
class Ref;
namespace ui {
class EditBox;
class ListView;
}  // namespace ui
}  // namespace engine

class KetView : public BasePopup, public engine::ui::EditBoxDelegate {
public:
    static KetView* create(EFFECT_TYPE effect);
    static KetView* getInstance() { return instance; }
    void onRelease() override;

    // Rebuilds the history list from listHistory.
    void onUpdateHistory();
    // Refreshes the chip-in-hand and chip-in-safe labels.
    void updateValueMoney();

    void onClickSendWithdrawal(engine::Ref* sender);
    void onClickBackToSafe(engine::Ref* sender);
    void onClickHistory(engine::Ref* sender);
    // The confirm button of the deposit/withdraw panel.
    void onConfirm();

    void editBoxEditingDidBegin(engine::ui::EditBox*) override {}
    void editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox*) override {}

    std::vector<HistoryData> listHistory;
    engine::TreePtr<engine::Node> nodeSafe;
    engine::TreePtr<engine::Node> nodeSendWithdrawal;
    engine::TreePtr<engine::Node> nodeHistory;
    engine::TreePtr<engine::Label> lbChipHand;
    engine::TreePtr<engine::Label> lbChipBank;
    engine::TreePtr<engine::Label> lbChipHandSend;
    engine::TreePtr<engine::Label> lbChipBankSend;
    engine::TreePtr<engine::Label> lbOk;
    engine::TreePtr<engine::ui::EditBox> editMoney;
    engine::TreePtr<engine::ui::ListView> listViewHistory;
    int64_t moneyInput = 0;
    bool isGuiTien = false;

    static engine::TreePtr<KetView> instance;

private:
    friend class BasePopup;  // its factory
    KetView() = default;
    bool initView();
    engine::Node* panel();
    void balanceBoxes(engine::Node* parent, engine::TreePtr<engine::Label>& hand, engine::TreePtr<engine::Label>& bank);
    void initSafe();
    void initSendWithdrawal();
    void initHistory();
};
