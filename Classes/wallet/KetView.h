#pragma once
// The chip-safe popup. One instance at a time. Built so far: the
// instance rule and the calls the service replies make (recorded in
// UiCallLog); the popup's content comes with its subsystem.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/TreePtr.h"
#include "ui/PopupTypes.h"
#include "messages/HistoryData.h"

class KetView : public engine::Layer {
public:
    // The live popup, or a new one.
    static KetView* create(EFFECT_TYPE effect);
    static KetView* getInstance() { return instance; }
    bool init() override;

    // Rebuilds the history list from listHistory.
    void onUpdateHistory();
    // Refreshes the chip-in-hand and chip-in-safe labels.
    void updateValueMoney();

    std::vector<HistoryData> listHistory;

    static engine::TreePtr<KetView> instance;

private:
    KetView() = default;
    EFFECT_TYPE _effect = EFFECT_NONE;
};
