// The player info popup: own seat versus another's, friend buttons and the
// replies they wait for, items and emoticons sent, closing.

#include <gtest/gtest.h>

#include "ChatTestTable.h"
#include "core/GameConfigManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "table/InfoUserView.h"

// The popup and the friend list are both reached through global instances, so they outlive a
// single test. The fixture clears the list on both sides and closes any popup left open, or the
// next create would return the old one.
class InfoUserTest : public ChatTableTest {
protected:
    void SetUp() override {
        ChatTableTest::SetUp();
        env.core().assets().write("img/popups/base/btn_green.png", assettest::makePng(150, 60));
        env.core().assets().write("img/popups/base/btn_orange.png", assettest::makePng(150, 60));
        env.core().assets().write("img/game/info_user/bkg_icon.png", assettest::makePng(80, 80));
        for (int n = 1; n <= 12; ++n)
            env.core().assets().write(EmoteCodes::emoticonPicture(n), assettest::makePng(90, 90));
        GameConfigManager::getInstance()->listFriendData.clear();
    }
    void TearDown() override {
        // This runs before the base teardown, while the table that carries the popup still exists.
        // The null check covers tests that have already closed it.
        if (InfoUserView::getInstance() != nullptr) InfoUserView::getInstance()->onClose(nullptr);
        GameConfigManager::getInstance()->listFriendData.clear();
        ChatTableTest::TearDown();
    }
    InfoUserView* open(Player* player) {
        InfoUserView* view = InfoUserView::create(player);
        // create may return a popup that is already open and attached. Adding it a second time
        // would give the node two parents, so only an orphan is attached.
        if (view != nullptr && view->getParent() == nullptr) table->addChild(view, 300);
        return view;
    }
    // Looks the nodes up afresh on each call. Pointers from an earlier call belong to that popup
    // and must not be used once it has closed.
    std::vector<engine::Node*> items() { return named("InfoUserItem"); }
};

TEST_F(InfoUserTest, OwnSeatShowsEmoticonsOtherSeatTheProfile) {
    Player* mine = seat("me", {640, 100});
    InfoUserView* own = open(mine);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(named("InfoUserEmoticon").size(), 12u);
    EXPECT_TRUE(items().empty());
    // The friend buttons are not built at all for the own seat, so code that touches them must
    // check for null first.
    EXPECT_EQ(own->btnAddFriend, nullptr);
    own->onClose(nullptr);
    // Closing takes effect at once: the instance and the node are gone without advancing a frame.
    EXPECT_EQ(InfoUserView::getInstance(), nullptr);
    EXPECT_TRUE(named("InfoUserView").empty());

    Player* other = seat("bob", {640, 600});
    other->level = 7;
    other->money = 1234567;
    InfoUserView* profile = open(other);
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(named("InfoUserEmoticon").empty());
    EXPECT_EQ(items().size(), 6u);
    EXPECT_NE(driver().findByText("1,234,567"), nullptr);
    EXPECT_NE(driver().findByText("bob"), nullptr);
    // Both buttons exist on another player's profile, and visibility alone tells which applies.
    // The friend list is empty here, so adding is offered.
    EXPECT_TRUE(profile->btnAddFriend->isVisible());
    EXPECT_FALSE(profile->btnUnFriend->isVisible());
    // Opens with a 0.2 s back-out growth.
    EXPECT_FLOAT_EQ(profile->bgPopup->getScale(), 0.f);
    driver().advance(0.25f);
    EXPECT_FLOAT_EQ(profile->bgPopup->getScale(), 1.f);
    // A second create returns the open popup unchanged.
    EXPECT_EQ(InfoUserView::create(mine), profile);
    // While a popup is open the argument is ignored, even a null one. To show another player,
    // close the first popup before calling create.
    EXPECT_EQ(InfoUserView::create(nullptr), profile);
}

