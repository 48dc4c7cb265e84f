#pragma once
// The leaderboards: the richest players, the highest VIP levels and the
// followed players, in three tabs standing along the frame's left edge.
// Each row: place, avatar, name, level or VIP, chips, a follow button and a
// profile button. One instance at a time; main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/TreePtr.h"
#include "messages/FriendData.h"
#include "messages/TopData.h"
#include "ui/BasePopup.h"

namespace engine {
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace engine

class TopgameView : public BasePopup {
public:
    // The live instance when there is one, else a new popup kept as it.
    static TopgameView* create(EFFECT_TYPE effect);
    static TopgameView* getInstance() { return instance; }
    void onRelease() override;

    // Sorts (tabs 0 and 1) and shows the selected tab.
    void updateList();
    // Marks the first row of that name as followed.
    void updateItemInlist(std::string name);
    // Takes the first row of that name off the screen (its record stays).
    void deleteItemInlist(std::string name);
    void onClickTab(engine::Ref* tab);
    void onClickAddFriends(engine::Ref* button);
    void onClickItem(FriendData player);
    void initTab();
    void initListView();
    void reloadListView(std::vector<TopData*> list);
    engine::ui::Widget* createLayoutItem(TopData* record, int place);
    static bool checkFollowed(std::string name);
    // The profile record of a row's player.
    static FriendData playerOf(const TopData& record);

    // Rows of the three tabs, owned.
    std::vector<TopData*> listTopRich;
    std::vector<TopData*> listFollow;
    std::vector<TopData*> listTopVip;
    engine::TreePtr<engine::Node> nodeTab;
    engine::TreePtr<engine::ui::ListView> listViewTop;
    int32_t tabIndex = 0;

    static engine::TreePtr<TopgameView> instance;

private:
    friend class BasePopup;  // its factory
    TopgameView() = default;
    bool initView();
    ~TopgameView() override;
};
