// The own profile through the fake game server: the level-table request at
// opening, avatar choices, the rename, the password change and the
// registration of a play-now account, with no password in any log line.
#include <gtest/gtest.h>

#include "ProgressFlowTest.h"
#include "core/GameConfigManager.h"
#include "frontend/GameListView.h"
#include "engine/scene/Label.h"
#include "engine/ui/EditBox.h"
#include "progress/ProfileView.h"
#include "ui/ImageCacheNames.h"
#include "ui/PopupTypes.h"

namespace {

GameConfigManager* config() { return GameConfigManager::getInstance(); }

}  // namespace

// A test runs in a fixed order: set the config, log in, open the profile, tap, wait for the
// request, then deliver the answer. drainServices comes just before the action under test, so that
// awaitService cannot match a request sent earlier.
class ProfileViewTest : public ProgressFlowTest {
protected:
    // Returns null if the popup did not open. The half second lets the open effect finish before a
    // test taps inside the popup.
    ProfileView* open() {
        ui->addRunningPopup(POPUP_AVATAR);
        env->driver().advance(0.5f);  // the open effect
        return ProfileView::getInstance();
    }
    // Boxes are numbered from 1. The result is null when no such node exists or it is not an edit
    // box, and the tests use that to tell the overlays apart: a rename has no box 2, a password
    // change and a registration have a box 3.
    engine::ui::EditBox* box(int i) {
        return dynamic_cast<engine::ui::EditBox*>(env->driver().findByName("edtChange" + std::to_string(i)));
    }
    // texts[0] goes into box 1, and boxes beyond the given texts keep what they hold. A failed
    // ASSERT here leaves fill, not the calling test, which runs on.
    void fill(const std::vector<std::string>& texts) {
        for (size_t i = 0; i < texts.size(); ++i) {
            engine::ui::EditBox* b = box(static_cast<int>(i) + 1);
            ASSERT_NE(b, nullptr) << i;
            b->setText(texts[i]);
        }
    }
};

TEST_F(ProfileViewTest, OpeningAsksForTheLevelTableAndAvatarTapsSendAtOnce) {
    config()->avatar_count = 3;
    login();
    // Clears what the login sent, so the LevelBase request found below comes from opening the
    // profile.
    drainServices();
    ProfileView* profile = open();
    ASSERT_NE(profile, nullptr);
    EXPECT_NE(awaitService(R"("evt":"LevelBase")"), "");
    EXPECT_EQ(profile->lbMoney->getString(), "5,000");
    EXPECT_EQ(profile->lbName->getString(), "ann");
    EXPECT_FALSE(profile->btnChangeName->isVisible());  // an account login
    EXPECT_NE(env->driver().findByName("btnChangePass", profile), nullptr);
    EXPECT_EQ(env->driver().findByName("avatarChoice999", profile), nullptr);
    ASSERT_TRUE(tapNamed("avatarChoice2", profile));
    // The user's avatar changes with the tap itself, before any answer from the server; the
    // request that follows carries the same number.
    EXPECT_EQ(user()->avatarId, 2);
    EXPECT_NE(awaitService(R"("evt":"changea")").find(R"("A":2)"), std::string::npos);

    // Chips moved to the safe reach the open profile's labels.
    service(R"({"idevt":301,"status":true,"chipuser":1234,"chipbank":89})");
    EXPECT_EQ(profile->lbMoney->getString(), "1,234");
    EXPECT_EQ(profile->lbChipBank->getString(), "89");
}

TEST_F(ProfileViewTest, TheAvatarChooserOffersAtMostTheBoundedCount) {
    // A count far above the built-in pictures. The chooser stops at kMaxBuiltinAvatars: the choice
    // with that number exists, the next one does not.
    config()->avatar_count = 100000;
    login();
    drainServices();
    ProfileView* profile = open();
    ASSERT_NE(profile, nullptr);
    const std::string last = std::to_string(ImageCacheNames::kMaxBuiltinAvatars);
    EXPECT_NE(env->driver().findByName("avatarChoice" + last, profile), nullptr);
    EXPECT_EQ(env->driver().findByName("avatarChoice" + std::to_string(ImageCacheNames::kMaxBuiltinAvatars + 1),
                                       profile),
              nullptr);
}

TEST_F(ProfileViewTest, WhoMayEditTheName) {
    // A play-now name is editable while it starts with "te." in either case; "tex" fails for want
    // of the dot, and nameLQ does not matter. A Facebook account is editable while nameLQ is
    // empty. A plain account login is not editable.
    const struct {
        bool playNow, facebook;
        const char* name;
        const char* nameLQ;
        bool shown;
    } cases[] = {
        {true, false, "te.1234", "", true},  {true, false, "TE.9", "x", true}, {true, false, "tex", "", false},
        {false, true, "fb", "", true},       {false, true, "fb", "Fb Name", false},
        {false, false, "ann", "", false},
    };
    for (const auto& c : cases) {
        // canEditName is static and reads the session and its user, so the cases need neither a
        // login nor an open profile.
        session->isPlayNow = c.playNow;
        session->isLoginFacebook = c.facebook;
        user()->username = c.name;
        user()->usernameLQ = c.nameLQ;
        EXPECT_EQ(ProfileView::canEditName(), c.shown) << c.name << " " << c.nameLQ;
    }
}

