// The leaderboards through the fake game server: the top-rich request at
// opening and its sorted rows, the VIP tab, the followed players' tab from
// the friend list, following by id or by name and the follow answer.
#include <gtest/gtest.h>

#include "ProgressFlowTest.h"
#include "core/GameConfigManager.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/ListView.h"
#include "messages/FriendData.h"
#include "progress/TopgameView.h"
#include "ui/PopupTypes.h"

namespace {

GameConfigManager* config() { return GameConfigManager::getInstance(); }

std::string quoted(const std::string& json) {
    std::string out = "\"";
    for (char c : json) {
        if (c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

class TopgameViewTest : public ProgressFlowTest {
protected:
    engine::ui::Button* followButton(engine::ui::Widget* row) {
        return dynamic_cast<engine::ui::Button*>(row != nullptr ? env->driver().findByName("btnFollow", row) : nullptr);
    }
    std::vector<std::string> rowNames() {
        std::vector<std::string> out;
        for (engine::ui::Widget* row : TopgameView::getInstance()->listViewTop->getItems()) out.push_back(row->getName());
        return out;
    }
};

TEST_F(TopgameViewTest, OpeningAsksForTheRichAndFollowsFromARow) {
    login();
    FriendData friendRow;
    friendRow.friendName = "Kim";
    config()->listFriendData = {friendRow};
    ASSERT_TRUE(tapNamed("btnTopGame"));
    TopgameView* top = TopgameView::getInstance();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->tabIndex, 0);
    EXPECT_NE(awaitService(R"("evt":"toprich")"), "");

    service(R"({"evt":"toprich","data":)" +
            quoted(R"([{"N":"lee","NLQ":"","M":10,"Id":5},{"N":"kim","NLQ":"Kim","M":900,"Id":7},)"
                   R"({"N":"x","NLQ":"Zed","M":50,"Id":0},{"N":"y","NLQ":"Yan","M":20,"Id":9}])") +
            "}");
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Kim", "Zed", "Yan", "lee"}));
    auto* rows = &top->listViewTop->getItems();
    // Places 1 to 3 are medals, 4 a number.
    EXPECT_EQ(env->driver().findByText("4", (*rows)[3]) != nullptr, true);
    EXPECT_EQ(env->driver().findByText("Lv0", (*rows)[0]) != nullptr, true);
    // A followed player's button shows "added" and takes no taps.
    engine::ui::Button* kim = followButton((*rows)[0]);
    ASSERT_NE(kim, nullptr);
    EXPECT_EQ(kim->getRendererNormal()->getResourceName(), "img/popups/rank/btn_added.png");
    EXPECT_FALSE(kim->isTouchEnabled());

    drainServices();
    env->driver().advance(1.f);  // the rows have unfolded
    ASSERT_TRUE(env->driver().tap(followButton((*rows)[1])));
    EXPECT_NE(awaitService(R"("evt":"followbyname")").find(R"("N":"Zed")"), std::string::npos);
    ASSERT_TRUE(env->driver().tap(followButton((*rows)[2])));
    EXPECT_NE(awaitService(R"("evt":"follow")").find(R"("Id":"9")"), std::string::npos);

    service(R"({"evt":"follow","msg":"ok","data":)" + quoted(R"({"friendname":"Yan","friendid":9})") + "}");
    engine::ui::Button* yan = followButton(top->listViewTop->getItems()[2]);
    EXPECT_EQ(yan->getRendererNormal()->getResourceName(), "img/popups/rank/btn_added.png");
    EXPECT_FALSE(yan->isTouchEnabled());

    // A row taken off by an unfollow comes back at the next redraw.
    top->deleteItemInlist("Zed");
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Kim", "Yan", "lee"}));
    top->updateList();
    EXPECT_EQ(rowNames().size(), 4u);
}

TEST_F(TopgameViewTest, TheVipTabAndTheFollowedPlayers) {
    login();
    ui->addRunningPopup(POPUP_TOP);
    TopgameView* top = TopgameView::getInstance();
    awaitService(R"("evt":"toprich")");
    env->driver().advance(0.5f);  // the open effect
    ASSERT_TRUE(tapNamed("topTab1", top));
    EXPECT_EQ(top->tabIndex, 1);
    EXPECT_NE(awaitService(R"("idevt":400)"), "");
    service(R"({"idevt":400,"data":)" +
            quoted(R"([{"name":"a","chip":5,"vip":2,"id":1},{"name":"b","chip":1,"vip":9,"id":2}])") + "}");
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"b", "a"}));
    EXPECT_NE(env->driver().findByText("V9", top->listViewTop->getItems()[0]), nullptr);

    // A "toprich" answer while the VIP tab is shown fills the rich list and redraws the VIP rows.
    service(R"({"evt":"toprich","data":)" + quoted(R"([{"N":"r","M":1}])") + "}");
    EXPECT_EQ(top->listTopRich.size(), 1u);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"b", "a"}));

    // The followed players come from the friend list, richest first, with their friend ids; no request.
    FriendData poor, rich;
    poor.friendName = "p";
    poor.friendId = "11";
    poor.currentGold = 3;
    rich.friendName = "q";
    rich.friendId = "12";
    rich.currentGold = 30;
    config()->listFriendData = {poor, rich};
    drainServices();
    ASSERT_TRUE(tapNamed("topTab2", top));
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"q", "p"}));
    EXPECT_EQ(top->listFollow[0]->id, 12);
    EXPECT_EQ(top->listFollow[1]->status, "...");
    for (const std::string& sent : drainServices()) EXPECT_EQ(sent.find("toprich"), std::string::npos) << sent;
    // Every followed player's row shows "added".
    EXPECT_FALSE(followButton(top->listViewTop->getItems()[0])->isTouchEnabled());
}
