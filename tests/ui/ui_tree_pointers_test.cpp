// Pointers that the UI shell, the screens and the popups keep into the UI
// tree read null once their node has left the tree, whatever took it out: a
// reconnect, a popup's close, a scene change.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../messages/DispatchTestEnv.h"
#include "core/GamePlayManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "frontend/CreateTable.h"
#include "frontend/GameListView.h"
#include "frontend/JoinTable.h"
#include "frontend/LobbyView.h"
#include "games/binh/BinhJackPotView.h"
#include "games/binh/BinhRuleView.h"
#include "platform/NodeBackground.h"
#include "progress/DailyBonus.h"
#include "progress/FeedBackView.h"
#include "progress/FreeChipView.h"
#include "progress/HelpVip.h"
#include "progress/InviteFriend.h"
#include "progress/LevelGameView.h"
#include "progress/MissionView.h"
#include "progress/OfferView.h"
#include "progress/ProfileView.h"
#include "progress/RankGame.h"
#include "progress/SettingView.h"
#include "progress/TopgameView.h"
#include "social/ChatFriendView.h"
#include "social/ChatWorldView.h"
#include "social/FriendsProfileView.h"
#include "social/FriendsView.h"
#include "social/InvitePlayerView.h"
#include "social/MailView.h"
#include "social/SendGift.h"
#include "table/GameView.h"
#include "table/InfoUserView.h"
#include "table/Player.h"
#include "table/PlayerView.h"
#include "ui/Avatar.h"
#include "ui/GameUIManager.h"
#include "ui/BannerView.h"
#include "ui/HeldNodes.h"
#include "wallet/DTView.h"
#include "wallet/FootballView.h"
#include "wallet/KetView.h"
#include "wallet/NTView.h"

namespace {

using E = DispatchEnv;

GameUIManager* ui() { return GameUIManager::getInstance(); }

const char* const kNewMessage = R"({"evt":"message","data":"{}"})";

engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

size_t mailNotices() {
    size_t count = 0;
    for (engine::Node* child : running()->getChildren())
        if (child->getTag() == 296264) ++count;
    return count;
}

DialogUtil* inviteDialog() {
    return ui()->showWarningDialog("invited", "ok", nullptr, 2, "refuse", nullptr, "refuse all", nullptr, 0);
}

// One popup class: opens it on a parent, reads its live instance.
struct PopupKind {
    const char* name;
    std::function<engine::Node*()> create;
    std::function<engine::Node*()> instance;
};

template <class T>
PopupKind kind(const char* name) {
    return {name, [] { return static_cast<engine::Node*>(T::create(EFFECT_NONE)); },
            [] { return static_cast<engine::Node*>(T::getInstance()); }};
}

const std::vector<PopupKind>& popupKinds() {
    static const std::vector<PopupKind> kinds = {
        kind<MailView>("MailView"),
        kind<ChatWorldView>("ChatWorldView"),
        kind<FriendsView>("FriendsView"),
        kind<InvitePlayerView>("InvitePlayerView"),
        kind<DailyBonus>("DailyBonus"),
        kind<FreeChipView>("FreeChipView"),
        kind<ProfileView>("ProfileView"),
        kind<RankGame>("RankGame"),
        kind<TopgameView>("TopgameView"),
        kind<DTView>("DTView"),
        kind<KetView>("KetView"),
        kind<NTView>("NTView"),
        kind<SettingView>("SettingView"),
        kind<FeedBackView>("FeedBackView"),
        kind<InviteFriend>("InviteFriend"),
        kind<OfferView>("OfferView"),
        kind<HelpVip>("HelpVip"),
        kind<LevelGameView>("LevelGameView"),
        kind<MissionView>("MissionView"),
        kind<FootballView>("FootballView"),
        kind<CreateTable>("CreateTable"),
        kind<JoinTable>("JoinTable"),
        kind<BinhJackPotView>("BinhJackPotView"),
        kind<BinhRuleView>("BinhRuleView"),
        {"SendGift", [] { return static_cast<engine::Node*>(SendGift::create("7", EFFECT_NONE)); },
         [] { return static_cast<engine::Node*>(SendGift::getInstance()); }},
        {"ChatFriendView", [] { return static_cast<engine::Node*>(ChatFriendView::create(FriendData(), EFFECT_NONE)); },
         [] { return static_cast<engine::Node*>(ChatFriendView::getInstance()); }},
        {"FriendsProfileView",
         [] { return static_cast<engine::Node*>(FriendsProfileView::create(FriendData(), EFFECT_NONE)); },
         [] { return static_cast<engine::Node*>(FriendsProfileView::getInstance()); }},
        {"InfoUserView", [] { return static_cast<engine::Node*>(InfoUserView::create(Player::create())); },
         [] { return static_cast<engine::Node*>(InfoUserView::getInstance()); }},
    };
    return kinds;
}

class UiTreePointers : public ::testing::Test {
protected:
    void SetUp() override {
        ui()->init();
        // The reconnect's new login stays off the network.
        GamePlayManager::getInstance()->isLoggingIn = true;
    }

