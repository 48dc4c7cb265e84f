// The cash-out popup: tabs and operators from the configuration, the
// exchange checks, the e-money account id, the history with its actions
// and the agents.

#include <gtest/gtest.h>

#include "WalletTestEnv.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "engine/base/Application.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "ui/DialogUtil.h"
#include "ui/GameUIManager.h"
#include "wallet/DTView.h"
#include "wallet/WalletRules.h"

namespace {

GameConfigManager* config() { return GameConfigManager::getInstance(); }
User* user() { return GamePlayManager::getInstance()->user; }

// The place in prov is the operator, counted from 0, while requests number them from 1: an item
// with only place 0 set is sent as telco 1, one with only place 4 as telco 5. The list may be
// shorter than the number of operators.
DTData item(int64_t ag, int32_t m, std::vector<bool> prov) { return DTData{ag, m, std::move(prov)}; }

// The configuration has to be filled in before this call, as the tabs and rows are built from it
// on opening.
DTView* openCashOut(WalletEnv& env) {
    DTView* view = DTView::create(EFFECT_NONE);
    env.show(view);
    env.driver().advance(1.f);  // rows pop in
    return view;
}

TEST(CashOut, TabsAndOperatorsFollowTheConfiguration) {
    WalletEnv env;
    // Operator 0 is offered by the first and third item, operator 2 by the first two, and operator
    // 1 by none, so two operator buttons are expected. Place 4, the e-money one, is not set
    // anywhere, so that tab must be missing.
    config()->listDTData = {item(1000, 10, {true, false, true}), item(2000, 20, {false, false, true, false, false}),
                            item(3000, 30, {true})};
    config()->listDTInfoA = {DTInfoA{"7", "Agent", "0912", "https://m.example/a"}};
    DTView* view = openCashOut(env);
    EXPECT_NE(env.find("dtTab0", view), nullptr);
    EXPECT_EQ(env.find("dtTab1", view), nullptr);  // no e-money item
    engine::Node* merchant = env.find("dtTab2", view);
    ASSERT_NE(merchant, nullptr);
    ASSERT_EQ(view->listButtonTelco.size(), 2u);  // operators 0 and 2
    const float bw = view->listButtonTelco[0]->getContentSize().width;
    const float mid = view->bgTelco->getContentSize().width / 2.f;
    // The two buttons touch at the middle of the bar, each half a width away from it. The operator
    // without items leaves no gap between them.
    EXPECT_NEAR(view->listButtonTelco[0]->getPositionX(), mid - bw / 2.f, 0.01f);
    EXPECT_NEAR(view->listButtonTelco[1]->getPositionX(), mid + bw / 2.f, 0.01f);
    EXPECT_EQ(view->currentTab, 0);
    EXPECT_EQ(view->listViewDT->getItems().size(), 2u);  // operator 0 on opening
    env.tap(view->listButtonTelco[1]);
    EXPECT_EQ(view->listViewDT->getItems().size(), 2u);  // operator 2: items 0 and 1
    env.tap(merchant);
    EXPECT_EQ(view->currentTab, 2);
    env.driver().advance(0.5f);
    ASSERT_EQ(view->listViewDT->getItems().size(), 1u);
    // The message button follows the configuration switch, whichever value it has here.
    EXPECT_TRUE(env.find("agentMessage", view)->isVisible() == config()->is_bl_fb);
    // The merchant columns' titles on the operator bar, shown with that tab only.
    const engine::Size bar = view->bgTelco->getContentSize();
    const std::pair<const char*, float> columns[] = {{"txt_accID", 0.1f}, {"txt_username", 0.34f}, {"txt_tel", 0.57f}};
    ASSERT_EQ(view->listLabelTitle.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        engine::Label* title = view->listLabelTitle[k];
        EXPECT_EQ(title->getParent(), view->bgTelco.get());
        EXPECT_EQ(title->getString(), DispatchEnv::missing(columns[k].first));
        EXPECT_EQ(title->getPosition(), engine::Vec2(bar.width * columns[k].second, bar.height * 0.45f));
        EXPECT_TRUE(title->isVisible());
    }
    env.tap(env.find("dtTab0", view));
    for (engine::Label* title : view->listLabelTitle) EXPECT_FALSE(title->isVisible());
}

TEST(CashOut, ExchangeChecksChipsAndConfirms) {
    WalletEnv env;
    // The player has exactly 4000 chips, so the two items lie on the limit and one chip above it.
    config()->listDTData = {item(4000, 10, {true}), item(4001, 20, {true})};
    DTView* view = openCashOut(env);
    std::vector<engine::Node*> buttons = env.findAll("dtExchange", view);
    ASSERT_EQ(buttons.size(), 2u);
    env.tap(buttons[1]);  // 4,001 > 4,000
    EXPECT_EQ(DispatchEnv::dialogs().back(), DispatchEnv::missing("txt_ko_du_ag"));
    env.pressDialog();
    // Drops what was sent so far, so the comparison below sees only the request of the confirmed
    // exchange.
    env.newRequests();
    env.tap(buttons[0]);  // equal chips are enough
    EXPECT_EQ(DispatchEnv::dialogs().back(), DispatchEnv::missing("txt_confirm_transaction"));
    env.pressDialog();
    EXPECT_EQ(env.newRequests(), std::vector<std::string>{R"({"evt":"cashOut","CashValue":10,"telco":1})"});
    // The balance in the reply replaces the player's chips; it is not added to or taken from the
    // 4000.
    DispatchEnv::dispatch(R"({"evt":"cashOut","data":"ok","Ag":12})");
    EXPECT_EQ(user()->ag, 12);
}

// The rows on screen must keep their own item. The new list has no second entry any more, so a row
// that looked its item up by position would send the wrong value or read past the end. The large
// balance keeps the chip check out of the way.
TEST(CashOut, ARowSendsTheItemItShowsAfterTheListIsReplaced) {
    WalletEnv env;
    user()->ag = 1000000;
    config()->listDTData = {item(4000, 10, {true}), item(8000, 20, {true})};
    DTView* view = openCashOut(env);
    std::vector<engine::Node*> buttons = env.findAll("dtExchange", view);
    ASSERT_EQ(buttons.size(), 2u);
    config()->listDTData = {item(90000, 500, {true})};  // a new cash-out document while the popup is open
    env.newRequests();
    env.tap(buttons[1]);
    env.pressDialog();
    EXPECT_EQ(env.newRequests(), std::vector<std::string>{R"({"evt":"cashOut","CashValue":20,"telco":1})"});
}

TEST(CashOut, EmoneyAccountIdTypedTwice) {
    WalletEnv env;
    // Only place 4 is set, which puts the item on the e-money tab and makes it telco 5 in the
    // request.
    config()->listDTData = {item(100, 50, {false, false, false, false, true})};
    engine::KeyValueStore::getInstance()->setStringForKey("lastWaveIdCO", "");
    DTView* view = openCashOut(env);
    env.tap("dtTab1", view);
    env.driver().advance(0.5f);
    env.tap(env.find("dtExchange", view));
    env.pressDialog();
    ASSERT_NE(view->nodeInputId, nullptr);
    struct Case {
        const char* first;
        const char* second;
        const char* dialogKey;
    } cases[] = {{"", "1", "txt_WavenotEm"}, {"123", "123 ", "txt_WavenotSame"}};
    for (const Case& c : cases) {
        view->editId->setText(c.first);
        view->editReId->setText(c.second);
        env.tap("dtInputOk", view);
        EXPECT_EQ(DispatchEnv::dialogs().back(), DispatchEnv::missing(c.dialogKey));
        env.pressDialog();
        // A refused entry leaves the input open, so the next pair can be set in the same boxes.
        EXPECT_NE(view->nodeInputId, nullptr);
    }
    env.newRequests();
    view->editId->setText("0999");
    view->editReId->setText("0999");
    env.tap("dtInputOk", view);
    EXPECT_EQ(view->nodeInputId, nullptr);
    // Read from the log, where the account id is masked (the wire carries it).
    EXPECT_EQ(env.newRequests(),
              std::vector<std::string>{R"({"evt":"cashOut","Id":77,"CashValue":50,"WaveID":"***","telco":5})"});
    // The accepted id is stored and filled into the first box next time. The second box stays
    // blank, so the id still has to be typed once more.
    EXPECT_EQ(engine::KeyValueStore::getInstance()->getStringForKey("lastWaveIdCO", ""), "0999");
    env.tap(env.find("dtExchange", view));
    env.pressDialog();
    EXPECT_EQ(view->editId->getText(), "0999");
    EXPECT_EQ(view->editReId->getText(), "");
}

// The four records differ in provider and status, which decide the buttons. Record 1 is pending
// and can be cancelled, while record 3 is accepted and offers its card. Record 2 has the same
// status as record 3 but the e-money provider, so it gets no card button, and record 4 has a
// provider and status outside the known ones.
TEST(CashOut, HistoryRowsActionsAndRefresh) {
    WalletEnv env;
    config()->listDTData = {item(100, 50, {true})};
    DTView* view = openCashOut(env);
    env.newRequests();
    env.tap("dtHistory", view);
    EXPECT_EQ(env.newRequests(), std::vector<std::string>{R"({"evt":"cashOutHistory","userid":77})"});
    const std::string reply =
        R"({"evt":"cashOutHistory","history":[)"
        R"({"id":1,"cashValue":1999.9,"tecol":1,"chip":500,"time":0,"status":0},)"
        R"({"id":2,"cashValue":10,"tecol":5,"chip":5,"time":0,"status":3},)"
        R"({"id":3,"cashValue":10,"tecol":2,"chip":5,"time":0,"status":3},)"
        R"({"id":4,"cashValue":10,"tecol":9,"chip":5,"time":0,"status":7}]})";
    DispatchEnv::dispatch(reply);
    env.driver().advance(1.f);
    EXPECT_EQ(view->currentTab, -1);
    ASSERT_EQ(view->listViewDT->getItems().size(), 4u);
    // The value 1999.9 is cut, not rounded, and gets a thousands separator.
    EXPECT_NE(env.driver().findByText("1,999 Ks", view->listViewDT), nullptr);
    // Rows also hold the buttons that do not apply to them, only hidden, so a plain count by name
    // would be too high.
    auto visible = [&](const char* name) {
        size_t n = 0;
        for (engine::Node* b : env.findAll(name, view->listViewDT)) n += b->isVisible() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(visible("dtCancel"), 1u);   // the pending card request
    EXPECT_EQ(visible("dtGetCard"), 1u);  // the accepted card request
    EXPECT_EQ(visible("dtBuyChip"), 1u);

    // The history button sends nothing while the history shows.
    env.newRequests();
    env.tap("dtHistory", view);
    EXPECT_TRUE(env.newRequests().empty());

    engine::Node* getCard = nullptr;
    // The hidden buttons of other rows are found as well; the visible one belongs to record 3,
    // whose id the request below must carry.
    for (engine::Node* b : env.findAll("dtGetCard", view->listViewDT))
        if (b->isVisible()) getCard = b;
    env.tap(getCard);
    env.pressDialog();
    EXPECT_EQ(env.newRequests(), std::vector<std::string>{R"({"evt":"useCard","Id":3,"decide":4,"CashValue":10.0})"});
    DispatchEnv::dispatch(R"({"evt":"useCard","success":true,"msg":"done"})");
    env.pressDialog();
    // Closing the success message asks for the history again, so the rows show the new state.
    EXPECT_EQ(countWith(env.newRequests(), "cashOutHistory"), 1u);
    // An empty history has to clear the old rows, not leave them standing.
    DispatchEnv::dispatch(R"({"evt":"cashOutHistory","history":[]})");
    EXPECT_TRUE(view->listViewDT->getItems().empty());
    env.tap("dtTab0", view);
    EXPECT_EQ(view->currentTab, 0);
    EXPECT_EQ(view->listViewDT->getItems().size(), 1u);
}

// 1e39 is beyond the range of a float, providers 9 and 0 lie outside 1 to 5, and the second record
// has no chip or time at all. Both rows must still be built, with a blank or pending status. No
// button may show, not even cancel on the record with the pending status 0.
TEST(CashOut, HistoryRowOfAnUnknownProviderOrHugeValue) {
    WalletEnv env;
    DTView* view = openCashOut(env);
    DispatchEnv::dispatch(
        R"({"evt":"cashOutHistory","history":[{"id":1,"cashValue":1e39,"tecol":9,"chip":-5,"time":-1,"status":7},)"
        R"({"id":2,"cashValue":-1e39,"tecol":0,"status":0}]})");
    env.driver().advance(1.f);
    ASSERT_EQ(view->listViewDT->getItems().size(), 2u);
    for (engine::Node* status : env.findAll("dtStatus", view->listViewDT)) {
        std::string text;
        engine::testing::Driver::textOf(status, text);
        EXPECT_TRUE(text.empty() || text == DispatchEnv::missing("txt_pending")) << text;
    }
    for (const char* name : {"dtCancel", "dtGetCard", "dtBuyChip"})
        for (engine::Node* b : env.findAll(name, view->listViewDT)) EXPECT_FALSE(b->isVisible()) << name;
}

TEST(CashOut, AgentButtonsOpenOnlyWebLinksAndDial) {
    WalletEnv env;
    config()->is_bl_fb = true;
    // The first agent has a phone number but a link that is not a web address; the second has a
    // web link but no number. Each button is thus tried once with something usable and once
    // without.
    config()->listDTInfoA = {DTInfoA{"1", "A", "0912", "javascript:alert(1)"}, DTInfoA{"2", "B", "", "https://m.example/b"}};
    DTView* view = openCashOut(env);
    env.tap("dtTab2", view);
    env.driver().advance(1.f);
    std::vector<engine::Node*> messages = env.findAll("agentMessage", view);
    std::vector<engine::Node*> calls = env.findAll("agentCall", view);
    ASSERT_EQ(messages.size(), 2u);
    LinkRecorder links;
    // Cleared after opening the popup, so the empty list further down shows that the taps
    // themselves sent no command.
    env.core().clearCommands();
    env.tap(messages[0]);
    env.tap(messages[1]);
    EXPECT_EQ(links.getOpenedURLs(), std::vector<std::string>{"https://m.example/b"});
    env.tap(calls[1]);  // no phone number
    EXPECT_TRUE(env.core().commands().empty());
    env.tap(calls[0]);
    // Exactly one command in all: the agent without a number added none, and neither did the two
    // message taps.
    EXPECT_EQ(env.core().commandCodes(), std::vector<int>{69});
}

}  // namespace