TEST_F(ProfileViewTest, RenameIsSentAsTypedAndTheAnswerClosesTheOverlay) {
    login();
    // Set after the login and before open(), as the profile decides on the name button from these
    // fields while it is built.
    session->isLoginFacebook = true;  // a Facebook account without a login name
    user()->usernameLQ = "";
    ProfileView* profile = open();
    ASSERT_TRUE(profile->btnChangeName->isVisible());
    ASSERT_TRUE(env->driver().tap(profile->btnChangeName.get()));
    ASSERT_NE(profile->nodeChange, nullptr);
    EXPECT_EQ(box(2), nullptr);  // one box for a rename
    // OK on an empty box shows a dialog and leaves the overlay up, so the same overlay can be
    // filled and sent below.
    ASSERT_TRUE(tapNamed("btnChangeOk", profile));
    ASSERT_FALSE(dialogs().empty());
    EXPECT_EQ(dialogs().back(), shown("login_empty"));
    closeDialogs();
    fill({"Neo Name"});
    drainServices();
    ASSERT_TRUE(tapNamed("btnChangeOk", profile));
    // The capital letters and the space arrive unchanged, unlike passwords and registration names,
    // which are lowered.
    EXPECT_NE(awaitService(R"("evt":"RUF")").find(R"("U":"Neo Name")"), std::string::npos);
    // The new name takes effect with this answer, not with the tap. The account then has a shown
    // name, so the edit button goes away along with the overlay.
    service(R"({"evt":"RUF","U":"Neo Name"})");
    EXPECT_EQ(profile->lbName->getString(), "Neo Name");
    EXPECT_FALSE(profile->btnChangeName->isVisible());
    EXPECT_EQ(profile->nodeChange, nullptr);
}

TEST_F(ProfileViewTest, PasswordChangeChecksLowersAndNeverLogsThePasswords) {
    login();
    session->password = "Old-Secret1";
    ProfileView* profile = open();
    ASSERT_TRUE(tapNamed("btnChangePass", profile));
    ASSERT_NE(box(3), nullptr);
    // A wrong old password is reported before the empty new boxes.
    const struct {
        // The boxes in order: the old password, the new one and its repetition.
        std::vector<std::string> texts;
        const char* key;
    } refusals[] = {
        {{"", "", ""}, "error_empty"},
        {{"wrong", "", ""}, "reg_not_pass"},
        {{"Old-Secret1", "", "x"}, "login_empty"},
        {{"Old-Secret1", "New-Secret2", "New-Secret3"}, "reg_not_pass"},
        {{"Old-Secret1", "Old-Secret1", "Old-Secret1"}, "enter_new_pass"},
        {{"Old-Secret1", "old-secret1", "old-secret1"}, "enter_new_pass"},  // the same once lowered
    };
    // The order of the checks decides which message the player gets: all boxes empty, then a wrong
    // old password, an empty new one, two new ones that differ, and last a new one equal to the
    // old. The overlay stays open through all the refusals, so the loop can refill it.
    for (const auto& r : refusals) {
        fill(r.texts);
        ASSERT_TRUE(tapNamed("btnChangeOk", profile));
        ASSERT_FALSE(dialogs().empty());
        EXPECT_EQ(dialogs().back(), shown(r.key)) << r.texts[0] << "/" << r.texts[1];
        // Closed before the next round, so that dialogs().back() belongs to the refusal being
        // checked.
        closeDialogs();
    }
    fill({"Old-Secret1", "New-Secret2", "New-Secret2"});
    drainServices();
    ASSERT_TRUE(tapNamed("btnChangeOk", profile));
    const std::string sent = awaitService(R"("evt":"changepass")");
    EXPECT_NE(sent.find(R"("OP":"old-secret1","NP":"new-secret2")"), std::string::npos) << sent;
    // The new password waits here until the server accepts it; session->password still holds the
    // old one.
    EXPECT_EQ(session->passwordNew, "new-secret2");
    // A refusal takes the spinner away first, so its dialog takes taps.
    EXPECT_NE(ui->progressLayer, nullptr);
    // In this answer an error of 0 means refused and 1 means changed, the reverse of the usual
    // reading.
    service(R"({"evt":"changepass","error":0})");
    EXPECT_EQ(ui->progressLayer, nullptr);
    ASSERT_FALSE(dialogs().empty());
    EXPECT_EQ(dialogs().back(), shown("error_change_pass"));
    EXPECT_NE(profile->nodeChange, nullptr);
    closeDialogs();
    drainServices();
    // The refused overlay still holds its texts, so OK sends the same change again without a new
    // fill.
    ASSERT_TRUE(tapNamed("btnChangeOk", profile));
    awaitService(R"("evt":"changepass")");
    service(R"({"evt":"changepass","error":1})");
    EXPECT_EQ(profile->nodeChange, nullptr);
    EXPECT_EQ(session->password, "new-secret2");
    // The next change takes the new password as the player typed it.
    closeDialogs();
    ASSERT_TRUE(tapNamed("btnChangePass", profile));
    fill({"New-Secret2", "Third-3", "Third-3"});
    drainServices();
    ASSERT_TRUE(tapNamed("btnChangeOk", profile));
    EXPECT_NE(awaitService(R"("evt":"changepass")").find(R"("OP":"new-secret2","NP":"third-3")"), std::string::npos);
    // Endings of the old and the new password, as typed and as lowered, so a log line that holds
    // either form is caught.
    for (const char* secret : {"secret1", "secret2", "Secret1", "Secret2"}) EXPECT_FALSE(logged(secret)) << secret;
}