    // One frame: the autorelease pool lets go of what the tree dropped.
    void step() { env.core().driver().step(); }

    // The home screen and the lobby under the root node, as the shell has them.
    GameListView* openHome() {
        GameListView* home = GameListView::create();
        ui()->rootNode->addChild(home);
        ui()->gameListView = home;
        LobbyView* lobby = LobbyView::create();
        home->addChild(lobby);
        ui()->lobbyView = lobby;
        return home;
    }

    GameView* openTable() {
        GameView* table = GameView::create();
        ui()->rootNode->addChild(table);
        ui()->gameView = table;
        return table;
    }

    DispatchEnv env;
};

TEST_F(UiTreePointers, MailNoticeSurvivesAReconnect) {
    E::dispatch(kNewMessage);
    ui()->dialogInvite = inviteDialog();
    step();
    ASSERT_NE(ui()->dialogMail, nullptr);
    DialogUtil* invite = ui()->dialogInvite;
    ui()->reconnectGame();
    step();
    // The dialogs stay on the scene through a reconnect; the invitation is forgotten.
    EXPECT_NE(ui()->dialogMail, nullptr);
    EXPECT_EQ(ui()->dialogInvite, nullptr);
    EXPECT_NE(invite->getParent(), nullptr);
    // The second notice replaces the first.
    E::dispatch(kNewMessage);
    ASSERT_NE(ui()->dialogMail, nullptr);
    EXPECT_EQ(mailNotices(), 1u);
}

TEST_F(UiTreePointers, ReconnectWithScreensAndPopupsOpen) {
    GameListView* home = openHome();
    home->addChild(MailView::create(EFFECT_NONE));
    home->addChild(ProfileView::create(EFFECT_NONE));
    Avatar* avatar = Avatar::create();
    home->addChild(avatar);
    home->avatar = avatar;
    GameView* table = openTable();
    InvitePlayerView* invite = InvitePlayerView::create(EFFECT_NONE);
    table->addChild(invite);
    table->invitePopup = invite;
    // A popup on the scene itself stays on screen but is forgotten.
    running()->addChild(ChatWorldView::create(EFFECT_NONE));
    step();

    ui()->reconnectGame();
    step();
    EXPECT_EQ(ui()->gameListView, nullptr);
    EXPECT_EQ(ui()->lobbyView, nullptr);
    EXPECT_EQ(ui()->gameView, nullptr);
    EXPECT_NE(ui()->loginView, nullptr);
    for (const PopupKind& k : popupKinds()) EXPECT_EQ(k.instance(), nullptr) << k.name;
    EXPECT_NE(running()->getChildByName("ChatWorldView"), nullptr);

    // With the mail popup gone, a new message shows its notice again; a
    // rename and an avatar change find no profile to touch.
    E::dispatch(kNewMessage);
    EXPECT_EQ(mailNotices(), 1u);
    E::dispatch(R"({"evt":"RUF","U":"Neo"})");
    E::dispatch(R"({"evt":"changea","error":0})");
    // A new table after the reconnect takes the pointers afresh.
    GameView* again = openTable();
    EXPECT_EQ(ui()->gameView.get(), again);
    EXPECT_EQ(again->invitePopup, nullptr);
}

TEST_F(UiTreePointers, ATableClosingForgetsOnlyItsOwnPopups) {
    GameListView* home = openHome();
    NTView* shop = NTView::create(EFFECT_NONE);
    home->addChild(shop);
    GameView* table = openTable();
    table->addChild(DTView::create(EFFECT_NONE));
    step();
    table->removeFromParent();
    step();
    EXPECT_EQ(ui()->gameView, nullptr);
    EXPECT_EQ(DTView::getInstance(), nullptr);
    ASSERT_EQ(NTView::getInstance(), shop);
    // The popup left on the home screen still follows the balance.
    E::dispatch(R"({"evt":"uag","ag":4321})");
    ASSERT_NE(shop->lbMoney, nullptr);
    EXPECT_EQ(shop->lbMoney->getString(), "4,321");
}

TEST_F(UiTreePointers, ClosingAPopupForgetsItAtOnce) {
    for (const PopupKind& k : popupKinds()) {
        SCOPED_TRACE(k.name);
        engine::Node* popup = k.create();
        running()->addChild(popup);
        step();
        ASSERT_EQ(k.instance(), popup);
        // Kept alive by whoever runs (a callback inside it), yet closed.
        popup->retain();
        popup->removeFromParent();
        EXPECT_EQ(k.instance(), nullptr);
        engine::Node* fresh = k.create();
        EXPECT_NE(fresh, popup);
        popup->release();
        step();
        EXPECT_EQ(k.instance(), nullptr);  // the fresh one never joined a parent and is gone
    }
    // A table's own invite popup closes the same way.
    GameView* table = openTable();
    InvitePlayerView* invite = InvitePlayerView::create(EFFECT_NONE);
    table->addChild(invite);
    table->invitePopup = invite;
    invite->removeFromParent();
    step();
    EXPECT_EQ(table->invitePopup, nullptr);
    E::dispatch(R"({"evt":"ivp","data":"[]"})");  // reloaded the freed popup before
}

TEST_F(UiTreePointers, SeatViewLeavingItsTable) {
    GameView* table = openTable();
    Player* seat = Player::create();
    table->addPlayer(seat);
    PlayerView* view = PlayerView::create();
    table->addChild(view);
    seat->playerView = view;
    seat->updateMoney(500, false);
    EXPECT_EQ(view->getShownMoney(), 500);
    view->removeFromParent();
    step();
    EXPECT_EQ(seat->playerView, nullptr);
    seat->updateMoney(700, false);  // touches no freed view
    EXPECT_EQ(seat->money, 700);
}

TEST_F(UiTreePointers, PointersToOwnChildrenFollowTheTreeToo) {
    DialogUtil* dialog = inviteDialog();
    dialog->removeAllChildren();
    step();
    dialog->setMessage("again");  // wrote into the freed message label before
    EXPECT_EQ(dialog->getMessage(), "again");
    NodeBackground* background = NodeBackground::create("img/none.png");
    running()->addChild(background);
    ASSERT_NE(background->getSprite(), nullptr);
    background->removeAllChildren();
    step();
    EXPECT_EQ(background->getSprite(), nullptr);
}

TEST_F(UiTreePointers, SceneChangeClearsWhatTheOldSceneHeld) {
    E::dispatch(kNewMessage);
    GameListView* home = openHome();
    home->addChild(MailView::create(EFFECT_NONE));
    ui()->dialogInvite = inviteDialog();
    step();
    ASSERT_NE(ui()->dialogMail, nullptr);

    engine::Scene* next = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(next);
    step();
    EXPECT_EQ(ui()->rootNode, nullptr);
    EXPECT_EQ(ui()->gameListView, nullptr);
    EXPECT_EQ(ui()->lobbyView, nullptr);
    EXPECT_EQ(ui()->dialogMail, nullptr);
    EXPECT_EQ(ui()->dialogInvite, nullptr);
    EXPECT_EQ(MailView::getInstance(), nullptr);

    // The shell's dialogs now go to the new scene; a new start of the shell
    // builds its screens again.
    E::dispatch(kNewMessage);
    EXPECT_EQ(ui()->dialogMail->getParent(), next);
    EXPECT_EQ(mailNotices(), 1u);
    ui()->init();
    step();
    EXPECT_NE(ui()->rootNode, nullptr);
    EXPECT_EQ(ui()->dialogMail, nullptr);
}

}  // namespace

// The list helpers keep what their predicate keeps, null entries included
// (a banner view's place is taken before the view is made).
TEST_F(UiTreePointers, HeldListsKeepWhatTheirRuleKeeps) {
    engine::RefPtr<engine::Node> shown(engine::Node::create());
    running()->addChild(shown.get());
    engine::RefPtr<engine::Node> gone(engine::Node::create());
    std::vector<engine::RefPtr<engine::Node>> list = {shown, nullptr, gone};
    heldnodes::retainOnly(list, [](engine::Node* node) { return node == nullptr || GameUIManager::isOnScreen(node); });
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].get(), shown.get());
    EXPECT_EQ(list[1].get(), nullptr);
    heldnodes::retainOnly(list, [](engine::Node* node) { return node != nullptr; });
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].get(), shown.get());

    // The banner list's place for a view still being made survives a clean-up.
    ui()->listBannerCreated.emplace_back();
    ui()->dropSettledBannerViews();
    ASSERT_EQ(ui()->listBannerCreated.size(), 1u);
    EXPECT_EQ(ui()->listBannerCreated.front().get(), nullptr);
    ui()->listBannerCreated.clear();
    shown->removeFromParent();
}
