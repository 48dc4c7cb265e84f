#pragma once
// The Binh rule popup of the table: the nine row kinds with a five-card
// example each, the six special hands with a thirteen-card example and the
// server's instant-win multiplier, and the bonus points of each row. The
// multipliers and points are read from the open table screen (BinhRuleLists)
// whenever an entry is shown. One instance at a time, a child of the table.

#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "ui/BasePopup.h"

class Card;
namespace engine {
class Label;
class Node;
namespace ui {
class Button;
class ListView;
}  // namespace ui
}  // namespace engine

class BinhRuleView : public BasePopup {
public:
    // Entries: 0..8 the row kinds (straight flush first), 9..14 the special
    // hands (grand dragon first), 15..17 the bonus points of the front,
    // middle and back rows.
    static constexpr int kEntries = 18;
    static constexpr int kFirstSpecial = 9;
    static constexpr int kFirstBonus = 15;

    // The open popup when there is one; otherwise a new popup, kept as the
    // live instance, opened on the row kinds with the first entry shown.
    static BinhRuleView* create(EFFECT_TYPE effect);
    static BinhRuleView* getInstance() { return instance; }
    void onRelease() override;

    // Tab handlers; sender is the tapped tab, null from code (no click sound).
    void onNomalClick(engine::Ref* sender);
    void onSpecialClick(engine::Ref* sender);
    void onBonusPointClick(engine::Ref* sender);
    // The entry buttons of tab 0, 1 or 2; selects the first.
    void reloadButtonLeft(int tab);
    // An entry button (its tag is the entry).
    void onClickTab(engine::Ref* sender);
    // The bonus rows first..last that are shown.
    void reloadListBonus(int first, int last);

    static engine::TreePtr<BinhRuleView> instance;

    int tabIndex = -1;  // -1 while building, 0 row kinds, 1 special hands, 2 bonus points
    std::vector<std::string> listName;
    std::vector<std::vector<int>> listCardExample;
    engine::TreePtr<engine::Node> bgLeft;
    engine::TreePtr<engine::Node> bgRight;
    engine::TreePtr<engine::Node> nodeNomal;
    engine::TreePtr<engine::Node> nodeSpecial;
    engine::TreePtr<engine::Node> nodeBonus;
    engine::TreePtr<engine::ui::ListView> lvButtonLeft;
    engine::TreePtr<engine::ui::ListView> lvBonus;
    engine::TreePtr<engine::Label> lblNomalName;
    engine::TreePtr<engine::Label> lblSpecialName;
    engine::TreePtr<engine::Label> lblNomalNote;
    engine::TreePtr<engine::Label> lblSpecialNote;
    std::vector<engine::TreePtr<Card>> listCardNomal;
    std::vector<engine::TreePtr<Card>> listCardSpecial;
    std::vector<engine::TreePtr<engine::ui::Button>> listButtonLeft;

private:
    friend class BasePopup;  // its factory
    BinhRuleView() = default;
    bool initView();
    void initNomalCard();
    void initSpecialCard();
    void initBonusPoints();
    void selectTab(int index, engine::Ref* sender);
    void sendTelemetry();
};