TEST_F(ProfileViewTest, APasswordChangeAnsweredAfterTheProfileClosedTakesTheSpinnerAway) {
    login();
    session->password = "old-secret1";
    ProfileView* profile = open();
    ASSERT_TRUE(tapNamed("btnChangePass", profile));
    fill({"old-secret1", "new-secret2", "new-secret2"});
    drainServices();
    ASSERT_TRUE(tapNamed("btnChangeOk", profile));
    // Waits until the request has gone out. Removing the profile before that would test another
    // case: a change that was never sent.
    awaitService(R"("evt":"changepass")");
    ASSERT_NE(ui->progressLayer, nullptr);
    profile->removeFromParent();  // the home screen and its popups were rebuilt
    // No profile is left to take this answer, yet the spinner has to go, the dialog has to show
    // and the session has to store the new password. A spinner left up would keep blocking taps.
    // The profile pointer is not used after its removal.
    service(R"({"evt":"changepass","error":1})");
    EXPECT_EQ(ui->progressLayer, nullptr);
    ASSERT_FALSE(dialogs().empty());
    EXPECT_EQ(dialogs().back(), shown("change_pass_succes"));
    EXPECT_EQ(session->password, "new-secret2");
}

TEST_F(ProfileViewTest, RegistrationOfAPlayNowAccount) {
    login();
    session->isPlayNow = true;
    user()->username = "guest77";  // no "TE." prefix: no edit button, the prompt still opens the overlay
    ProfileView* profile = open();
    EXPECT_FALSE(profile->btnChangeName->isVisible());
    profile->onClickChangeName(nullptr);
    ASSERT_NE(box(3), nullptr);
    // The boxes of a registration are the name, the password and its repetition. A password equal
    // to the name is refused with the same message as an unchanged password.
    fill({"alice", "alice", "alice"});
    ASSERT_TRUE(tapNamed("btnChangeOk", profile));
    ASSERT_FALSE(dialogs().empty());
    EXPECT_EQ(dialogs().back(), shown("enter_new_pass"));
    closeDialogs();
    fill({"Alice", "Pass-Word9", "Pass-Word9"});
    drainServices();
    ASSERT_TRUE(tapNamed("btnChangeOk", profile));
    const std::string sent = awaitService(R"("idevt":202)");
    // Name and password are both lowered before they are sent, so "Alice" registers as "alice".
    EXPECT_NE(sent.find(R"("name":"alice","pass":"pass-word9")"), std::string::npos) << sent;
    EXPECT_EQ(session->userNameReg, "alice");
    EXPECT_FALSE(logged("word9"));
}

TEST_F(ProfileViewTest, TheRegistrationPromptOpensTheOverlayOnTheOpenedProfile) {
    login(R"({\"VIP\":3,\"AG\":5000,\"Username\":\"TE.77\"})");
    // Must be set before the two seconds pass, because the start-up check reads it when it runs.
    session->isPlayNow = true;
    env->driver().advance(2.f);  // the home screen's start-up check invites a guest to register
    ASSERT_FALSE(ui->listDialog.empty());
    ASSERT_EQ(ui->listDialog.back()->getMessage(), "msg_reg_play_now");
    // The button's handler opens the profile and its overlay within this call; no frame is stepped
    // before the checks below.
    ui->listDialog.back()->onBtn1Click(nullptr);
    ProfileView* profile = ProfileView::getInstance();
    ASSERT_NE(profile, nullptr);
    EXPECT_NE(profile->nodeChange, nullptr);
    EXPECT_NE(box(3), nullptr);  // the registration's three boxes
}
