#pragma once
// The Binh jackpot popup of the table: a rule tab with the reward of every
// bet level of the current game (from the client configuration) and a
// history tab with the latest winners (from the last history reply). It only
// shows; the button that opens it asks for the history first. One instance
// at a time, a child of the table screen.

#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

namespace engine {
class Node;
namespace ui {
class ListView;
}
}  // namespace engine

class BinhJackPotView : public BasePopup {
public:
    // The open popup when there is one; otherwise a new popup, kept as the
    // live instance, opened on the rule tab.
    static BinhJackPotView* create(EFFECT_TYPE effect);
    static BinhJackPotView* getInstance() { return instance; }
    void onRelease() override;

    // Tab handlers; sender is the tapped tab, null from code (no click sound).
    void onRuleClick(engine::Ref* sender);
    void onHistoryClick(engine::Ref* sender);
    // Rebuild one list's rows from the shared records.
    void reloadRule();
    void reloadJackPotHistory();

    static engine::TreePtr<BinhJackPotView> instance;

    int tabIndex = -1;  // -1 while building, 0 rule, 1 history
    engine::TreePtr<engine::Node> nodeRule;
    engine::TreePtr<engine::Node> nodeHistory;
    engine::TreePtr<engine::ui::ListView> lvRule;
    engine::TreePtr<engine::ui::ListView> lvHistory;
    std::vector<std::string> listTitleHistory;  // rewards, player, time

private:
    friend class BasePopup;  // its factory
    BinhJackPotView() = default;
    bool initView();
    void initRule();
    void initHistory();
    // Shows one page, highlights its tab and rebuilds its rows.
    void selectTab(int index, engine::Ref* sender);
};
