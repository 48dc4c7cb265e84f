// The missions popup: which cards show for which flags, the verify card
// starting a verification, a panel opening and closing, the share-code text
// message, and the verification answer closing the popup.
#include <gtest/gtest.h>

#include "ProgressTestSupport.h"
#include "engine/base/Application.h"
#include "progress/MissionView.h"

using namespace progresstest;

namespace {

// The flags are set after the home scene opens and before the popup is added, because the cards
// are chosen when it is built. The phone number is cleared since a stored one suppresses the
// verify card even when is_verify is set. The returned popup has finished its animations and can
// be tapped.
MissionView* openMissions(DispatchEnv& env, bool verify, bool maiv, bool links) {
    writePictures(env, {"img/popups/mission/bkg_verify_acc.png", "img/popups/mission/bkg_share_code.png",
                        "img/popups/mission/bkg_share_photo.png", "img/popups/mission/bkg_contact_admin.png",
                        "img/gamelistnew/bkg_default.jpg"});
    openHome(env);
    config()->is_verify = verify;
    config()->phoneNumber = "";
    config()->isShowMaiv = maiv;
    config()->is_bl_fb = links;
    config()->agShareImg = 3000;
    config()->agContactAd = 4000;
    ui()->addPopupMission();
    env.core().driver().advance(1.5f);  // the slide and the cards popping in
    return MissionView::getInstance();
}

// A card's name carries its own fixed number, not its place in the list, so missionCard2 can stand
// first when the cards before it are absent.
std::vector<std::string> cardNames(MissionView* popup) {
    std::vector<std::string> out;
    for (const auto& card : popup->listMission) out.push_back(card->getName());
    return out;
}

// An application object that is never run; a test creates it so that the links opened through it
// can be read back with getOpenedURLs.
class LinkRecorder : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace

TEST(Missions, CardsByFlagsWithTheirOwnRewards) {
    // The verify flag brings card 0, maiv brings card 1, and links brings cards 2 and 3 together.
    // With no flag set the popup still opens, with an empty list.
    const struct {
        bool verify, maiv, links;
        std::vector<std::string> cards;
    } cases[] = {
        {false, false, false, {}},
        {true, false, false, {"missionCard0"}},
        {true, true, false, {"missionCard0", "missionCard1"}},
        {false, false, true, {"missionCard2", "missionCard3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards.size());
        DispatchEnv env;
        MissionView* popup = openMissions(env, c.verify, c.maiv, c.links);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(cardNames(popup), c.cards);
        if (c.links) {
            // The index is the position in the list. With links alone, entry 0 is card 2 with
            // agShareImg and entry 1 is card 3 with agContactAd; the different amounts expose a
            // swap.
            EXPECT_EQ(labelText(named(env, "lbReward", popup->listMission[0])), "3,000");
            EXPECT_EQ(labelText(named(env, "lbReward", popup->listMission[1])), "4,000");
        }
    }
}

TEST(Missions, TheMoneyBoxFollowsTheBalance) {
    DispatchEnv env;
    // The first balance is set before opening, to check the initial text. The later uag event must
    // then change the label of the popup that is already open.
    user()->ag = 1000;
    MissionView* popup = openMissions(env, false, false, false);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(labelText(named(env, "lbMoney", popup)), "1,000");
    DispatchEnv::dispatch(R"({"evt":"uag","ag":2500000})");
    EXPECT_EQ(labelText(named(env, "lbMoney", popup)), "2,500,000");
}

TEST(Missions, VerifyCardVerifiesAndTheShareCardTogglesItsPanel) {
    DispatchEnv env;
    user()->pid = 77;
    // The message is the hash tag joined directly to the player id, then a line break and the rate
    // link: "#code" and 77 give "#code77".
    config()->hashTagInviteCode = "#code";
    config()->u_rate = "http://rate";
    MissionView* popup = openMissions(env, true, true, false);
    ASSERT_EQ(popup->listMission.size(), 2u);
    engine::ui::Button* share = popup->listMission[1];
    engine::Node* panel = named(env, "missionPanel1", share);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(named(env, "btnShareCodeFb", panel)->isVisible());  // no links: the message button alone

    ASSERT_TRUE(env.core().driver().tap(share));
    EXPECT_TRUE(panel->isVisible());
    // Commands are cleared before each tap under test, so the exact comparison covers that tap
    // alone.
    env.core().clearCommands();
    ASSERT_TRUE(env.core().driver().tap(named(env, "btnShareCodeSms", panel)));
    EXPECT_EQ(env.core().commands(),
              std::vector<std::string>{R"({"functionName":502,"params":["#code77\nhttp://rate"]})"});

    env.core().clearCommands();
    ASSERT_TRUE(env.core().driver().tap(popup->listMission[0]));  // verify: closes the panel, starts a check
    // The share panel was left open by the earlier tap, so this shows that tapping a different
    // card also closes it.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(env.core().commands(), std::vector<std::string>{R"({"functionName":6954,"params":[]})"});

    engine::LogSink::getInstance().clear();
    // The verification result is handed in directly, and the second stepped after it lets the
    // popup finish closing.
    ui()->showResultVerifyNumber("0912345");
    env.core().driver().advance(1.f);
    EXPECT_EQ(MissionView::getInstance(), nullptr);
    // The log line redacts the number.
    EXPECT_EQ(sentWith("mobile"), std::vector<std::string>{R"({"evt":"mobile","N":"***","T":""})"});
    // Only the log line hides the digits; the number kept in the configuration is complete.
    EXPECT_EQ(config()->phoneNumber, "0912345");
    // The verify flag is still on at this point, so the stored number alone keeps card 0 away when
    // the popup is opened again.
    ui()->addPopupMission();
    ASSERT_NE(MissionView::getInstance(), nullptr);
    EXPECT_EQ(cardNames(MissionView::getInstance()), std::vector<std::string>{"missionCard1"});  // no verify card
}

TEST(Missions, ContactCardOpensThePanelAndTheAdministratorsLink) {
    DispatchEnv env;
    LinkRecorder app;
    // The link is stored before the popup opens, and the button must later open exactly this one,
    // once.
    config()->u_chat_fb = "https://chat.example/admin";
    MissionView* popup = openMissions(env, false, false, true);
    ASSERT_EQ(popup->listMission.size(), 2u);
    // With only the links flag set, entry 1 is card 3, which is why its panel is called
    // missionPanel3.
    engine::ui::Button* contact = popup->listMission[1];
    ASSERT_TRUE(env.core().driver().tap(contact));
    engine::Node* panel = named(env, "missionPanel3", contact);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(labelText(named(env, "lbMessage", panel)), DispatchEnv::missing("txt_msg_contact_admin"));
    ASSERT_TRUE(env.core().driver().tap(named(env, "btnContactAdmin", panel)));
    EXPECT_EQ(app.getOpenedURLs(), std::vector<std::string>{"https://chat.example/admin"});
    ASSERT_TRUE(env.core().driver().tap(contact));  // the open card closes
    EXPECT_FALSE(panel->isVisible());
}