TEST_F(InfoUserTest, FriendButtonsAndTheirReplies) {
    FriendData known;
    known.friendId = "4711";  // the seat's user id in decimal
    GameConfigManager::getInstance()->listFriendData.push_back(known);
    Player* other = seat("bob", {640, 600});
    // Friends are matched by user id, not by name. The list keeps the id as text and the seat as a
    // number, so 4711 must be compared with "4711".
    other->userId = 4711;
    InfoUserView* view = open(other);
    driver().advance(0.3f);
    EXPECT_NE(driver().findByText("ID: 4711"), nullptr);
    EXPECT_TRUE(view->btnUnFriend->isVisible());
    EXPECT_FALSE(view->btnAddFriend->isVisible());

    // Unfriend swaps at once, without an answer.
    driver().tap(view->btnUnFriend.get());
    EXPECT_FALSE(view->btnUnFriend->isVisible());
    EXPECT_TRUE(view->btnAddFriend->isVisible());
    EXPECT_TRUE(GameConfigManager::getInstance()->listFriendData.empty());
    ASSERT_FALSE(DispatchEnv::sent().empty());
    // Unfriending names the player by id, while adding sends the name.
    EXPECT_NE(DispatchEnv::sent().back().find("4711"), std::string::npos);

    // Add friend waits for the server's "follow" confirmation.
    const size_t sentBefore = DispatchEnv::sent().size();
    driver().tap(view->btnAddFriend.get());
    EXPECT_EQ(DispatchEnv::sent().size(), sentBefore + 1);
    EXPECT_NE(DispatchEnv::sent().back().find("bob"), std::string::npos);
    EXPECT_TRUE(view->btnAddFriend->isVisible());
    EXPECT_FALSE(view->btnUnFriend->isVisible());
    // The server's confirmation.
    DispatchEnv::dispatch(
        R"({"evt":"follow","msg":"x","data":"{\"id\":3,\"friendname\":\"bob\",\"friendid\":4711,\"gameid\":5}"})");
    // The reply carries its data as JSON text inside JSON, with a numeric friendid. It must add
    // one record to the shared list and also refresh the open popup.
    ASSERT_EQ(GameConfigManager::getInstance()->listFriendData.size(), 1u);
    EXPECT_TRUE(view->btnUnFriend->isVisible());
    EXPECT_FALSE(view->btnAddFriend->isVisible());
    EXPECT_EQ(InfoUserView::getInstance(), view);  // friends change, the popup stays
}

TEST_F(InfoUserTest, ItemsAndEmoticonsSendTheirCodesAndClose) {
    Player* other = seat("bob", {640, 600});
    ASSERT_NE(open(other), nullptr);
    driver().advance(0.3f);
    ASSERT_EQ(items().size(), 6u);
    driver().tap(items()[3]);
    EXPECT_EQ(InfoUserView::getInstance(), nullptr);
    auto sent = sentGame();
    ASSERT_EQ(sent.size(), 1u);
    // Item codes count from 0, so the fourth item sends *f3. Emoticon codes count from 1, so the
    // first and last send *e1 and *e12.
    EXPECT_EQ(field(sent[0], "T"), "*f3");
    EXPECT_EQ(field(sent[0], "NName"), "bob");
    EXPECT_EQ(field(sent[0], "Name"), "me");

    Player* mine = seat("me", {640, 100});
    open(mine);
    driver().step();
    auto emoticons = named("InfoUserEmoticon");
    // The baseline is taken after the item tap, so a click from that tap does not count against
    // the emoticons.
    const size_t clicks = played("sounds/click.mp3");
    driver().tap(emoticons.front());
    // Sending closed the popup, so it has to be opened again and its emoticons looked up anew.
    open(mine);
    driver().step();
    driver().tap(named("InfoUserEmoticon").back());
    sent = sentGame();
    // The log accumulates: one item and two emoticons. An emoticon has no target, hence the empty
    // NName.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(field(sent[1], "T"), "*e1");
    EXPECT_EQ(field(sent[1], "NName"), "");
    EXPECT_EQ(field(sent[2], "T"), "*e12");
    EXPECT_EQ(played("sounds/click.mp3"), clicks);  // emoticons close without a sound
    EXPECT_TRUE(effects().empty());                 // nothing is drawn on sending
}

