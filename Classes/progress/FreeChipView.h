#pragma once
// The free-chips popup: one list of every free reward and gold mail that
// waits, each row with a receive button, and a row counting down to the next
// online-time reward. A claim removes its row at once. One instance at a time.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

namespace engine {
class Label;
class Ref;
namespace ui {
class ListView;
}
}  // namespace engine

class FreeChipView : public BasePopup {
public:
    // Row type of a gold mail.
    static constexpr int kTypeMailGold = 7;

    // The live instance, or a new popup kept as the live instance.
    static FreeChipView* create(EFFECT_TYPE effect);
    static FreeChipView* getInstance() { return instance; }
    void onRelease() override;
    void onExit() override;

    // A mail list arrived: rebuilds the entries and the rows.
    void updateDataFreeChip();
    // The reward values arrived: back to the top of the list.
    void loadFreeChip();

    void updateUIFreeChip();
    void onFreeChipsClick(engine::Ref* sender);
    void onAdminClick(engine::Ref* sender);
    void pushTolist(int type, std::string text, int64_t money, int id);
    void onReceive(int type, int id, int64_t money, int index);
    void setTimeLeft(int seconds);
    void countDownTime(float dt);

    engine::TreePtr<engine::ui::ListView> listView;
    engine::TreePtr<engine::Label> lbEmpty;
    engine::TreePtr<engine::Label> lbTimeLeft;

    static engine::TreePtr<FreeChipView> instance;

private:
    friend class BasePopup;  // its factory
    FreeChipView() = default;
    bool initView();
    bool _claimSpinner = false;  // a claim's spinner waits for its 0.8 s removal
};
