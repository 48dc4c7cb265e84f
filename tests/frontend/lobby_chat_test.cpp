// The lobby's chat tabs and rows, sending a line, and table invitations.
#include <gtest/gtest.h>

#include <memory>

#include "LobbyTestSupport.h"
#include "core/DataPopupManager.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "messages/MsgChat.h"

using namespace lobbytest;

namespace {

// Chat reaches the lobby in two separate steps: a test changes the store's lists through this
// pointer, then calls reloadListChat for a whole tab or updateListChat for one line. Changing the
// store alone adds no rows.
DataPopupManager* store() { return DataPopupManager::getInstance(); }

std::shared_ptr<MsgChat> line(const std::string& name, const std::string& text, int level = 3) {
    auto l = std::make_shared<MsgChat>();
    l->name = name;
    l->text = text;
    l->level = level;
    return l;
}

// Null for a missing row, a missing child or a child that is not a label, since dynamic_cast
// passes null through.
engine::Label* rowLabel(engine::ui::Widget* row, const char* name) {
    return row != nullptr ? dynamic_cast<engine::Label*>(row->getChildByName(name)) : nullptr;
}

struct LobbyChat : ::testing::Test {
    void SetUp() override {
        writeLobbyPictures(env);
        GamePlayManager::getInstance()->curGameId = 8802;
        user()->username = "me";
        lobby = openLobby(env);
        engine::LogSink::getInstance().clear();
    }
    // Counts the widgets in the list view, which can differ from both the store's list and
    // listChatShow.
    size_t rows() const { return lobby->listChat->getItems().size(); }
    // A failed ASSERT in here ends only this helper; the calling test carries on with its next
    // line.
    void send(const std::string& text) {
        lobby->edbChat->setText(text);
        engine::Node* button = env.core().driver().findByName("btnSendChat");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(env.core().driver().tap(button));
    }
    DispatchEnv env;
    LobbyView* lobby = nullptr;
};

}  // namespace

TEST_F(LobbyChat, SendGoesToTheShownTabsChannel) {
    send("hi all");  // no tab chosen yet: world chat
    EXPECT_EQ(sentWith(R"("evt":"16","T":1)"), 1u);
    EXPECT_EQ(sentWith(R"("D":"hi all")"), 1u);
    EXPECT_EQ(lobby->edbChat->getText(), "");
    EXPECT_EQ(rows(), 0u);  // rows come only from the server
    lobby->reloadListChat(1);
    send("table?");
    // Tab numbers and the T value differ: tab 1, the game chat, sends T 2, while world chat sends
    // T 1.
    EXPECT_EQ(sentWith(R"("evt":"16","T":2)"), 1u);
    EXPECT_EQ(sentWith(R"("GameId":8802)"), 1u);
    send("");
    // The count runs over the whole test, so 2 means the empty line added no request to the two
    // before it.
    EXPECT_EQ(sentWith(R"("evt":"16")"), 2u);
    EXPECT_EQ(DispatchEnv::dialogs().back(), DispatchEnv::missing("transfer_gold_note"));
}

TEST_F(LobbyChat, TabsShowTheirListAndNewLinesOnlyTheirOwn) {
    store()->listChatGame = {line("a", "g1"), line("b", "g2"), line("c", "g3")};
    store()->listChatWorld = {line("d", "w1")};
    lobby->reloadListChat(1);
    EXPECT_EQ(lobby->typeChat, 1);
    EXPECT_EQ(rows(), 3u);
    EXPECT_EQ(lobby->btnChatGame->getOpacity(), 255);
    EXPECT_EQ(lobby->btnChatWorld->getOpacity(), 0);
    // The same tab again rebuilds nothing.
    store()->listChatGame.push_back(line("e", "g4"));
    lobby->reloadListChat(1);
    EXPECT_EQ(rows(), 3u);

    auto world = line("f", "w2");
    // The second argument is the tab the line belongs to; tab 1 is showing, so a line for tab 2
    // adds no row.
    lobby->updateListChat(world.get(), 2);
    EXPECT_EQ(rows(), 3u);
    // This is g4, which the repeated reload above passed over; it now becomes the fourth row.
    lobby->updateListChat(store()->listChatGame.back().get(), 1);
    EXPECT_EQ(rows(), 4u);
    EXPECT_EQ(lobby->listChatShow.size(), 3u);  // added rows are not copied

    lobby->reloadListChat(2);
    EXPECT_EQ(rows(), 1u);
    EXPECT_EQ(lobby->btnChatWorld->getOpacity(), 255);
    // A line the store drops stays alive while the lobby shows it.
    std::weak_ptr<MsgChat> shown = store()->listChatWorld[0];
    store()->listChatWorld.clear();
    EXPECT_FALSE(shown.expired());
    // The whole-list call from the service layer while tab 2 shows switches to tab 1.
    lobby->reloadListChat(1);
    // The rows are rebuilt from the store: g1 to g4.
    EXPECT_EQ(rows(), 4u);
    // Changing tab replaced the lobby's held lines, which released the last owner of w1.
    EXPECT_TRUE(shown.expired());
}

