// The settings popup: the player's panel, the music and sound switches, the
// language drop-down and its store write, the link buttons and log-out.
#include <gtest/gtest.h>

#include "ProgressTestSupport.h"
#include "engine/base/Application.h"
#include "engine/store/KeyValueStore.h"
#include "platform/SoundManager.h"
#include "progress/SettingView.h"

using namespace progresstest;

namespace {

// Set config() and user() before calling this: the popup is built inside the call, on top of the
// home screen, so the tests prepare both first. The half second gives the opening time to run
// before a test taps anything. The result is null if no popup came up.
SettingView* openSettings(DispatchEnv& env) {
    writePictures(env);
    openHome(env);
    ui()->addPopupSetting();
    env.core().driver().advance(0.5f);
    return SettingView::getInstance();
}

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }

// The application, recording the links it is asked to open.
class LinkRecorder : public engine::Application {
public:
    // The three overrides are empty because the tests need only an instance; the opened links are
    // read back through getOpenedURLs(), which comes from the base class.
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

}  // namespace

TEST(Settings, PlayerPanelAndLinkButtonsByConfiguration) {
    // Each pass builds its own DispatchEnv, so the second does not inherit a popup or settings
    // from the first.
    for (bool links : {false, true}) {
        SCOPED_TRACE(links);
        DispatchEnv env;
        config()->is_bl_fb = links;
        config()->disId = "d7";
        user()->username = "abcdefghijklmnopq";
        user()->pid = 1234567;
        SettingView* popup = openSettings(env);
        ASSERT_NE(popup, nullptr);
        // The 17-letter name is cut to its first 12 letters, and the dots are added after them.
        EXPECT_EQ(labelText(named(env, "lbName", popup)), "abcdefghijkl...");
        EXPECT_EQ(labelText(named(env, "lbId", popup)), "ID: 1234567");
        EXPECT_EQ(labelText(named(env, "lbDisId", popup)), "DisID:  d7");
        for (const char* name : {"btnFeedBack", "btnUpdate", "btnGroup", "btnFanpage"})
            EXPECT_EQ(named(env, name, popup)->isVisible(), links) << name;
    }
}

TEST(Settings, LinkButtonsOpenTheirLinksAndPages) {
    DispatchEnv env;
    config()->is_bl_fb = true;
    config()->u_rate = "https://rate.example/app";
    config()->u_chat_fb = "https://chat.example/admin";
    config()->groupID = "g1";
    config()->groupURL = "https://fb.example/g";
    config()->fanpageID = "f1";
    config()->fanpageURL = "https://fb.example/f";
    LinkRecorder app;
    SettingView* popup = openSettings(env);
    ASSERT_TRUE(env.core().driver().tap(named(env, "btnUpdate", popup)));
    ASSERT_TRUE(env.core().driver().tap(named(env, "btnFeedBack", popup)));
    // The vector compares order too: btnUpdate opens u_rate first, then btnFeedBack opens
    // u_chat_fb.
    EXPECT_EQ(app.getOpenedURLs(),
              (std::vector<std::string>{"https://rate.example/app", "https://chat.example/admin"}));
    // Forgets what opening the popup sent, so that the comparison below sees only the commands of
    // the next two taps.
    env.core().clearCommands();
    ASSERT_TRUE(env.core().driver().tap(named(env, "btnGroup", popup)));
    ASSERT_TRUE(env.core().driver().tap(named(env, "btnFanpage", popup)));
    EXPECT_EQ(env.core().commandCodes(), (std::vector<int>{29692, 1432017}));
}

TEST(Settings, ConfiguredLinksOpenOnlyWithAWebOrStoreScheme) {
    struct Case {
        const char* rate;
        const char* chat;
        std::vector<std::string> opened;
    };
    // In the first row both links are refused. In the second the upper-case "HTTPS" passes and the
    // link is opened exactly as written. In the third the empty chat link opens nothing.
    const Case cases[] = {
        {"intent://x#Intent;scheme=file;end", "javascript:alert(1)", {}},
        {"file:///data/app.db", "HTTPS://chat.example/a", {"HTTPS://chat.example/a"}},
        {"market://details?id=a", "", {"market://details?id=a"}},
    };
    for (const Case& c : cases) {
        DispatchEnv env;
        config()->is_bl_fb = true;
        config()->u_rate = c.rate;
        config()->u_chat_fb = c.chat;
        LinkRecorder app;
        SettingView* popup = openSettings(env);
        // The tap has to land even when the link is refused, so an empty list shows that the link
        // was turned down and not that the button was missed.
        ASSERT_TRUE(env.core().driver().tap(named(env, "btnUpdate", popup)));
        ASSERT_TRUE(env.core().driver().tap(named(env, "btnFeedBack", popup)));
        EXPECT_EQ(app.getOpenedURLs(), c.opened) << c.rate;
    }
}

