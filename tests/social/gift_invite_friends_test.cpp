// Sending chips (fee, cap, ordered checks, recipient ids), table invitations
// (rows, stripes, one invitation per tap, no duplicates), the friends list
// (offline first, unfollow, search) and the friend profile.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../messages/DispatchTestEnv.h"
#include "../ui/PopupTestSupport.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "frontend/KetDataConfig.h"
#include "progress/TopgameView.h"
#include "social/FriendsProfileView.h"
#include "social/FriendsView.h"
#include "social/InvitePlayerView.h"
#include "social/SendGift.h"
#include "table/GameView.h"
#include "ui/GameUIManager.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using E = DispatchEnv;

User* user() { return GamePlayManager::getInstance()->user; }
GameConfigManager* config() { return GameConfigManager::getInstance(); }
GameUIManager* ui() { return GameUIManager::getInstance(); }
// Empties the log and the dialog list together, so the sent messages and dialogs a test checks
// afterwards come from the steps after this call.
void clearLog() {
    engine::LogSink::getInstance().clear();
    ui()->listDialog.clear();
}

FriendData player(const std::string& id, const std::string& name, bool online = false) {
    FriendData f;
    f.friendId = id;
    f.friendName = name;
    f.isOnline = online;
    return f;
}

class SocialListTest : public ::testing::Test {
protected:
    // The pictures are written before the home screen opens. The user and configuration values are
    // set after it, with the lists emptied so that a test starts from known contents. The final
    // clearLog() drops what opening the home screen sent.
    void SetUp() override {
        popuptest::writePictures(env);
        for (const char* p : {"img/popups/friend/btn_choose_delete.png", "img/popups/friend/btn_add_friend.png"})
            env.core().assets().write(p, assettest::makePng(60, 60));
        env.openHome();
        // 42 is the player's own id, which the gift test uses as a recipient to be refused; the
        // 1,000,000 chips are the base of the amounts expected there.
        user()->pid = 42;
        user()->vip = 0;
        user()->chipbank = 1000000;
        config()->ketDataConfig->listFee.clear();
        config()->listFriendData.clear();
        config()->vipWellplayShow = 11;
        clearLog();
    }
    engine::testing::Driver& driver() { return env.core().driver(); }
    DispatchEnv env;
};