TEST_F(LobbyChat, TheListFollowsNewLinesOnlyAtItsEnd) {
    // Thirty lines make the list taller than its view; a list that fits could not be scrolled away
    // from its end.
    for (int i = 0; i < 30; ++i) store()->listChatGame.push_back(line("n", "line " + std::to_string(i)));
    lobby->reloadListChat(1);
    // Layout is forced so that the scroll position is measured with the new rows in place.
    lobby->listChat->forceDoLayout();
    EXPECT_GE(lobby->listChat->getScrolledPercentVertical(), 99.f);
    auto next = line("n", "next");
    lobby->updateListChat(next.get(), 1);
    EXPECT_GE(lobby->listChat->getScrolledPercentVertical(), 99.f);

    lobby->listChat->jumpToTop();
    const float before = lobby->listChat->getScrolledPercentVertical();
    // Checks that the list really left its end, or the last part of the test would prove nothing.
    ASSERT_LT(before, 99.f);
    auto another = line("n", "another");
    lobby->updateListChat(another.get(), 1);
    lobby->listChat->forceDoLayout();
    EXPECT_LT(lobby->listChat->getScrolledPercentVertical(), 99.f);
    // 30 loaded rows plus two added ones: the second is added even though the list does not scroll
    // to it.
    EXPECT_EQ(rows(), 32u);
}

// The name decides the look: "me" is the fixture's own user and turns yellow, another player is
// green, and an Admin line is an orange notice whose name and level are made transparent.
TEST_F(LobbyChat, RowsCollapseNewlinesAndColourNamesAndNotices) {
    store()->listChatGame = {line("me", "two\n\n\nwords", 7), line("bob", "x"), line("Admin", "notice")};
    lobby->reloadListChat(1);
    const auto& items = lobby->listChat->getItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(rowLabel(items[0], "lbText")->getString(), "two\nwords");
    EXPECT_EQ(rowLabel(items[0], "lbText")->getStringNumLines(), 2);
    EXPECT_EQ(rowLabel(items[0], "lbLevel")->getString(), "Lv.7");
    EXPECT_EQ(rowLabel(items[0], "lbName")->getTextColor(), engine::Color4B::YELLOW);
    EXPECT_EQ(rowLabel(items[1], "lbName")->getTextColor(), engine::Color4B::GREEN);
    engine::Label* notice = rowLabel(items[2], "lbText");
    EXPECT_EQ(notice->getTextColor(), engine::Color4B(engine::Color3B::ORANGE));
    EXPECT_EQ(rowLabel(items[2], "lbName")->getOpacity(), 0);
    EXPECT_EQ(rowLabel(items[2], "lbLevel")->getOpacity(), 0);
    // An ordinary row may be shorter than the notice row, but by less than 3 units.
    EXPECT_GT(items[1]->getContentSize().height, items[2]->getContentSize().height - 3.f);
}

