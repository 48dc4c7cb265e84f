/*
 * Declares the row types and the popup class that the service replies write into directly. A reply
 * handler finds the popup through getInstance(), refills one of the public row vectors, empties
 * the matching tab node and calls the matching init method to build it again. The vectors, nodes
 * and load flags are therefore shared state between popup and handler.
 */
#pragma once
// The football betting popup (full screen): the match list with odds and
// handicaps and its bet dialog, the player's bet history and the rankings.
// Filled by the football parser's replies. One instance at a time.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "engine/ui/EditBoxDelegate.h"
#include "ui/BasePopup.h"

namespace engine {
class Label;
class Node;
class Ref;
namespace ui {
class Button;
class EditBox;
class ListView;
}  // namespace ui
}  // namespace engine

// One match from a type 1 reply. The time member holds text that is already formatted, not the
// timestamp that was sent.
struct structLive {
    std::string TeamA, TeamB;
    float Win = 0.f, Lost = 0.f;
    int32_t Result = 0;
    float RateA1 = 0.f, RateA2 = 0.f;
    int32_t ResultB1 = 0, ResultB2 = 0;
    std::string time;
    int32_t MatchStatus = 0;
    int32_t Id = 0;
};

// One past bet. StrBet keeps just the string elements of the array that was sent, so it can be
// shorter than that array.
struct structHistory {
    std::string TeamA, TeamB;
    float RateA1 = 0.f, RateA2 = 0.f;
    std::string Time;
    int64_t BetA = 0, BetB = 0, Win = 0;
    int32_t B1 = 0, B2 = 0;
    float RateA = 0.f, RateB = 0.f;
    std::vector<std::string> StrBet;
    bool Result = false;
};

struct stRank {
    std::string Username;
    int32_t Score = 0;
    int32_t Avatar = 0;
    int64_t AG = 0;
    std::string FacebookID;
};

class FootballView : public BasePopup, public engine::ui::EditBoxDelegate {
public:
    static FootballView* create(EFFECT_TYPE effect);
    // Can return null, so callers test the result before using it.
    static FootballView* getInstance() { return instance; }
    void onRelease() override;

    void onListBet(engine::Ref* sender);
    void onHistory(engine::Ref* sender);
    void onTop(engine::Ref* sender);
    void initListBet();
    void initHistory();
    void initTop();
    // Spinner, then {"evt":"datafootball","type":type}.
    void getData(int type);
    void onShowBet(engine::Ref* sender);
    void onConfirm(engine::Ref* sender);
    void updateChipAfterBet();
    static std::string convertRate(float rate);

    void editBoxTextChanged(engine::ui::EditBox* box, const std::string& text) override;
    void editBoxReturn(engine::ui::EditBox*) override {}

    engine::TreePtr<engine::Node> nodeMain;
    engine::TreePtr<engine::Node> nodeListBet, nodeHistory, nodeTop;
    engine::TreePtr<engine::ui::Button> btnTabMatch, btnTabHistory, btnTabTop;
    engine::TreePtr<engine::Label> lbTabMatch, lbTabHistory, lbTabTop;
    engine::TreePtr<engine::ui::ListView> listViewBet, listViewHistory, listViewTop;
    std::vector<structLive> listLive;
    std::vector<structHistory> listHistory;
    std::vector<stRank> listRank;
    // The reply type (8, 9 or 10) whose rows listRank holds; the three rankings share that one
    // vector and replace each other.
    int32_t rankType = 8;
    // isLoadLive turns true once a match list has been built, while a history reply that rebuilds
    // its tab puts isLoadHistory back to false before initHistory() runs.
    bool isLoadLive = false, isLoadHistory = false, isLoadTop = false;
    engine::TreePtr<engine::ui::EditBox> editBet;
    engine::TreePtr<engine::Label> lbPayout;
    int32_t idMatchBet = 0;
    int32_t sideBet = 0;
    float rateBet = 0.f;
    int64_t moneyBet = 0;

    static engine::TreePtr<FootballView> instance;

private:
    // The constructor is private, so the base class could not construct the popup without this.
    friend class BasePopup;  // its factory
    FootballView() = default;
    bool initView();
    void selectTab(int tab);
    engine::Node* bet();  // the open bet dialog or null
};
