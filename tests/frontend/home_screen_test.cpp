// The home screen on a stepped engine: the game list by play count, the
// packing of the top-bar buttons, the avatar, the start-up check (rename
// invitation, notification hand-offs), the offer banner and its countdown,
// the online gift, the badges, the checks on the way back from a table, the
// money refresh, the banner button and the gift-code popup.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../messages/DispatchTestEnv.h"
#include "core/ConfigLoader.h"
#include "core/GameConfigManager.h"
#include "core/GamePlayManager.h"
#include "core/User.h"
#include "core/ViewId.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/spine/SkeletonAnimation.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Layout.h"
#include "frontend/GameListView.h"
#include "frontend/JoinTable.h"
#include "frontend/LoadingGame.h"
#include "platform/Util.h"
#include "progress/DailyBonus.h"
#include "progress/FreeChipView.h"
#include "support/ImageBytes.h"
#include "table/GameView.h"
#include "ui/BannerView.h"
#include "ui/DialogUtil.h"
#include "ui/GameUIManager.h"

using E = DispatchEnv;
using ::testing::Contains;
using ::testing::Not;

namespace {

GameUIManager* ui() { return GameUIManager::getInstance(); }
GamePlayManager* session() { return GamePlayManager::getInstance(); }
GameConfigManager* config() { return GameConfigManager::getInstance(); }
User* user() { return session()->user; }
engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

size_t sentCount(const std::string& part) {
    size_t n = 0;
    for (const std::string& line : E::sent()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
}

void writeLogos(E& env, const std::vector<int>& ids) {
    for (int id : ids) env.core().assets().write("img/logo/" + std::to_string(id) + ".png", assettest::makePng(200, 150));
}

OfferData offer(int payType, int64_t endMs) {
    OfferData o;
    o.payType = payType;
    o.endTime = static_cast<uint64_t>(endMs);
    return o;
}

const int64_t kHour = 3600 * 1000LL;

}  // namespace

TEST(HomeScreen, GameListOrderedByPlayCount) {
    const struct {
        const char* name;
        std::vector<int32_t> listGame;
        std::vector<std::pair<int, int>> counts;
        std::vector<int> logos;
        std::vector<int32_t> listAfter;
        int secondTile;  // 0: none
        std::vector<int> row;
    } cases[] = {
        {"Vevi2 swapped first", {8802, 1001, 8044}, {}, {1001, 8802, 8044}, {1001, 8802, 8044}, 8802, {8044}},
        {"swap changes the order", {8802, 8044, 1001}, {}, {1001, 8802, 8044}, {1001, 8044, 8802}, 8044, {8802}},
        {"play counts, ties in list order", {1001, 8802, 8044, 8803}, {{8802, 5}, {8044, 5}, {8803, 9}},
         {1001, 8802, 8044, 8803}, {1001, 8802, 8044, 8803}, 8803, {8802, 8044}},
        {"most played without a logo", {1001, 8802, 8044, 8803}, {{8803, 9}}, {1001, 8802, 8044},
         {1001, 8802, 8044, 8803}, 8802, {8044}},
        {"empty list", {}, {}, {1001}, {}, 0, {}},
        {"no 1001 configured", {8044}, {}, {1001, 8044}, {8044}, 8044, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        E env;
        writeLogos(env, c.logos);
        for (const auto& [id, n] : c.counts) store()->setIntegerForKey("count_played_id_" + std::to_string(id), n);
        config()->listGame = c.listGame;
        GameListView* home = env.openHome();
        EXPECT_EQ(config()->listGame, c.listAfter);
        std::vector<int> shown = {1001};
        if (c.secondTile != 0) shown.push_back(c.secondTile);
        shown.insert(shown.end(), c.row.begin(), c.row.end());
        EXPECT_EQ(session()->listGameIdShown, shown);
        engine::Node* vevi = env.core().driver().findByName("game_1001", home);
        ASSERT_NE(vevi, nullptr);
        EXPECT_EQ(vevi->getParent(), home->mainNode.get());
        if (c.secondTile != 0) {
            engine::Node* second = env.core().driver().findByName("game_" + std::to_string(c.secondTile), home);
            ASSERT_NE(second, nullptr);
            EXPECT_EQ(second->getParent(), home->mainNode.get());
            EXPECT_FLOAT_EQ(second->getPositionY(), 0.6f * 720.f);
        }
        if (c.row.empty()) {
            EXPECT_EQ(home->listViewGame, nullptr);
        } else {
            ASSERT_NE(home->layoutRowGame, nullptr);
            ASSERT_EQ(home->layoutRowGame->getChildrenCount(), c.row.size());
            float x = -1.f;
            for (int id : c.row) {
                engine::Node* t = env.core().driver().findByName("game_" + std::to_string(id), home);
                ASSERT_NE(t, nullptr);
                EXPECT_EQ(t->getParent(), home->layoutRowGame.get());
                EXPECT_GT(t->getPositionX(), x);
                x = t->getPositionX();
            }
            EXPECT_FLOAT_EQ(home->posXNextGame, -20.f + c.row.size() * 220.f);
        }
    }
}

TEST(HomeScreen, ShownTopBarButtonsTakeTheFirstSlots) {
    const struct {
        bool giftCode, dt;
        int vip;
        bool dtShown;
    } cases[] = {{true, true, 5, true}, {false, true, 5, true}, {false, true, 4, false}, {true, false, 9, false}};
    std::vector<float> slots;
    for (const auto& c : cases) {
        E env;
        for (const char* b : {"btn_giftcode", "btn_clock", "btn_mission", "btn_freechip", "btn_dt"})
            env.core().assets().write(std::string("img/gamelistnew/") + b + ".png", assettest::makePng(60, 60));
        config()->isShowMaqt = c.giftCode;
        config()->isShowDt = c.dt;
        config()->vDtShow = 5;
        user()->vip = c.vip;
        GameListView* home = env.openHome();
        EXPECT_FALSE(home->btnMission->isVisible());
        EXPECT_EQ(home->btnGiftCode->isVisible(), c.giftCode);
        EXPECT_EQ(home->btnDt->isVisible(), c.dtShown);
        std::vector<engine::ui::Button*> shown;
        for (engine::ui::Button* b : {home->btnGiftCode.get(), home->btnClock.get(), home->btnFreeChip.get(), home->btnDt.get()})
            if (b->isVisible()) shown.push_back(b);
        if (slots.empty()) {  // the first case shows all four
            for (engine::ui::Button* b : shown) slots.push_back(b->getPositionX());
            ASSERT_EQ(slots.size(), 4u);
            EXPECT_FLOAT_EQ(slots[1] - slots[0], 90.f);  // 1.5 button widths
            continue;
        }
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_FLOAT_EQ(shown[i]->getPositionX(), slots[i]) << i;
    }
}

// The bars lie under what sits on them: in draw order (a walk of the tree,
// parent before children) each bar comes before its buttons, boxes and labels.
TEST(HomeScreen, BarsDrawUnderWhatSitsOnThem) {
    E env;
    GameListView* home = env.openHome();
    const std::vector<engine::Node*> order = env.core().driver().findAll([](engine::Node*) { return true; }, home);
    auto at = [&order](const engine::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    const struct {
        engine::Node* bar;
        std::vector<engine::Node*> over;
    } bars[] = {
        {home->bgTopBar, {home->btnMission, home->btnGiftCode, home->btnClock, home->btnFreeChip, home->btnDt,
                          home->btnBanner, home->animFreeChip, home->lbClock, home->bgName, home->bgMoney,
                          home->bgSafe, home->bgLevel, env.core().driver().findByName("avatar", home)}},
        {home->bgBottomBar, {home->btnShop, home->btnKet, home->btnMail, home->btnSetting, home->btnChat}},
    };
    for (const auto& b : bars) {
        ASSERT_NE(b.bar, nullptr);
        for (engine::Node* n : b.over) {
            ASSERT_NE(n, nullptr);
            EXPECT_GT(at(n), at(b.bar)) << n->getName() << " under " << b.bar->getName();
        }
    }
}

TEST(HomeScreen, BarLayoutByVipLevel) {
    for (int vip : {11, 10}) {
        E env;
        config()->vsaubanh = 11;
        user()->vip = vip;
        GameListView* home = env.openHome();
        const float w = home->bgBottomBar->getContentSize().width;
        EXPECT_EQ(home->btnKet->isVisible(), vip == 11);
        EXPECT_EQ(home->bgSafe->isVisible(), vip == 11);
        EXPECT_FLOAT_EQ(home->btnRankNew->getPositionX(), (vip == 11 ? 0.17f : 0.20f) * w);
        EXPECT_FLOAT_EQ(home->btnSetting->getPositionX(), (vip == 11 ? 0.82f : 0.80f) * w);
    }
}

TEST(HomeScreen, RenameInvitationTwoSecondsAfterCreation) {
    for (bool tableOpen : {false, true}) {
        E env;
        user()->username = "te.1704_dev1";
        user()->vip = 3;
        config()->vip_rename = 3;
        if (tableOpen) env.openTable();
        env.openHome();
        env.core().driver().advance(1.9f);
        EXPECT_THAT(E::dialogs(), Not(Contains(E::missing("msg_reg_play_now"))));
        env.core().driver().advance(0.2f);
        if (tableOpen)
            EXPECT_THAT(E::dialogs(), Not(Contains(E::missing("msg_reg_play_now"))));
        else
            EXPECT_THAT(E::dialogs(), Contains(E::missing("msg_reg_play_now")));
    }
}

TEST(HomeScreen, RenameInvitationOncePerLoginDailyBonusWhileUnclaimed) {
    E env;
    env.attachShell();
    user()->username = "FB.1704";
    user()->vip = 3;
    config()->vip_rename = 3;
    user()->pd = 1;
    user()->listDP = {"1000", "2000"};
    auto invitations = [] {
        const std::vector<std::string> shown = E::dialogs();
        return std::count(shown.begin(), shown.end(), E::missing("msg_reg_play_now"));
    };
    auto closeBonus = [] {
        DailyBonus::getInstance()->removeFromParent();  // closed, not collected
        DailyBonus::instance = nullptr;
    };
    ui()->showGameList();
    // A bonus popup already up when the check runs stays as it is.
    ui()->addPopupDailyBonus();
    ASSERT_NE(DailyBonus::getInstance(), nullptr);
    DailyBonus::getInstance()->setTag(4242);
    env.core().driver().advance(2.1f);
    EXPECT_EQ(invitations(), 1);
    ASSERT_NE(DailyBonus::getInstance(), nullptr);
    EXPECT_EQ(DailyBonus::getInstance()->getTag(), 4242);
    closeBonus();

    // Every store document rebuilds the home screen: the invitation is not
    // offered again; the bonus is, while it is unclaimed.
    engine::RefPtr<LoadingGame> loading(LoadingGame::create());
    for (int i = 0; i < 3; ++i) {
        loading->refreshGame();
        env.core().driver().advance(1.05f + 2.1f);
        ASSERT_NE(ui()->gameListView, nullptr);
        EXPECT_EQ(invitations(), 1);
        ASSERT_NE(DailyBonus::getInstance(), nullptr);
        closeBonus();
    }
    user()->pd = 0;  // claimed
    loading->refreshGame();
    env.core().driver().advance(1.05f + 2.1f);
    EXPECT_EQ(DailyBonus::getInstance(), nullptr);

    // The next login offers both again (the login screen closed the first).
    user()->pd = 1;
    ui()->showLogin();
    EXPECT_EQ(invitations(), 0);
    ui()->showGameList();
    env.core().driver().advance(2.1f);
    EXPECT_EQ(invitations(), 1);
    EXPECT_NE(DailyBonus::getInstance(), nullptr);
}

TEST(HomeScreen, NotificationHandOffsOpenOnce) {
    E env;
    store()->setStringForKey("giftcodenoti", "GC-1");
    store()->setIntegerForKey("idClickNotification", 2);
    ui()->idClickNotification = 2;
    env.openHome();
    env.core().driver().advance(2.1f);
    ASSERT_NE(JoinTable::getInstance(), nullptr);
    EXPECT_EQ(JoinTable::getInstance()->edtCode->getText(), "GC-1");
    EXPECT_EQ(ui()->idClickNotification, -1);
    EXPECT_EQ(store()->getStringForKey("giftcodenoti", "gone"), "gone");
    EXPECT_EQ(store()->getIntegerForKey("idClickNotification", -7), -7);

    // The shell's flags: acted on once, so a rebuilt home opens nothing.
    ui()->isShowFreeChip = true;
    ui()->isShowGiftCode = true;
    ui()->giftCode = "GC-2";
    ui()->gameListView->removeFromParent();
    env.openHome();
    env.core().driver().advance(2.1f);
    EXPECT_NE(FreeChipView::getInstance(), nullptr);
    ASSERT_NE(JoinTable::getInstance(), nullptr);
    EXPECT_EQ(JoinTable::getInstance()->edtCode->getText(), "GC-2");
    EXPECT_FALSE(ui()->isShowFreeChip);
    EXPECT_FALSE(ui()->isShowGiftCode);
    ui()->gameListView->removeFromParent();
    GameListView* third = env.openHome();
    env.core().driver().advance(2.1f);
    EXPECT_EQ(FreeChipView::getInstance(), nullptr);
    EXPECT_EQ(JoinTable::getInstance(), nullptr);
    (void)third;
}

TEST(HomeScreen, OfferBanner) {
    E env;
    GameListView* home = env.openHome();
    const int64_t now = Util::getMillisecondTimestamp();

    // A ended, B in two hours: B shows with two hours minus five minutes.
    config()->listOfferData = {offer(1, now - 1000), offer(2, now + 2 * kHour)};
    config()->index_in_arr_offer = 0;
    home->initBannerOffer();
    EXPECT_EQ(config()->index_in_arr_offer, 1);
    ASSERT_NE(home->btnBannerOffer, nullptr);
    EXPECT_EQ(home->lbTimeBannerOffer->getString(), "End in: 01:55:00");
    EXPECT_TRUE(home->isScheduled("updateBannerOffer"));
    EXPECT_TRUE(home->isScheduled("updateTimeBannerOffer"));
    env.core().driver().advance(1.05f);
    EXPECT_EQ(home->lbTimeBannerOffer->getString(), "End in: 01:54:59");

    // All ended: no banner, no timers.
    config()->listOfferData = {offer(1, now - 1000), offer(2, now - 5)};
    home->initBannerOffer();
    EXPECT_EQ(home->nodeBannerOffer->getChildrenCount(), 0u);
    EXPECT_FALSE(home->isScheduled("updateBannerOffer"));
    EXPECT_FALSE(home->isScheduled("updateTimeBannerOffer"));

    // Three valid, index 2: 6 s later index 0.
    const int64_t later = Util::getMillisecondTimestamp();
    config()->listOfferData = {offer(1, later + kHour), offer(2, later + kHour), offer(3, later + kHour)};
    config()->index_in_arr_offer = 2;
    home->initBannerOffer();
    env.core().driver().advance(6.05f);
    EXPECT_EQ(config()->index_in_arr_offer, 0);

    // Not while the lobby is shown.
    home->mainNode->setVisible(false);
    env.core().driver().advance(6.05f);
    EXPECT_EQ(config()->index_in_arr_offer, 0);
    home->mainNode->setVisible(true);

    // The list shrinks under the banner, then empties: no read past it, the timers stop.
    config()->index_in_arr_offer = 2;
    config()->listOfferData.resize(1);
    env.core().driver().advance(1.05f);
    EXPECT_EQ(config()->index_in_arr_offer, 0);
    config()->listOfferData.clear();
    env.core().driver().advance(6.05f);
    EXPECT_FALSE(home->isScheduled("updateBannerOffer"));
    EXPECT_FALSE(home->isScheduled("updateTimeBannerOffer"));
    EXPECT_EQ(home->nodeBannerOffer->getChildrenCount(), 0u);
}

TEST(HomeScreen, OnlineGiftCountdownAndRequests) {
    E env;
    GameListView* home = env.openHome();
    auto& p = config()->promotionInfo;
    p.T = 3661;
    home->updatePromotionInfo();
    EXPECT_EQ(config()->promotionTimeLeft, 3661);
    env.core().driver().advance(1.02f);
    EXPECT_EQ(home->lbClock->getString(), "01:01:00");
    p.T = 1;
    env.core().driver().advance(1.0f);
    EXPECT_EQ(home->lbClock->getString(), "00:00:00");
    env.core().driver().advance(1.0f);
    EXPECT_EQ(sentCount(R"({"evt":"promotion_info"})"), 1u);
    EXPECT_FALSE(home->isScheduled("countDownTime"));
    env.core().driver().advance(3.0f);
    EXPECT_EQ(sentCount(R"({"evt":"promotion_info"})"), 1u);

    // Wait over, nothing to collect: the next amount, asked for once a cycle.
    p.T = 0;
    p.O = 0;
    p.NO = 5000;
    home->updatePromotionInfo();
    EXPECT_EQ(home->lbClock->getString(), "5,000");
    EXPECT_EQ(sentCount("promotion_online"), 1u);
    E::dispatch(R"({"evt":"promotion_online","G":0,"NO":5000})");
    home->setTimeGetMoney();
    EXPECT_EQ(sentCount("promotion_online"), 1u);
    home->updatePromotionInfo();  // the next cycle
    EXPECT_EQ(sentCount("promotion_online"), 2u);

    // The clock button: nothing while a wait was announced or a collect is unanswered.
    config()->promotionTimeLeft = 5;
    home->onClickClock();
    EXPECT_EQ(sentCount(R"("evt":"promotion","T":3)"), 0u);
    config()->promotionTimeLeft = 0;
    p.O = 700;
    home->onClickClock();
    home->onClickClock();
    EXPECT_EQ(sentCount(R"({"evt":"promotion","T":3,"G":700})"), 2u);
    home->isWaitPromotionInfo = true;
    home->onClickClock();
    EXPECT_EQ(sentCount(R"({"evt":"promotion","T":3,"G":700})"), 2u);
}

TEST(HomeScreen, Badges) {
    E env;
    env.core().assets().write("animation/freechip/freechip.json", R"({"animations":{"run":{},"stay":{}}})");
    GameListView* home = env.openHome();
    EXPECT_FALSE(home->spMailBadge->isVisible());
    ui()->countNewMessage = 2;
    home->updateDotRed(1);
    EXPECT_TRUE(home->spMailBadge->isVisible());
    ui()->countNewMessage = 0;
    user()->countMailSystem = 1;
    home->updateDotRed(2);  // kind 2 leaves the mail badge
    EXPECT_TRUE(home->spMailBadge->isVisible());
    user()->countMailSystem = 0;
    home->updateDotRed(0);
    EXPECT_FALSE(home->spMailBadge->isVisible());
    EXPECT_EQ(home->animFreeChip->getCurrentAnimationName(0), "stay");
    config()->isHaveFreeGold = true;
    home->updateDotRed(2);
    EXPECT_EQ(home->animFreeChip->getCurrentAnimationName(0), "run");
    home->onFreeChip(nullptr);
    EXPECT_EQ(home->animFreeChip->getCurrentAnimationName(0), "stay");
    // Player mails only: the mail popup opens on that tab; the badge goes.
    ui()->countNewMessage = 3;
    home->updateDotRed(1);
    home->onMail(nullptr);
    EXPECT_FALSE(home->spMailBadge->isVisible());
}

TEST(HomeScreen, BackFromATable) {
    E env;
    GameListView* home = env.openHome();
    session()->isChangeTable = true;
    session()->curStake = 500;
    session()->curTableId = 12;
    home->updateListBet();
    EXPECT_FALSE(session()->isChangeTable);
    EXPECT_EQ(sentCount(R"({"idevt":2,"M":500,"idtable":12})"), 1u);
    EXPECT_TRUE(E::logged("on change table ok"));
    EXPECT_NE(ui()->progressLayer, nullptr);

    session()->setCurView(LOBBYVIEW);
    ui()->leavePacketJson = R"({"tableid":12})";
    home->updateListBet();
    EXPECT_EQ(session()->curView, GAMELISTVIEW);
}

TEST(HomeScreen, OutOfMoneyAfterATable) {
    const struct {
        const char* name;
        int64_t ag;
        bool enoughAg;
        bool freeChips;
        bool payment;
        std::vector<std::string> buttons;  // empty: no dialog
        bool flagAfter;
    } cases[] = {
        {"free chips, no channel", 0, true, true, false, {"txt_free_chip", "label_cancel"}, false},
        {"free chips and a channel", 0, true, true, true, {"txt_shop", "txt_free_chip"}, false},
        {"a channel only", -5, true, false, true, {"txt_shop", "label_cancel"}, false},
        {"nothing to offer", 0, true, false, false, {}, false},
        {"flag clear", 0, false, true, true, {}, false},
        {"money left", 10, true, true, true, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        E env;
        GameListView* home = env.openHome();
        user()->ag = c.ag;
        user()->username = "te.1_dev";
        user()->vip = 0;
        config()->vip_rename = 3;  // below: no rename invitation
        session()->isEnoughAg = c.enoughAg;
        config()->isHaveFreeGold = c.freeChips;
        config()->isPayP[2] = c.payment;
        const size_t before = ui()->listDialog.size();
        home->showPopupWhenLostAllChip();
        EXPECT_EQ(session()->isEnoughAg, c.flagAfter);
        if (c.buttons.empty()) {
            EXPECT_EQ(ui()->listDialog.size(), before);
            continue;
        }
        ASSERT_EQ(ui()->listDialog.size(), before + 1);
        DialogUtil* dialog = ui()->listDialog.back().get();
        EXPECT_EQ(dialog->getMessage(), E::missing("has_mail_out_of_money"));
        EXPECT_EQ(dialog->getButtonText(1), E::missing(c.buttons[0]));
        EXPECT_EQ(dialog->getButtonText(2), E::missing(c.buttons[1]));
    }
}

TEST(HomeScreen, MoneyRefreshAndTheFlyingGift) {
    E env;
    GameListView* home = env.openHome();
    user()->ag = 1234;
    user()->chipbank = 77;
    config()->promotionInfo.O = 0;
    home->updateMoney(3);  // nothing to fly: nothing changes at all
    EXPECT_EQ(home->lbMoney->getString(), "0");
    EXPECT_EQ(home->lbSafe->getString(), "0");
    config()->promotionInfo.O = 500;
    home->updateMoney(3);
    EXPECT_FALSE(home->lbClock->isVisible());
    EXPECT_EQ(home->lbSafe->getString(), "77");
    env.core().driver().advance(2.3f);
    EXPECT_EQ(home->lbMoney->getString(), "0");  // the amount lands first
    env.core().driver().advance(0.2f);
    EXPECT_EQ(home->lbMoney->getString(), "1,234");
    EXPECT_TRUE(home->lbClock->isVisible());
    env.core().driver().advance(1.0f);
    EXPECT_EQ(home->getChildByName("lbFlyingGift"), nullptr);
    user()->ag = 9;
    home->updateMoney(0);
    EXPECT_EQ(home->lbMoney->getString(), "9");
}

TEST(HomeScreen, BannerButtonRule) {
    E env;
    GameListView* home = env.openHome();
    config()->listBannerList = {std::make_shared<BannerViewData>(), std::make_shared<BannerViewData>()};
    ui()->countBannerShown = 1;
    ui()->listBannerView.emplace_back(BannerView::create(std::make_shared<BannerViewData>(), true));
    home->checkBtnBanner();
    EXPECT_TRUE(home->btnBanner->isVisible());  // 2 records, 1 view, 1 shown
    ui()->listBannerView.emplace_back(BannerView::create(std::make_shared<BannerViewData>(), true));
    home->checkBtnBanner();
    EXPECT_FALSE(home->btnBanner->isVisible());  // 2 records, 2 views, 1 shown

    // No view yet: checked again each second, but not for ever.
    ui()->listBannerView.clear();
    ui()->countBannerShown = 0;
    const int before = home->getCheckBtnBannerCount();
    home->checkBtnBanner();
    env.core().driver().advance(3.05f);
    EXPECT_EQ(home->getCheckBtnBannerCount(), before + 4);
    env.core().driver().advance(60.f);
    EXPECT_EQ(home->getCheckBtnBannerCount(), before + 1 + GameListView::kBannerRetryLimit);
}

TEST(GiftCode, NotifiedCodeIsTakenOverOnce) {
    E env;
    env.openHome();
    store()->setStringForKey("giftcodenoti", "NOTI-7");
    store()->setIntegerForKey("idClickNotification", 2);
    store()->setIntegerForKey("idClickNotificationInApp", 2);
    ui()->idClickNotificationInApp = 2;
    // The shell's own text (empty here) never replaces the waiting code.
    ui()->addPopupJoinTable(1, "");
    JoinTable* popup = JoinTable::getInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->edtCode->getText(), "NOTI-7");
    EXPECT_EQ(popup->edtCode->getPlaceHolder(), E::missing("txt_gift_code"));
    EXPECT_EQ(store()->getStringForKey("giftcodenoti", "gone"), "gone");
    EXPECT_EQ(store()->getIntegerForKey("idClickNotification", -7), -7);
    EXPECT_EQ(store()->getIntegerForKey("idClickNotificationInApp", -7), -7);
    EXPECT_EQ(ui()->idClickNotificationInApp, -1);
    // From the home screen's button: an empty box.
    ui()->addPopupJoinTable(1, "");
    EXPECT_EQ(JoinTable::getInstance()->edtCode->getText(), "");
    EXPECT_EQ(session()->curView, GIFTCODEVIEW);
}

TEST(GiftCode, SendAndOutsideTaps) {
    E env;
    env.core().assets().write("img/popups/base/btn_blue.png", assettest::makePng(120, 50));
    env.openHome();
    ui()->addPopupJoinTable(1, "");
    JoinTable* popup = JoinTable::getInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->edtCode->getMaxLength(), static_cast<int>((640.f - 20.f) * 0.9f));
    env.core().driver().tap(engine::Vec2(3.f, 3.f));  // outside the popup
    env.core().driver().advance(0.5f);
    EXPECT_EQ(JoinTable::getInstance(), popup);

    ASSERT_TRUE(env.core().driver().tap(popup->btnSend));
    EXPECT_THAT(E::dialogs(), Contains(E::missing("error_empty")));
    EXPECT_EQ(sentCount("GiftCode"), 0u);
    env.core().driver().advance(0.5f);
    EXPECT_EQ(JoinTable::getInstance(), popup);

    ui()->clearAllSysPop();  // the dialog covers the popup
    popup->edtCode->setText(" Ab-1 ");
    ASSERT_TRUE(env.core().driver().tap(popup->btnSend));
    EXPECT_EQ(sentCount(R"({"evt":"GiftCode","C":"***"})"), 1u);  // the log hides the code itself
    env.core().driver().advance(0.6f);
    EXPECT_EQ(JoinTable::getInstance(), nullptr);
}

// The online-gift request goes out once per wait cycle, also when a reload's
// store document rebuilds the home screen within the cycle (through the
// rebuild's real one-second delay).
TEST(HomeScreen, OnlineGiftAskedOncePerCycleAcrossARebuild) {
    E env;
    env.attachShell();
    ui()->showGameList();
    engine::RefPtr<GameListView> old(ui()->gameListView.get());
    ASSERT_NE(old.get(), nullptr);
    auto& p = config()->promotionInfo;
    p.T = 0;
    p.O = 0;
    p.NO = 5000;
    old->updatePromotionInfo();
    ASSERT_EQ(sentCount("promotion_online"), 1u);

    engine::RefPtr<LoadingGame> loading(LoadingGame::create());
    loading->refreshGame();
    env.core().driver().advance(1.05f);
    GameListView* rebuilt = ui()->gameListView;
    ASSERT_NE(rebuilt, nullptr);
    ASSERT_NE(rebuilt, old.get());
    EXPECT_EQ(rebuilt->lbClock->getString(), "5,000");
    EXPECT_EQ(sentCount("promotion_online"), 1u);
    // The next "promotion_info" starts a new cycle.
    E::dispatch(R"({"evt":"promotion_info","T":0,"O":0,"NO":5000})");
    EXPECT_EQ(sentCount("promotion_online"), 2u);
}
