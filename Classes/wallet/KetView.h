#pragma once
// The chip-safe popup. One instance at a time. Built so far: the
// frame with its title and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"
#include "messages/HistoryData.h"

class KetView : public BasePopup {
public:
    // A new popup, kept as the live instance.
    static KetView* create(EFFECT_TYPE effect);
    static KetView* getInstance() { return instance; }
    void onRelease() override;

    // Rebuilds the history list from listHistory.
    void onUpdateHistory();
    // Refreshes the chip-in-hand and chip-in-safe labels.
    void updateValueMoney();

    std::vector<HistoryData> listHistory;

    static engine::TreePtr<KetView> instance;

private:
    friend class BasePopup;  // its factory
    KetView() = default;
    bool initView();
};