TEST_F(LobbyChat, ASecondInvitationReplacesTheFirstAndOkJoinsIt) {
    engine::KeyValueStore::getInstance()->setStringForKey(
        "config_text_en", R"({"ConfigClient":{"invite_join_game":"%s asks you (%s, %s) %d %n"}})");
    // The template is read from the key-value store here, so it has to be written before this
    // call.
    ConfigLoader::getInstance()->loadLookupData();
    DispatchEnv::dispatch(R"({"evt":"ivp","N":"ann","AG":500,"TID":12,"AGU":9000000000})");
    GameUIManager* ui = GameUIManager::getInstance();
    // This pointer goes null by itself when its dialog is destroyed, which is how the check after
    // the second invitation sees that the first dialog is gone.
    engine::TreePtr<DialogUtil> first = ui->dialogInvite;
    ASSERT_NE(first, nullptr);
    // The three %s take N, AG and AGU in that order, and %d and %n stay as plain text. 9000000000
    // does not fit in 32 bits, so it also shows that the amount is not cut short.
    EXPECT_EQ(first->getMessage(), "ann asks you (500, 9,000,000,000) %d %n");
    EXPECT_EQ(first->getButtonCount(), 3);
    DispatchEnv::dispatch(R"({"evt":"ivp","N":"bob","AG":1000,"TID":13,"AGU":5})");
    EXPECT_EQ(first.get(), nullptr);
    ASSERT_NE(ui->dialogInvite, nullptr);
    EXPECT_EQ(GamePlayManager::getInstance()->inviteTableId, 13);
    ui->dialogInvite->onBtn1Click(nullptr);
    env.core().driver().advance(0.5f);
    // The join uses the table of the latest invitation, 13, not 12 from the one it replaced.
    EXPECT_TRUE(DispatchEnv::logged("login table ID 13"));
    EXPECT_TRUE(DispatchEnv::logged("ActionPlayInvite_8802"));
    EXPECT_EQ(ui->dialogInvite, nullptr);
    EXPECT_NE(ui->progressLayer, nullptr);
}

TEST_F(LobbyChat, RefuseAllEndsInvitationsForTheProcess) {
    DispatchEnv::dispatch(R"({"evt":"ivp","N":"ann","AG":500,"TID":12,"AGU":1})");
    GameUIManager* ui = GameUIManager::getInstance();
    ASSERT_NE(ui->dialogInvite, nullptr);
    ui->dialogInvite->onBtn2Click(nullptr);
    EXPECT_EQ(ui->dialogInvite, nullptr);
    // Button 2 turns down this one invitation only, so the same message opens a dialog again
    // below.
    EXPECT_TRUE(config()->isShowInvite);
    DispatchEnv::dispatch(R"({"evt":"ivp","N":"ann","AG":500,"TID":12,"AGU":1})");
    ASSERT_NE(ui->dialogInvite, nullptr);
    ui->dialogInvite->onBtn3Click(nullptr);
    env.core().driver().advance(0.5f);
    // Button 3 clears the flag, and the next invitation, from another player, opens nothing.
    EXPECT_FALSE(config()->isShowInvite);
    DispatchEnv::dispatch(R"({"evt":"ivp","N":"cid","AG":500,"TID":14,"AGU":1})");
    EXPECT_EQ(ui->dialogInvite, nullptr);
    // The log has been kept since setup, so this covers both refusals: neither of them joins a
    // table.
    EXPECT_FALSE(DispatchEnv::logged("login table ID"));
}

// A lobby left open on a busy channel: the store keeps the newest lines only,
// and the list view must not outgrow it one row per message.
TEST_F(LobbyChat, RowsOfABusyChannelStayWithinTheStoresLimit) {
    // The tab is opened while its list is empty, so every row arrives through updateListChat.
    lobby->reloadListChat(2);
    for (int i = 0; i < 300; ++i) {
        auto l = line("p" + std::to_string(i), "w" + std::to_string(i));
        // The store takes the line and drops its oldest beyond the limit before the lobby is told,
        // the same order on each pass.
        DataPopupManager::appendChatLine(store()->listChatWorld, l);
        lobby->updateListChat(l.get(), 2);
    }
    EXPECT_EQ(store()->listChatWorld.size(), DataPopupManager::kMaxChatLines);
    ASSERT_EQ(rows(), DataPopupManager::kMaxChatLines);
    // The oldest rows go: the list shows the same lines as the store.
    auto* first = rowLabel(lobby->listChat->getItem(0), "lbText");
    auto* last = rowLabel(lobby->listChat->getItem(static_cast<ssize_t>(rows()) - 1), "lbText");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    // Lines w0 to w299 were added and the last 50 remain, 250 to 299. These two texts depend on a
    // kMaxChatLines of 50 and must change with it.
    EXPECT_EQ(first->getString(), "w250");
    EXPECT_EQ(last->getString(), "w299");
}