TEST_F(InfoUserTest, EmptySeatNameThrowsNothing) {
    Player* nameless = seat("", {640, 600});
    // With the user named "me", the empty seat name is not the own seat, so the profile opens with
    // items to tap.
    GamePlayManager::getInstance()->user->username = "me";
    InfoUserView* view = open(nameless);
    driver().advance(0.3f);
    driver().tap(items()[0]);
    // Without a name there is no target: nothing is sent, and the popup stays open, unlike after a
    // successful throw.
    EXPECT_TRUE(sentGame().empty());
    EXPECT_EQ(InfoUserView::getInstance(), view);
}

TEST_F(InfoUserTest, BackdropClosesWindowDoesNot) {
    InfoUserView* view = open(seat("bob", {640, 600}));
    // The window grows from scale 0, so the taps wait until it has its full size.
    driver().advance(0.3f);
    driver().tap(engine::Vec2(640.f, 360.f));  // the window's empty middle
    EXPECT_EQ(InfoUserView::getInstance(), view);
    driver().tap(engine::Vec2(20.f, 20.f));  // outside the window
    EXPECT_EQ(InfoUserView::getInstance(), nullptr);
}

TEST_F(InfoUserTest, SeatLeavesWhileOpenAndScreenTornDown) {
    Player* other = seat("bob", {640, 600});
    InfoUserView* view = open(other);
    // The seat leaves the table: the popup still holds its record.
    table->players.clear();
    // Gives up the test's reference after the table has dropped the seat. From here the record is
    // reached through view->player, which the popup keeps alive.
    other->release();
    driver().advance(0.3f);
    EXPECT_EQ(view->player->name, "bob");
    driver().tap(view->btnAddFriend.get());
    EXPECT_NE(DispatchEnv::sent().back().find("bob"), std::string::npos);
    // The screen goes with the popup on it.
    GameUIManager::getInstance()->gameView = nullptr;
    table->removeFromParent();
    // Stops the teardown from using the removed table. The popup goes as the table's child,
    // without onClose, and must still clear its instance.
    table = nullptr;
    driver().advance(0.5f);
    EXPECT_EQ(InfoUserView::getInstance(), nullptr);
}

TEST_F(InfoUserTest, ProfileLayoutAndLongNames) {
    Player* other = seat("averyveryverylongplayername_0123456789", {640, 600});
    InfoUserView* view = open(other);
    driver().advance(0.3f);
    const engine::Size w = view->bgPopup->getContentSize();
    EXPECT_FLOAT_EQ(w.width, 0.7f * 1280.f);
    EXPECT_FLOAT_EQ(w.height, 0.619f * 720.f);
    EXPECT_FLOAT_EQ(view->btnAddFriend->getContentSize().width, 200.f);
    // With a window of 896 by 445.68, x is 896 - 100 - 50 = 746, where 100 is half the button's
    // width. The unfriend button shares the spot because only one of the two is shown at a time.
    EXPECT_EQ(view->btnAddFriend->getPosition(), engine::Vec2(w.width - 100.f - 50.f, 0.63f * w.height));
    EXPECT_EQ(view->btnUnFriend->getPosition(), view->btnAddFriend->getPosition());
    EXPECT_EQ(view->btnClose->getPosition(), engine::Vec2(w.width, w.height));
    // The centres are 0.166 of the shelf's width apart, starting at 0.082.
    const float xs[] = {0.082f, 0.248f, 0.414f, 0.580f, 0.746f, 0.912f};
    const auto shelf = items();
    ASSERT_EQ(shelf.size(), 6u);
    for (size_t i = 0; i < shelf.size(); ++i) {
        EXPECT_EQ(shelf[i]->getTag(), static_cast<int>(i));
        EXPECT_FLOAT_EQ(shelf[i]->getPositionX(), xs[i] * shelf[i]->getParent()->getContentSize().width);
        EXPECT_FLOAT_EQ(shelf[i]->getScale(), 1.2f);
    }
    auto* name = dynamic_cast<engine::Label*>(named("InfoUserName").at(0));
    ASSERT_NE(name, nullptr);
    const std::string shown = name->getString();
    // Guards the next line: size() - 2 on a shorter string would wrap to a huge unsigned offset
    // and substr would throw.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown.substr(shown.size() - 2), "..");
    // The label may be scaled, so the drawn width is what must fit in 60 percent of its parent.
    EXPECT_LE(name->getContentSize().width * name->getScaleX(), 0.6f * name->getParent()->getContentSize().width);
}