TEST_F(SocialListTest, TheAmountIsDigitsOnlyAndCappedByTheFee) {
    struct Case {
        std::vector<int32_t> fees;
        int vip;
        std::string typed;
        std::string shown;
        int64_t value;
    };
    const std::vector<int32_t> builtIn{9, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    // The cap is the chip bank less a fee in percent. With vip 1 the long list gives 9, so
    // 1,000,000 becomes 910,000; an empty list costs 20 percent, giving 800,000; the list {0}
    // takes nothing, although vip 1 lies past its end. Digits are kept from mixed text, while text
    // with no digit stays as typed and counts as 0. The long run of nines would not fit in 64 bits
    // and still ends at the cap.
    const Case cases[] = {
        {builtIn, 1, "2000000", "910,000", 910000},
        {{0}, 1, "2000000", "1,000,000", 1000000},
        {{}, 0, "12a3", "123", 123},
        {{}, 0, "99999999999999999999999", "800,000", 800000},
        {{}, 0, "abc", "abc", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        config()->ketDataConfig->listFee = c.fees;
        user()->vip = c.vip;
        ui()->addPopupSendGiftFriend("");
        SendGift* gift = SendGift::getInstance();
        ASSERT_NE(gift, nullptr);
        gift->edtValue->setText(c.typed);
        gift->editBoxTextChanged(gift->edtValue, c.typed);
        EXPECT_EQ(gift->edtValue->getText(), c.shown);
        EXPECT_EQ(gift->valueGold, c.value);
    }
}

TEST_F(SocialListTest, SendingChecksInOrderAndRefusesBadIds) {
    struct Case {
        int64_t amount;
        std::string id;
        std::string dialog;  // "" when sent
        std::string sent;
    };
    // The second amount is above the 1,000,000 chips, and 42 is the sender. The twenty-digit id is
    // all digits but exceeds a 64-bit integer, whereas 4294967296 is one more than 32 bits can
    // hold and must arrive unshortened as a JSON number.
    const Case cases[] = {
        {0, "77", E::missing("transfer_gold_note"), ""},
        {2000000, "77", E::missing("msg_warrning_send"), ""},
        {5000, "42", E::missing("not_allow_self_gold_trans"), ""},
        {5000, "", E::missing("error_empty"), ""},
        {5000, "12ab", E::missing("txt_id_invalid"), ""},
        {5000, "99999999999999999999", E::missing("txt_id_invalid"), ""},
        {5000, "4294967296", "", R"({"idevt":"303","toid":4294967296,"chip":5000})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ui()->addPopupSendGiftFriend(c.id);
        SendGift* gift = SendGift::getInstance();
        EXPECT_EQ(gift->edtId->getText(), c.id);
        // Set directly, past the edit box, whose cap would bring 2,000,000 down before the send
        // check saw it.
        gift->valueGold = c.amount;
        clearLog();
        gift->onClickSend(nullptr);
        if (c.dialog.empty()) {
            EXPECT_THAT(E::dialogs(), IsEmpty());
            EXPECT_THAT(E::sent(), ElementsAre(c.sent));
            // A send empties the form, so a second tap meets an amount of 0 and is refused as in
            // the first case.
            EXPECT_EQ(gift->edtId->getText(), "");
            EXPECT_EQ(gift->valueGold, 0);
        } else {
            EXPECT_THAT(E::dialogs(), ElementsAre(c.dialog));
            EXPECT_THAT(E::sent(), IsEmpty());
        }
    }
    // The answer updates the money whether the popup is open or not.
    DispatchEnv::dispatch(R"({"idevt":303,"status":true,"chipuser":7,"chipbank":8,"msg":"Sent"})");
    EXPECT_EQ(user()->chipbank, 8);
}

InvitePlayerView* openInvite(GameView* table) {
    table->stake = 500;
    table->onInviteClick(nullptr);
    return InvitePlayerView::getInstance();
}

TEST_F(SocialListTest, InvitationsListEachPlayerOnceAndInviteOneAtATime) {
    GameView* table = env.openTable();
    InvitePlayerView* popup = openInvite(table);
    ASSERT_NE(popup, nullptr);
    const std::string five =
        R"({"evt":"ivp","data":"[{\"Id\":1,\"N\":\"a\"},{\"Id\":2,\"N\":\"b\"},{\"Id\":3,\"N\":\"c\",\"NLQ\":\"Cee\"},{\"Id\":4,\"N\":\"d\"},{\"Id\":5,\"N\":\"e\"}]"})";
    DispatchEnv::dispatch(five);
    DispatchEnv::dispatch(five);  // a second answer lists nobody twice
    ASSERT_EQ(popup->listInvite.size(), 5u);
    // The third entry alone has an NLQ, and it takes the place of N as the name.
    EXPECT_EQ(popup->listInvite[2]->name, "Cee");
    ASSERT_EQ(popup->listViewInvite->getItems().size(), 5u);
    clearLog();
    // The argument is a player id, not an index: index 2 is player 3, yet the message carries OID
    // 2.
    popup->onInvite(2);
    EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"ivp","T":1,"OID":2,"AG":500})"));
    popup->reloadData();
    const auto& rows = popup->listViewInvite->getItems();
    ASSERT_EQ(rows.size(), 4u);
    std::vector<bool> striped;
    // Stripes follow the index in listInvite, even ones striped, not the position on screen.
    // Without the invited player at index 1, the rows for 0 and 2 stand together and both are
    // striped.
    for (engine::ui::Widget* row : rows) striped.push_back(row->getChildByName("stripe")->getOpacity() > 0);
    EXPECT_THAT(striped, ElementsAre(true, true, false, true));  // by list index 0, 2, 3, 4
    clearLog();
    popup->onRefresh(nullptr);
    EXPECT_TRUE(popup->listInvite.empty());
    EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"ivp","T":0,"AG":500})"));
    DispatchEnv::dispatch(R"({"evt":"ivp","data":"{\"Id\":1}"})");  // not a list: nothing added
    EXPECT_TRUE(popup->listInvite.empty());
}

TEST_F(SocialListTest, FriendsListSortsOfflineFirstAndUnfollowsARow) {
    config()->listFriendData = {player("1", "a", true), player("2", "b"), player("3", "c", true), player("4", "d"),
                                player("5", "e")};
    ui()->addPopupFriends();
    FriendsView* list = FriendsView::getInstance();
    ASSERT_NE(list, nullptr);
    std::vector<bool> online;
    // The order is read from the configuration's list, because opening the popup sorts that list
    // itself and not a copy.
    for (const FriendData& f : config()->listFriendData) online.push_back(f.isOnline);
    EXPECT_THAT(online, ElementsAre(false, false, false, true, true));
    ASSERT_EQ(list->listViewFriend->getItems().size(), 5u);
    driver().advance(1.f);  // the rows have unfolded
    clearLog();
    engine::Node* unfollow = driver().findByName("4", list->listViewFriend);
    ASSERT_NE(unfollow, nullptr);
    ASSERT_TRUE(driver().tap(unfollow));
    // No answer is needed for the row to go: the unfollow message is sent, then a request for a
    // new list, and four rows are left straight away.
    EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"unfollow","Id":"4"})", R"({"evt":"followlist"})"));
    EXPECT_EQ(list->listViewFriend->getItems().size(), 4u);
    EXPECT_EQ(E::toast(), E::missing("friend_remove_success"));
    // A friend list of the wrong type changes nothing and leaves the rows.
    DispatchEnv::dispatch(R"({"evt":"followlist","data":"{\"id\":1}"})");
    EXPECT_EQ(list->listViewFriend->getItems().size(), 4u);

    clearLog();
    list->onShowSearchFriends(nullptr);
    list->edtSearch->setText(" 12 ");
    list->onSearchFriends(nullptr);
    EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"followfind","id":" 12 "})"));
    EXPECT_FALSE(list->layerSearch->isVisible());
    // The error shows that the first search also emptied the box; its text had been sent with the
    // spaces as typed.
    list->onSearchFriends(nullptr);
    EXPECT_THAT(E::dialogs(), ElementsAre(E::missing("error_empty")));
}

