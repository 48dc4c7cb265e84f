#pragma once
// The VIP levels explained: the player's level, the next one and the VIP
// progress, over a table whose rows are the configured benefits and whose
// three columns are three consecutive levels around a middle level (1 to 9),
// moved by two arrows. One instance at a time; main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class HelpVip : public BasePopup {
public:
    // The live instance when there is one, else a new popup kept as it.
    static HelpVip* create(EFFECT_TYPE effect);
    static HelpVip* getInstance() { return instance; }
    void onRelease() override;

    // Shows the page around `level` (limited to 1..9).
    void setData(int level);
    // Fills the value cells of the levels first .. first + 2; `text` is unused.
    void addLabel(int first, std::string text);
    // The text of a value cell: the number with "," groups, "%" after it when
    // the row's title holds "%"; empty when the row has no value for the level.
    static std::string cellText(const std::string& title, const std::vector<int64_t>& values, int level);

    engine::TreePtr<engine::Scale9Sprite> bgTable;
    engine::TreePtr<engine::Node> nodeContent;
    int32_t indexVip = 0;
    float heightRow = 0.f;

    static engine::TreePtr<HelpVip> instance;

private:
    friend class BasePopup;  // its factory
    HelpVip() = default;
    bool initView();
};
