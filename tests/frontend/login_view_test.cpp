// The login screen against the fake game server: the automatic login of the
// first login screen of a process by the kind of the last login, the first
// start's language chooser and permission note ending in a guest login, the
// guest login's lock, the account form's checks, registration lower-casing
// against login as typed, the configuration gates and the hotline. Game time
// moves only when the Director steps; waits on the server are bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../integration/ClientFlowTest.h"
#include "core/ConfigLoader.h"
#include "core/CredentialStore.h"
#include "engine/scene/Label.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "platform/JavaBridgeCodes.h"
#include "social/SystemMessage.h"
#include "support/ImageBytes.h"

namespace wire = fakeserver::packets;

namespace {

// Drives the login screen through taps and callbacks and checks what leaves it: a login frame at
// the local server, a command to the Java side, or nothing. openLoginScreen builds a screen in the
// state of a new or a running process, and started() sorts the outcome into a Login value and
// closes the connection, so that the next attempt begins with a new one. Stored values,
// credentials and configuration must be in place before openLoginScreen, since the automatic login
// and the visible buttons depend on them. The tests with several rows therefore set or delete
// their keys again for each row.
engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
// Expected messages are looked up by key, so they follow the text file written in SetUp.
std::string text(const std::string& key) { return ConfigLoader::getInstance()->CFS(key); }

// The outcome of one attempt. None also covers a connection whose login frame does not arrive or
// cannot be parsed.
enum class Login { None, Guest, Account, Register, Facebook };

}  // namespace

class LoginViewTest : public ClientFlowTest {
protected:
    // The base class is set up first, because env and server are used right below.
    void SetUp() override {
        ClientFlowTest::SetUp();
        // One generated picture of 120 by 60 serves for each name; the tests read positions,
        // visibility and text, not pixels.
        for (const char* image : {"img/login/btn_fb.png", "img/login/btn_login.png", "img/login/btn_lang_en.png",
                                  "img/login/btn_lang_mym.png", "img/popups/base/btn_blue.png",
                                  "img/popups/base/btn_blue_dark.png", "img/bkg_black.png"})
            env->assets().write(image, assettest::makePng(120, 60));
        env->assets().write("config/text_en.json", R"({"ConfigClient":{"login_empty":"Fill in both",
          "reg_not_pass":"Passwords differ","txt_continue":"Continue","txt_play_now":"Play now"}})");
        // The texts are loaded after the file is written, otherwise the keys checked below would
        // not be found.
        ConfigLoader::getInstance()->loadLookupData();
        // The client connects to the port the local server was given, so this has to be set before
        // any screen can log in.
        LoginManager::serverPort = server.port();
    }

    // The login screen of a new process (firstStart: the device's first).
    LoginView* openLoginScreen(bool newProcess = true, bool firstStart = false) {
        // The old screen is taken out of the tree first, so that only one login screen hangs under
        // rootNode.
        if (LoginView* old = ui->loginView) old->removeFromParent();
        if (newProcess) {
            // These two values mark the first login screen of a process. With newProcess false
            // they stay as the previous screen left them, which is the state after a logout.
            session->lastLoginType = -1;
            GameConfigManager::getInstance()->isLoginViewShown = false;
        }
        if (firstStart) store()->deleteValueForKey("firstOpenGame");
        // Cleared before the screen is created, because creating it may already send commands;
        // what is recorded afterwards belongs to this screen.
        env->clearCommands();
        LoginView* screen = LoginView::create();
        ui->loginView = screen;
        ui->rootNode->addChild(screen);
        return screen;
    }

    // What the screen started: a connection with a login request, or the
    // Facebook command, or nothing.
    Login started(wire::LoginRequest* out = nullptr) {
        // A Facebook login opens no connection, so its command counts only when accept has given
        // up waiting. If a connection arrives, the frame decides.
        const std::vector<int> codes = env->commandCodes();
        const bool facebook = std::find(codes.begin(), codes.end(), JAVA_FN_FACEBOOK_LOGIN) != codes.end();
        if (!server.accept(150)) return facebook ? Login::Facebook : Login::None;
        fakeserver::Frame frame;
        wire::LoginRequest request;
        if (!awaitLoginFrame(&frame) || !wire::parseLoginRequest(frame, request)) return Login::None;
        // The caller's request is written only after a login frame was parsed; for None and
        // Facebook it keeps its earlier content.
        if (out != nullptr) *out = request;
        // Both ends are closed, so that the next call to started() accepts a new connection and
        // does not meet this one again.
        if (socket->commonSocket != nullptr) socket->commonSocket->closeSocket();
        server.close();
        // The kind is read from the JSON text in the user field: a name beginning with "Te." is a
        // guest, "Reg":1 a registration, and the rest an account login. The guest name is tested
        // first and wins whatever Reg says.
        if (request.user.find(R"("Username":"Te.)") != std::string::npos) return Login::Guest;
        if (request.user.find(R"("Reg":1)") != std::string::npos) return Login::Register;
        return Login::Account;
    }

    // Searches below the current login screen only. The result is null when the name is missing or
    // belongs to a node that is not a button.
    engine::ui::Button* button(const std::string& name) {
        return dynamic_cast<engine::ui::Button*>(env->driver().findByName(name, ui->loginView));
    }
};