TEST(Settings, MusicAndSoundSwitchesFlipAndAreStored) {
    DispatchEnv env;
    SettingView* popup = openSettings(env);
    ASSERT_TRUE(SoundManager::isMusicTurnOn());
    ASSERT_TRUE(env.core().driver().tap(named(env, "btnMusic", popup)));
    EXPECT_FALSE(SoundManager::isMusicTurnOn());
    // The default is true, so a key that was never written would read as true and fail; only a
    // stored false passes.
    EXPECT_FALSE(store()->getBoolForKey("music", true));
    ASSERT_TRUE(env.core().driver().tap(named(env, "btnSound", popup)));
    EXPECT_FALSE(SoundManager::isSoundTurnOn());
    ASSERT_TRUE(env.core().driver().tap(named(env, "btnMusic", popup)));
    EXPECT_TRUE(SoundManager::isMusicTurnOn());
}

TEST(Settings, LanguageDropDownPicksStoresAndAsksToReconnect) {
    DispatchEnv env;
    config()->languageConfig = 1;  // "language_en" absent: the configured language shows
    SettingView* popup = openSettings(env);
    EXPECT_EQ(popup->lbLanguage->getString(), DispatchEnv::missing("txt_language_rodudor"));
    ASSERT_TRUE(env.core().driver().tap(popup->btnLanguage));
    ASSERT_NE(popup->dropDown, nullptr);
    env.core().driver().tap(engine::Vec2(20.f, 20.f));  // outside the items: the list goes
    EXPECT_EQ(popup->dropDown, nullptr);
    ASSERT_TRUE(env.core().driver().tap(popup->btnLanguage));
    // Keeps the list that is open now, to show after the direct call below that it was not
    // replaced by a second one.
    engine::TreePtr<engine::Node> list = popup->dropDown;
    ASSERT_NE(list, nullptr);
    popup->onClickChangeLanguage(popup->btnLanguage);  // open already: nothing more
    ASSERT_EQ(popup->dropDown, list);

    // Item 1 matches languageConfig, so the pick changes nothing: the list stays open, no dialog
    // comes up, and the default of -1 shows that the key is still absent.
    ASSERT_TRUE(env.core().driver().tap(named(env, "itemLanguage1", list)));  // the language in use
    EXPECT_NE(popup->dropDown, nullptr);
    EXPECT_EQ(store()->getIntegerForKey("language_en", -1), -1);  // no store write
    EXPECT_TRUE(DispatchEnv::dialogs().empty());

    // Index 0 is a real choice, which is why absence is read as -1. This pick closes the list,
    // stores the index, sets the change flag, renames the label and raises one dialog.
    ASSERT_TRUE(env.core().driver().tap(named(env, "itemLanguage0", list)));
    EXPECT_EQ(popup->dropDown, nullptr);
    EXPECT_EQ(store()->getIntegerForKey("language_en", -1), 0);
    EXPECT_EQ(GamePlayManager::getInstance()->isChangeLanguage, 1);
    EXPECT_EQ(popup->lbLanguage->getString(), DispatchEnv::missing("txt_language_en"));
    EXPECT_EQ(DispatchEnv::dialogs(), std::vector<std::string>{DispatchEnv::missing("msg_change_language")});
}

TEST(Settings, NameCutAtACodePointBoundary) {
    DispatchEnv env;
    user()->username = "\xe1\x80\x80\xe1\x80\x80\xe1\x80\x80\xe1\x80\x80\xe1\x80\x80";  // five 3-byte letters
    SettingView* popup = openSettings(env);
    // The limit counts bytes, not letters: five letters make 15 bytes, over the limit of 12, so
    // four letters (4 * 3 = 12) stay. Counted as letters, the name would be short enough to show
    // whole.
    EXPECT_EQ(labelText(named(env, "lbName", popup)), "\xe1\x80\x80\xe1\x80\x80\xe1\x80\x80\xe1\x80\x80...");
}

TEST(Settings, LogOutClearsThePopupAndLeavesForTheLoginScreen) {
    DispatchEnv env;
    user()->avatarId = 0;
    user()->avatarUrl = "http://127.0.0.1:9/avatar.png";  // a download still waiting at the log-out
    SettingView* popup = openSettings(env);
    ASSERT_TRUE(env.core().driver().tap(named(env, "btnLogOut", popup)));
    // Gives the log-out time to take the popup down. From here on the local popup pointer must not
    // be used, so the checks go through getInstance().
    env.core().driver().advance(0.2f);
    EXPECT_EQ(SettingView::getInstance(), nullptr);
    EXPECT_TRUE(GamePlayManager::getInstance()->isUserLogout);
    // Read with a default of false, so that only a stored true passes.
    EXPECT_TRUE(store()->getBoolForKey("alwayShowFormLogin", false));
    EXPECT_NE(ui()->loginView, nullptr);
    env.core().driver().advance(1.f);  // nothing lands on the freed popup
}
