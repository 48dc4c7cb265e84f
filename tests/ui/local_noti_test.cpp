// Local notifications scheduled when the app goes to the background, and the
// kind of a tapped notification kept for the screens.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

#include "UiShellFixture.h"
#include "core/DataPopupManager.h"
#include "core/GameConfigManager.h"
#include "core/User.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/EditBox.h"
#include "frontend/GameListView.h"
#include "frontend/JoinTable.h"
#include "messages/MailData.h"
#include "platform/JavaBridgeCodes.h"
#include "platform/JsonUtil.h"
#include "progress/DataFreeChip.h"
#include "progress/FreeChipView.h"
#include "ui/UiCallLog.h"

namespace {

using E = DispatchEnv;
engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
GameConfigManager* config() { return GameConfigManager::getInstance(); }

}  // namespace

// Every test starts logged in as "ann" with 50000 money, three configured notices and an emptied
// command log. The tests judge ui() by the commands it leaves for the Java side and by the values
// it stores, so a new test must clear the log itself before looking at a second round.
class LocalNotiTest : public UiShellTest {
protected:
    void SetUp() override {
        UiShellTest::SetUp();
        config()->allowPushOffline = true;
        session()->isLogin = true;
        session()->user->ag = 50000;
        session()->user->username = "ann";
        // Each entry holds the delay in seconds, the title, the text and the money ceiling. With
        // 50000 the first is dropped because its ceiling of 10000 is lower, and the third is
        // dropped for its empty text although its ceiling is high enough, which leaves "Chips"
        // alone.
        config()->listPushNoti = {{600, "Soon", "Come back", 10000},
                                  {3600, "Chips", "Hi %user%, %user% waits", 1000000},
                                  {60, "Empty", "", 1000000}};
        // Drops anything sent while the shell was set up, so commands() holds only what the test
        // causes.
        env.core().clearCommands();
    }
    // The shared config keeps a raw pointer to the member chip, so the list has to be emptied
    // before the fixture is destroyed.
    void TearDown() override { config()->listDataFreeChip.clear(); }

    // Replaces the whole list with one entry, so repeated calls in a loop don't pile up rewards. A
    // positive amount is what makes a free chip count as a reward.
    void freeChipOf(int64_t money) {
        chip.money = money;
        config()->listDataFreeChip = {&chip};
    }
    // The params of the scheduling commands sent to the Java side.
    std::vector<std::vector<std::string>> scheduled() {
        std::vector<std::vector<std::string>> out;
        for (const std::string& command : env.core().commands()) {
            rapidjson::Document doc;
            // Commands that don't parse or carry another function number are passed over. The
            // parse has to come first, since getInt reads the document it fills.
            if (!JsonUtil::parse(command, doc) || JsonUtil::getInt(doc, "functionName") != JAVA_FN_LOCAL_NOTIFICATION)
                continue;
            std::vector<std::string> params;
            // GetString requires string values, so the delay has to travel as the text "3600" and
            // not as a number.
            for (const auto& p : doc["params"].GetArray()) params.push_back(p.GetString());
            out.push_back(params);
        }
        return out;
    }

    // Its address goes into the config list, so it has to live as long as the fixture and can't be
    // a local of freeChipOf.
    DataFreeChip chip;
};

using ::testing::ElementsAre;

TEST_F(LocalNotiTest, SchedulesTheNoticesAboveThePlayersMoney) {
    freeChipOf(500);
    ui()->onPushLocalNotification();
    EXPECT_THAT(scheduled(),
                ElementsAre(ElementsAre("Chips", "Hi ann, %user% waits", "FREECHIP", "FREECHIP_1", "3600")));
    // The fallback of -2 is none of the login kinds 1 to 3, so a key that was never written fails
    // the check.
    EXPECT_EQ(store()->getIntegerForKey("AUTO_LOGIN_NOTI", -2), 2);

    // The next trip to the background numbers on.
    env.core().clearCommands();
    // The money and the notices are unchanged, so only the running number in the fourth param may
    // differ.
    ui()->onPushLocalNotification();
    EXPECT_THAT(scheduled(),
                ElementsAre(ElementsAre("Chips", "Hi ann, %user% waits", "FREECHIP", "FREECHIP_2", "3600")));

    // Money equal to a ceiling still gets that notice.
    env.core().clearCommands();
    // At 10000 both "Soon" (ceiling 10000) and "Chips" (ceiling 1000000) qualify. They are sent in
    // list order and each takes its own number, 3 and then 4.
    session()->user->ag = 10000;
    ui()->onPushLocalNotification();
    ASSERT_EQ(scheduled().size(), 2u);
    EXPECT_EQ(scheduled()[0][3], "FREECHIP_3");
    EXPECT_EQ(scheduled()[1][3], "FREECHIP_4");
}