TEST_F(LoginViewTest, AutomaticLoginByTheLastKind) {
    // Kind 2 needs a stored name and password, kind 1 needs CLICKED_PLAY_NOW, and kind 3 needs
    // nothing more. Without a stored kind nothing starts, even with credentials present. With
    // allowPushOffline on, a clicked notification takes its kind from AUTO_LOGIN_NOTI: 2 turns the
    // stored guest kind into an account login. In the last row that key is absent, so nothing
    // starts although kind 2 and its credentials are stored.
    const struct {
        const char* name;
        int lastType;  // -2: absent
        bool clickedPlayNow;
        const char* user;
        const char* pass;
        bool allowPushOffline;
        int idClick;       // stored "idClickNotification"
        int autoLoginNoti;  // stored "AUTO_LOGIN_NOTI", -2: absent
        Login want;
    } cases[] = {
        {"account with stored credentials", 2, false, "Ann", "Pw-1", false, -1, -2, Login::Account},
        {"account without a password", 2, false, "Ann", "", false, -1, -2, Login::None},
        {"guest never used", 1, false, "", "", false, -1, -2, Login::None},
        {"guest used before", 1, true, "", "", false, -1, -2, Login::Guest},
        {"facebook", 3, false, "", "", false, -1, -2, Login::Facebook},
        {"nothing stored", -2, true, "Ann", "Pw-1", false, -1, -2, Login::None},
        {"notification picks the kind", 1, false, "Ann", "Pw-1", true, 2, 2, Login::Account},
        {"notification without push offline", 1, false, "Ann", "Pw-1", false, 2, 2, Login::None},
        {"free-chip notification, nothing stored for it", 2, false, "Ann", "Pw-1", true, 1, -2, Login::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An absent key is a case of its own, so -2 deletes the key and is never stored as a
        // number.
        if (c.lastType == -2) {
            store()->deleteValueForKey("LAST_LOGIN_TYPE");
        } else {
            store()->setIntegerForKey("LAST_LOGIN_TYPE", c.lastType);
        }
        store()->setBoolForKey("CLICKED_PLAY_NOW", c.clickedPlayNow);
        // Written in each row, also when empty, so that no name or password of an earlier row
        // remains.
        CredentialStore::setCredential("userAcc", c.user);
        CredentialStore::setCredential("userPass", c.pass);
        GameConfigManager::getInstance()->allowPushOffline = c.allowPushOffline;
        store()->setIntegerForKey("idClickNotification", c.idClick);
        if (c.autoLoginNoti == -2) {
            store()->deleteValueForKey("AUTO_LOGIN_NOTI");
        } else {
            store()->setIntegerForKey("AUTO_LOGIN_NOTI", c.autoLoginNoti);
        }
        LoginView* screen = openLoginScreen();
        wire::LoginRequest request;
        EXPECT_EQ(started(&request), c.want);
        if (c.want == Login::Account) {
            // The boxes were not opened; the stored name goes as it stands.
            EXPECT_NE(request.user.find(R"("Username":"Ann")"), std::string::npos) << request.user;
            EXPECT_EQ(request.password, "Pw-1");
            EXPECT_FALSE(screen->nodeLoginForm->isVisible());
        }
        // The caption follows CLICKED_PLAY_NOW alone: the notification row logs in by account and
        // still shows "play now".
        if (c.lastType == 1) {  // "continue" once a guest account was used
            EXPECT_NE(screen->btnPlayNow->getChildByName(c.clickedPlayNow ? "txt_continue" : "txt_play_now"), nullptr);
        }
    }
}

TEST_F(LoginViewTest, OnlyTheFirstLoginScreenOfAProcessLogsInByItself) {
    store()->setIntegerForKey("LAST_LOGIN_TYPE", 2);
    CredentialStore::setCredential("userAcc", "ann");
    CredentialStore::setCredential("userPass", "pw");
    openLoginScreen();
    EXPECT_EQ(started(), Login::Account);
    EXPECT_EQ(session->lastLoginType, 2);
    // The credentials and the kind are still stored, so only the values left by the first screen
    // keep this one from logging in.
    openLoginScreen(false);  // after a logout in the same process
    EXPECT_EQ(started(), Login::None);
    // No SIM check either: only the first login screen sends it.
    const std::vector<int> codes = env->commandCodes();
    // The commands were cleared when the second screen was built, so a SIM check found here could
    // only be its own.
    EXPECT_EQ(std::find(codes.begin(), codes.end(), JAVA_FN_CHECK_SIM), codes.end());
}

TEST_F(LoginViewTest, BuildingTheScreenHidesTheTickerAtOnce) {
    SystemMessage::getInstance()->isShowing = true;
    // The Director is not stepped between the call and the check, so the ticker has to be hidden
    // while the screen is being built.
    openLoginScreen(false);
    EXPECT_FALSE(SystemMessage::getInstance()->isShowing);
}

TEST_F(LoginViewTest, FirstStartChooserNoteAndGuestLogin) {
    // Two rows cover both languages and both answers. Allow and deny differ in the SIM command
    // they send, and each of them ends in a guest login.
    const struct {
        const char* language;
        int languageValue;
        const char* answer;
        int simCode;
    } cases[] = {{"btnLanguage0", 0, "btnAllow", JAVA_FN_CHECK_SIM}, {"btnLanguage1", 1, "btnDeny", JAVA_FN_CHECK_SIM1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // A new device: nothing of an earlier login stored.
        store()->deleteValueForKey("LAST_LOGIN_TYPE");
        // The first row's guest login stored kind 1. Without these deletions the second row would
        // not be a device without an earlier login.
        store()->deleteValueForKey("CLICKED_PLAY_NOW");
        LoginView* screen = openLoginScreen(true, true);
        EXPECT_TRUE(store()->getBoolForKey("firstOpenGame", false));  // at once, before any choice
        ASSERT_NE(screen->nodeChooser, nullptr);
        engine::ui::Button* english = button("btnLanguage0");
        engine::ui::Button* rodudor = button("btnLanguage1");
        ASSERT_NE(english, nullptr);
        ASSERT_NE(rodudor, nullptr);
        // Both language buttons start at scale 0 and grow later, so the order of their appearance
        // can be read from the scale.
        EXPECT_EQ(english->getScale(), 0.f);
        // 1.65 s lies between the two start times, so only the first button has begun to grow. One
        // more second brings the clock to 2.65 s, when the second has its full size.
        env->driver().advance(1.65f);  // English pops in at 1.6 s, Rodudor at 1.8 s
        EXPECT_GT(english->getScale(), 0.f);
        EXPECT_EQ(rodudor->getScale(), 0.f);
        env->driver().advance(1.0f);
        EXPECT_FLOAT_EQ(rodudor->getScale(), 1.f);

        ASSERT_TRUE(env->driver().tap(button(c.language)));
        // The choice is kept twice: in the store for later starts and in the configuration for
        // this run. The same tap replaces the chooser with the permission note.
        EXPECT_EQ(store()->getIntegerForKey("language_en", -1), c.languageValue);
        EXPECT_EQ(GameConfigManager::getInstance()->languageConfig, c.languageValue);
        EXPECT_EQ(screen->nodeChooser, nullptr);
        ASSERT_NE(screen->nodePermission, nullptr);
        EXPECT_EQ(started(), Login::None);  // the note waits for an answer

        ASSERT_TRUE(env->driver().tap(button(c.answer)));
        EXPECT_EQ(screen->nodePermission, nullptr);
        const std::vector<int> codes = env->commandCodes();
        EXPECT_NE(std::find(codes.begin(), codes.end(), c.simCode), codes.end());
        EXPECT_EQ(started(), Login::Guest);
        // The guest login is stored as kind 1, the value the automatic login reads at the next
        // start.
        EXPECT_EQ(store()->getIntegerForKey("LAST_LOGIN_TYPE", -2), 1);
    }
}

TEST_F(LoginViewTest, GuestLoginLockLastsFiveSeconds) {
    LoginView* screen = openLoginScreen();
    ASSERT_NE(button("btnPlayNow"), nullptr);
    ASSERT_TRUE(env->driver().tap(button("btnPlayNow")));
    EXPECT_EQ(started(), Login::Guest);
    // With the progress layer gone, the lock is what remains to hold back the second tap.
    ui->closeProgressLayer();
    ASSERT_TRUE(env->driver().tap(button("btnPlayNow")));
    EXPECT_EQ(started(), Login::None);
    // The lock is lifted by game time and not by an answer from the server; 5.1 s is just past its
    // five seconds.
    env->driver().advance(5.1f);
    EXPECT_FALSE(screen->isWaitPlayNow);
    ASSERT_TRUE(env->driver().tap(button("btnPlayNow")));
    EXPECT_EQ(started(), Login::Guest);
}

TEST_F(LoginViewTest, RegistrationLowerCasesWhileLoginSendsAsTyped) {
    // Set before the screen is built, because the register button is only created when
    // registration is allowed.
    GameConfigManager::getInstance()->is_reg = true;
    LoginView* screen = openLoginScreen();
    ASSERT_TRUE(env->driver().tap(button("btnLoginOpen")));
    env->driver().advance(0.3f);
    EXPECT_TRUE(screen->nodeLoginForm->isVisible());
    EXPECT_FALSE(screen->nodeLoginButtons->isVisible());

    // Empty boxes: the dialog, nothing stored or sent.
    screen->onLogin(nullptr);
    ASSERT_FALSE(ui->listDialog.empty());
    EXPECT_EQ(ui->listDialog.back()->getMessage(), text("login_empty"));
    EXPECT_EQ(started(), Login::None);

    // Account login: exactly as typed.
    screen->edtUserName->setText("AnnX");
    screen->edtPassword->setText("PwD-9");
    screen->onLogin(nullptr);
    wire::LoginRequest request;
    ASSERT_EQ(started(&request), Login::Account);
    EXPECT_NE(request.user.find(R"("Username":"AnnX")"), std::string::npos) << request.user;
    EXPECT_EQ(request.password, "PwD-9");
    // The name is stored with its capitals, so a later automatic login sends the same text.
    EXPECT_EQ(CredentialStore::getCredential("userAcc"), "AnnX");
    EXPECT_EQ(store()->getIntegerForKey("LAST_LOGIN_TYPE", -2), 2);
    ui->closeProgressLayer();

    // The first tap on register empties the boxes and shows the third.
    screen->onReg(nullptr);
    EXPECT_TRUE(screen->edtRePassword->isVisible());
    EXPECT_EQ(screen->edtUserName->getText(), "");
    EXPECT_EQ(screen->edtPassword->getText(), "");
    screen->edtUserName->setText("BoB");
    screen->edtPassword->setText("Secret");
    // The two passwords differ only in the first letter's case. The mismatch dialog shows that
    // they are compared as typed, before lower-casing would make them equal.
    screen->edtRePassword->setText("secret");
    const size_t dialogs = ui->listDialog.size();
    screen->onReg(nullptr);
    // The dialog about empty boxes is still in the list, so the new one is proved by the count
    // growing by one.
    ASSERT_EQ(ui->listDialog.size(), dialogs + 1);
    EXPECT_EQ(ui->listDialog.back()->getMessage(), text("reg_not_pass"));
    EXPECT_EQ(started(), Login::None);

    // Registration: name and password lower-cased.
    screen->edtRePassword->setText("Secret");
    screen->onReg(nullptr);
    ASSERT_EQ(started(&request), Login::Register);
    EXPECT_NE(request.user.find(R"("Username":"bob")"), std::string::npos) << request.user;
    EXPECT_EQ(request.password, "secret");
    // The lower-cased forms are stored as well, so an automatic login later sends what was
    // registered and not what was typed.
    EXPECT_EQ(CredentialStore::getCredential("userAcc"), "bob");
    EXPECT_EQ(CredentialStore::getCredential("userPass"), "secret");
    // Passwords must stay out of the log; the two are searched for in the form in which they were
    // typed.
    for (const std::string& line : env->driver().logLines()) {
        EXPECT_EQ(line.find("PwD-9"), std::string::npos) << line;
        EXPECT_EQ(line.find("Secret"), std::string::npos) << line;
    }

    // Login in register mode goes back to login mode first.
    screen->onLogin(nullptr);
    // This call only switches the form back: the third box is hidden, the stored name returns and
    // no request goes out. Logging in takes another call.
    EXPECT_FALSE(screen->edtRePassword->isVisible());
    EXPECT_EQ(screen->edtUserName->getText(), "bob");
    EXPECT_EQ(started(), Login::None);
}

TEST_F(LoginViewTest, ConfigurationGates) {
    GameConfigManager* config = GameConfigManager::getInstance();
    // The switches are read while the screen is built, so each combination is set first and then
    // gets a new screen.
    config->is_login_guest = false;
    config->is_reg = false;
    LoginView* screen = openLoginScreen();
    EXPECT_FALSE(screen->btnPlayNow->isVisible());
    // With the guest button hidden, the account button stands at the x of the Facebook button.
    EXPECT_FLOAT_EQ(screen->btnLoginOpen->getPositionX(), screen->btnFacebook->getPositionX());
    EXPECT_EQ(screen->btnFormRegister, nullptr);
    // The parent is checked before its width is used. With no register button beside it, the login
    // button stands in the middle of the form.
    ASSERT_NE(screen->btnFormLogin->getParent(), nullptr);
    EXPECT_FLOAT_EQ(screen->btnFormLogin->getPositionX(), screen->btnFormLogin->getParent()->getContentSize().width / 2.f);

    config->is_login_guest = true;
    config->is_login_fb = false;
    config->is_reg = true;
    screen = openLoginScreen();
    // The hidden Facebook button still has its position and serves as the middle mark: guest login
    // to its left, account login to its right.
    EXPECT_FALSE(screen->btnFacebook->isVisible());
    EXPECT_TRUE(screen->btnPlayNow->isVisible());
    EXPECT_LT(screen->btnPlayNow->getPositionX(), screen->btnFacebook->getPositionX());
    EXPECT_GT(screen->btnLoginOpen->getPositionX(), screen->btnFacebook->getPositionX());
    ASSERT_NE(screen->btnFormRegister, nullptr);
}

TEST_F(LoginViewTest, HotlineAppearsAndChanges) {
    LoginView* screen = openLoginScreen();
    // The label does not exist until there is a number to show.
    EXPECT_EQ(screen->lbHotline, nullptr);
    // A configuration brings one to the open screen, a later one changes it.
    GameConfigManager::getInstance()->hotline = "0123 456";
    screen->updateHotline();
    ASSERT_NE(screen->lbHotline, nullptr);
    EXPECT_EQ(screen->lbHotline->getString(), "0123 456");
    engine::Label* first = screen->lbHotline;
    GameConfigManager::getInstance()->hotline = "0999";
    screen->updateHotline();
    // The second number goes into the same label. A new label for each change would leave the
    // earlier one on the screen.
    EXPECT_EQ(screen->lbHotline.get(), first);
    EXPECT_EQ(screen->lbHotline->getString(), "0999");
    env->clearCommands();
    ASSERT_TRUE(env->driver().tap(button("btnHotline")));
    const std::vector<int> codes = env->commandCodes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), JAVA_FN_PHONE_CALL), codes.end());
    // A stored hotline shows at creation.
    store()->setStringForKey("hotline", "0777");
    // The configuration record still holds 0999, so 0777 on the new screen shows that the stored
    // number is the one used at creation.
    screen = openLoginScreen();
    ASSERT_NE(screen->lbHotline, nullptr);
    EXPECT_EQ(screen->lbHotline->getString(), "0777");
}