TEST_F(SocialListTest, ProfileFollowStateAndTheGiftButton) {
    config()->listFriendData = {player("7", "dan"), player("7", "dan")};
    struct Case {
        std::string id;
        int vip;
        int wellplay;
        bool followed;
        bool gift;
    };
    // The follow state comes from whether the id is in listFriendData. The gift button needs a vip
    // level of at least vipWellplayShow: 5 against 5 shows it, 4 against 5 does not.
    for (const Case& c : {Case{"7", 0, 11, true, false}, Case{"8", 5, 5, false, true}, Case{"8", 4, 5, false, false}}) {
        SCOPED_TRACE(c.id + " vip " + std::to_string(c.vip));
        user()->vip = c.vip;
        config()->vipWellplayShow = c.wellplay;
        ui()->addPopupFriendProfileView(player(c.id, "dan"));
        FriendsProfileView* profile = FriendsProfileView::getInstance();
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->btnUnfollow->isVisible(), c.followed);
        EXPECT_EQ(profile->btnFollow->isVisible(), !c.followed);
        // When the level is too low the button is not merely hidden: the pointer is null, so code
        // using btnSendGift must check it.
        EXPECT_EQ(profile->btnSendGift != nullptr, c.gift);
    }
    // A follow answer for another player leaves the shown profile alone.
    FriendsProfileView* profile = FriendsProfileView::getInstance();
    // The loop left player 8 open and not followed. The answer gives friendid as a number, which
    // has to match the profile's text id "8" before the buttons switch.
    DispatchEnv::dispatch(R"({"evt":"follow","data":"{\"friendid\":9,\"friendname\":\"zed\"}"})");
    EXPECT_TRUE(profile->btnFollow->isVisible());
    DispatchEnv::dispatch(R"({"evt":"follow","data":"{\"friendid\":8,\"friendname\":\"dan\"}"})");
    EXPECT_TRUE(profile->btnUnfollow->isVisible());

    // Unfollow at once; only the first entry of a twice-listed player goes.
    ui()->addPopupFriendProfileView(player("7", "dan"));
    profile = FriendsProfileView::getInstance();
    clearLog();
    profile->onUnfollow();
    EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"unfollow","Id":"7"})"));
    // Unfollowing switches the button without waiting for an answer, while following, tested
    // below, waits for the confirmation.
    EXPECT_TRUE(profile->btnFollow->isVisible());
    size_t sevens = 0;
    for (const FriendData& f : config()->listFriendData) sevens += f.friendId == "7";
    EXPECT_EQ(sevens, 1u);
    clearLog();
    profile->onFollow();
    EXPECT_THAT(E::sent(), ElementsAre(R"({"evt":"follow","N":"dan","Id":"7"})"));
    EXPECT_TRUE(profile->btnFollow->isVisible());  // until the server confirms

    user()->vip = 5;
    config()->vipWellplayShow = 5;
    ui()->addPopupFriendProfileView(player("8", "dan"));
    FriendsProfileView::getInstance()->onSendGift();
    ASSERT_NE(SendGift::getInstance(), nullptr);
    EXPECT_EQ(SendGift::getInstance()->edtId->getText(), "8");
    driver().advance(1.f);
    // Opening the gift popup closes the profile, which is gone once the second has passed.
    EXPECT_EQ(FriendsProfileView::getInstance(), nullptr);
}

TEST_F(SocialListTest, UnfollowingTakesThePlayerOffTheOpenLeaderboards) {
    config()->listFriendData = {player("7", "dan"), player("8", "eve")};
    ui()->addPopupTop();
    ASSERT_NE(TopgameView::getInstance(), nullptr);
    TopgameView::getInstance()->onClickTab(TopgameView::getInstance()->listBtnTab[2]);  // the followed players
    // The view and its list are looked up anew on each call, so rows rebuilt by the unfollow are
    // read and not a stale list.
    auto rowNames = [] {
        std::vector<std::string> out;
        for (engine::ui::Widget* row : TopgameView::getInstance()->listViewTop->getItems())
            out.push_back(row->getName());
        return out;
    };
    ASSERT_EQ(rowNames().size(), 2u);
    ui()->addPopupFriendProfileView(player("7", "dan"));
    FriendsProfileView::getInstance()->onUnfollow();
    // No server answer is dispatched here; the unfollow itself has to refresh the open tab.
    EXPECT_THAT(rowNames(), ElementsAre("eve"));
}

}  // namespace