TEST_F(LocalNotiTest, AGoldMailIsARewardToo) {
    // An amount of 0 is no reward, so the gold mail alone has to open the way for the notice.
    freeChipOf(0);
    auto mail = std::make_shared<MailData>();
    mail->ag = 20;
    DataPopupManager::getInstance()->listMailGold.push_back(mail);
    ui()->onPushLocalNotification();
    EXPECT_EQ(scheduled().size(), 1u);
}

TEST_F(LocalNotiTest, NoRewardSchedulesNothingButStoresTheLoginKind) {
    // Play-now wins over Facebook when both flags are set, giving 1, and a session with neither
    // flag gives 2.
    const struct {
        bool playNow, facebook;
        int kind;
    } cases[] = {{true, false, 1}, {false, true, 3}, {false, false, 2}, {true, true, 1}};
    for (const auto& c : cases) {
        freeChipOf(0);
        session()->isPlayNow = c.playNow;
        session()->isLoginFacebook = c.facebook;
        ui()->onPushLocalNotification();
        // The command log isn't cleared between rounds, so a notice from any earlier case would
        // show up here as well.
        EXPECT_TRUE(scheduled().empty());
        EXPECT_EQ(store()->getIntegerForKey("AUTO_LOGIN_NOTI", -2), c.kind);
    }
}

// The two switches are tried one at a time, each with the other one on and a reward waiting, so
// neither can hide behind the other. The call has to return before it stores the login kind or
// advances the counter.
TEST_F(LocalNotiTest, LoggedOutOrSwitchedOffDoesNothing) {
    freeChipOf(500);
    session()->isLogin = false;
    ui()->onPushLocalNotification();
    config()->allowPushOffline = false;
    session()->isLogin = true;
    ui()->onPushLocalNotification();
    EXPECT_TRUE(scheduled().empty());
    EXPECT_FALSE(store()->hasKey("AUTO_LOGIN_NOTI"));
    EXPECT_EQ(GameUIManager::countLocalNoti, 0);
}

TEST_F(LocalNotiTest, TappedKindIsRecordedForTheScreens) {
    // With false as the last argument the tap is only noted, both in the manager and in the store.
    ui()->onClickNotification("FREECHIP", "", false);
    EXPECT_EQ(ui()->idClickNotification, 1);
    EXPECT_EQ(store()->getIntegerForKey("idClickNotification", -1), 1);

    ui()->onClickNotification("GIFTCODE", "CODE-7", false);
    EXPECT_EQ(ui()->idClickNotification, 2);
    EXPECT_EQ(store()->getIntegerForKey("idClickNotification", -1), 2);
    EXPECT_EQ(store()->getStringForKey("giftcodenoti", ""), "CODE-7");

    // Kinds are matched with case, so "freechip" is unknown. An unknown kind leaves the earlier
    // kind 2 and its code untouched, even when acting at once is asked for.
    for (const char* other : {"", "MAIL", "freechip"}) {
        ui()->onClickNotification(other, "X", true);
        EXPECT_EQ(ui()->idClickNotification, 2);
        EXPECT_EQ(store()->getIntegerForKey("idClickNotification", -1), 2);
        EXPECT_EQ(store()->getStringForKey("giftcodenoti", ""), "CODE-7");
    }
    EXPECT_TRUE(E::logged("notification of unknown kind ignored: MAIL"));
    EXPECT_TRUE(UiCallLog::calls().empty());  // nothing opened
    EXPECT_EQ(JoinTable::instance, nullptr);
    EXPECT_EQ(FreeChipView::instance, nullptr);
}

// The gift code entry is attached to the game list, so the shell and that list have to be up
// before the tap.
TEST_F(LocalNotiTest, TappedKindActedOnAtOnceWhenAsked) {
    startShell();
    ui()->showGameList();
    ui()->onClickNotification("GIFTCODE", "CODE-7", true);
    JoinTable* entry = JoinTable::instance;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getParent(), static_cast<engine::Node*>(ui()->gameListView.get()));
    EXPECT_TRUE(entry->isGiftCode());
    ASSERT_NE(entry->edtCode, nullptr);
    EXPECT_EQ(entry->edtCode->getText(), "CODE-7");
    // The kind returns to -1 once it has been acted on, so a screen reading it later finds nothing
    // left to do.
    EXPECT_EQ(ui()->idClickNotification, -1);
}
