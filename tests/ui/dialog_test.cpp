// The dialog box: its layouts with one to three buttons, the press order,
// the countdown, the close button and the touch barrier; the shell's dialog
// entry points, clearing the dialogs, and the unread-mail notice.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PopupTestSupport.h"
#include "core/GameConfigManager.h"
#include "core/User.h"
#include "engine/audio/AudioEngine.h"
#include "progress/FreeChipView.h"
#include "social/MailView.h"
#include "ui/DialogUtil.h"

namespace {

using E = DispatchEnv;
using namespace popuptest;

DialogUtil* addDialog(DIALOG_TYPE type, const std::string& a = "A", const std::string& b = "B",
                      const std::string& c = "C") {
    DialogUtil* dialog = DialogUtil::create();
    dialog->setMessage("Message");
    dialog->setType(type, a, b, c);
    scene()->addChild(dialog, GameUIManager::kZDialog);
    return dialog;
}

struct LayoutCase {
    DIALOG_TYPE type;
    std::vector<std::string> images;
    std::vector<engine::Vec2> centres;
};

TEST(DialogBox, LayoutsOfOneToThreeButtons) {
    const std::string blue = "img/popups/base/btn_blue.png";
    const std::string orange = "img/popups/base/btn_orange.png";
    const std::string green = "img/popups/base/btn_green.png";
    const std::vector<LayoutCase> cases = {
        {0, {blue}, {{330.f, 48.f}}},
        {1, {blue, orange}, {{220.f, 80.f}, {440.f, 80.f}}},
        {2, {green, blue, orange}, {{120.f, 48.f}, {330.f, 48.f}, {540.f, 48.f}}},
        {3, {}, {}},
        {-1, {}, {}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        E env;
        writePictures(env);
        DialogUtil* dialog = addDialog(c.type);
        const size_t count = c.images.size();
        EXPECT_EQ(dialog->getButtonCount(), static_cast<int>(count));
        for (int i = 1; i <= 3; ++i) {
            SCOPED_TRACE("button " + std::to_string(i));
            engine::ui::Button* button = dialog->getButton(i);
            if (static_cast<size_t>(i) > count) {
                EXPECT_EQ(button, nullptr);
                EXPECT_EQ(dialog->getButtonText(i), "");
                continue;
            }
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->getParent(), dialog->getPanel());
            EXPECT_EQ(pictureOf(button), c.images[i - 1]);
            EXPECT_EQ(button->getPosition(), c.centres[i - 1]);
            EXPECT_EQ(button->getContentSize(), engine::Size(200.f, 70.f));
            const std::string caption(1, static_cast<char>('A' + i - 1));
            EXPECT_EQ(dialog->getButtonText(i), caption);
            ASSERT_NE(dialog->getButtonLabel(i), nullptr);
            EXPECT_EQ(dialog->getButtonLabel(i)->getString(), caption);
        }
    }
}

TEST(DialogBox, PanelMessageAndOpening) {
    E env;
    writePictures(env);
    DialogUtil* dialog = addDialog(0);
    engine::Scale9Sprite* panel = dialog->getPanel();
    EXPECT_EQ(panel->getContentSize(), engine::Size(660.f, 320.f));
    EXPECT_EQ(panel->getPosition(), engine::Vec2(640.f, 360.f));
    EXPECT_EQ(dialog->getMessageLabel()->getString(), "Message");
    EXPECT_EQ(dialog->getMessageLabel()->getPosition(), engine::Vec2(330.f, 208.f));
    EXPECT_FLOAT_EQ(panel->getScale(), 0.f);
    EXPECT_EQ(panel->getOpacity(), 0);
    env.core().driver().advance(0.25f);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.f);
    EXPECT_EQ(panel->getOpacity(), 255);
}

TEST(DialogBox, PressRunsTheActionThenCloses) {
    E env;
    writePictures(env);
    DialogUtil* dialog = addDialog(1);
    int first = 0;
    bool shownDuringAction = false;
    dialog->setCallBack1([&] {
        ++first;
        shownDuringAction = dialog->getParent() != nullptr;
    });
    engine::TreePtr<DialogUtil> watched = dialog;
    env.core().driver().advance(0.3f);
    env.core().driver().tap(dialog->getButton(1));
    EXPECT_EQ(first, 1);
    EXPECT_TRUE(shownDuringAction);
    EXPECT_EQ(watched, nullptr);

    // A button whose action was never set only closes.
    dialog = addDialog(1);
    watched = dialog;
    dialog->setCallBack1([&] { ++first; });
    env.core().driver().advance(0.3f);
    env.core().driver().tap(dialog->getButton(2));
    EXPECT_EQ(watched, nullptr);
    EXPECT_EQ(first, 1);
}

TEST(DialogBox, CountdownPressesTheButtonAtZero) {
    E env;
    DialogUtil* dialog = addDialog(0, "T");
    engine::TreePtr<DialogUtil> watched = dialog;
    int pressed = 0;
    dialog->setCallBack1([&] { ++pressed; });
    dialog->setTimeCountDown(3, 0);
    engine::Label* label = dialog->getButtonLabel(1);
    EXPECT_EQ(label->getString(), "T (3)");
    env.core().driver().advance(0.5f);
    EXPECT_EQ(label->getString(), "T (3)");
    env.core().driver().advance(1.f);
    EXPECT_EQ(label->getString(), "T (2)");
    env.core().driver().advance(1.f);
    EXPECT_EQ(label->getString(), "T (1)");
    EXPECT_EQ(pressed, 0);
    env.core().driver().advance(1.f);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(watched, nullptr);
    env.core().driver().advance(2.f);
    EXPECT_EQ(pressed, 1);
}

TEST(DialogBox, CountdownOnAMissingButtonStartsNothing) {
    E env;
    for (DIALOG_TYPE which : {1, 2, 3, -1}) {
        SCOPED_TRACE(which);
        DialogUtil* dialog = addDialog(0, "T");
        dialog->setTimeCountDown(2, which);
        EXPECT_EQ(dialog->getButtonLabel(1)->getString(), "T");
        EXPECT_EQ(dialog->getButtonLabel(1)->getNumberOfRunningActions(), 0u);
    }
}

TEST(DialogBox, CloseButtonPlaysItsSoundAndRunsNoAction) {
    E env;
    writePictures(env);
    DialogUtil* dialog = addDialog(2);
    int actions = 0;
    dialog->setCallBack1([&] { ++actions; });
    dialog->setCallBack2([&] { ++actions; });
    dialog->setCallBack3([&] { ++actions; });
    dialog->addButtonClose();
    ASSERT_NE(dialog->getCloseButton(), nullptr);
    EXPECT_EQ(dialog->getCloseButton()->getPosition(), engine::Vec2(660.f - 10.f, 320.f - 7.5f));
    engine::TreePtr<DialogUtil> watched = dialog;
    engine::AudioEngine::getInstance()->clearCalls();
    env.core().driver().advance(0.3f);
    env.core().driver().tap(dialog->getCloseButton());
    EXPECT_EQ(watched, nullptr);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(engine::AudioEngine::getInstance()->countCalls(engine::AudioEngine::CallKind::PLAY_EFFECT,
                                                             "sounds/close_popup.mp3"),
              1u);
}

TEST(DialogBox, TouchesAroundThePanelAreBlocked) {
    E env;
    writePictures(env);
    int below = 0;
    countingButton(scene(), engine::Vec2(60.f, 60.f), &below);
    DialogUtil* dialog = addDialog(0);
    engine::TreePtr<DialogUtil> watched = dialog;
    env.core().driver().advance(0.3f);
    env.core().driver().tap(engine::Vec2(60.f, 60.f));
    env.core().driver().tap(engine::Vec2(640.f, 600.f));
    EXPECT_EQ(below, 0);
    EXPECT_NE(watched, nullptr);
}

TEST(DialogEntryPoints, OrderAndZOrders) {
    E env;
    EXPECT_EQ(ui()->showWarningDialog("", "ok", nullptr, 0, "", nullptr, "", nullptr, 3), nullptr);
    ui()->showConfirmDialog("", true);
    ui()->showWarningDialogHigh("", "ok", nullptr, 0, "", nullptr, "", nullptr);
    ui()->showWarningDialogHaveDelayTime("", "ok", nullptr, 0, "", nullptr, "", nullptr, 3.f, 0);
    EXPECT_TRUE(ui()->listDialog.empty());

    ui()->showConfirmDialog("low", false);
    ui()->showConfirmDialog("high", true);
    DialogUtil* tagged = ui()->showWarningDialog("tagged", "ok", nullptr, 1, "no", nullptr, "", nullptr, 296264);
    ui()->showWarningDialogHigh("over the spinner", "ok", nullptr, 0, "", nullptr, "", nullptr);
    ui()->showWarningDialogHaveDelayTime("timed", "Yes", nullptr, 1, "No", nullptr, "", nullptr, 5.9f, 0);
    ASSERT_EQ(ui()->listDialog.size(), 5u);
    const auto& list = ui()->listDialog;
    EXPECT_EQ(list[0]->getLocalZOrder(), 111114);
    EXPECT_EQ(list[0]->getButtonText(1), E::missing("poker_confirm"));
    EXPECT_EQ(list[0]->getButtonCount(), 1);
    EXPECT_EQ(list[1]->getLocalZOrder(), 111116);
    EXPECT_EQ(tagged, list[2].get());
    EXPECT_EQ(tagged->getLocalZOrder(), 111114);
    EXPECT_EQ(tagged->getTag(), 296264);
    EXPECT_EQ(list[3]->getLocalZOrder(), 111116);
    EXPECT_EQ(list[4]->getLocalZOrder(), 111114);
    // The countdown runs on the last button of the layout, whole seconds.
    EXPECT_EQ(list[4]->getButtonLabel(1)->getString(), "Yes");
    EXPECT_EQ(list[4]->getButtonLabel(2)->getString(), "No (5)");
    for (const auto& dialog : list) EXPECT_EQ(dialog->getParent(), scene());
}

TEST(DialogEntryPoints, ClosedDialogsLeaveTheList) {
    E env;
    for (int i = 0; i < 40; ++i) {
        ui()->showConfirmDialog("notice " + std::to_string(i), i % 2 == 0);
        ASSERT_EQ(ui()->listDialog.size(), 1u) << "dialog " << i;
        ui()->listDialog.back()->onBtn1Click(nullptr);
    }
    // Dialogs still up stay listed, in their order; one taken off the scene
    // by other means is let go too.
    ui()->showConfirmDialog("first", false);
    ui()->showConfirmDialog("second", false);
    ui()->showWarningDialogHigh("third", "ok", nullptr, 0, "", nullptr, "", nullptr);
    ASSERT_EQ(ui()->listDialog.size(), 3u);
    engine::RefPtr<DialogUtil> removed = ui()->listDialog[1];
    removed->removeFromParent();
    ui()->showWarningDialogHaveDelayTime("fourth", "ok", nullptr, 0, "", nullptr, "", nullptr, 2.f, 0);
    std::vector<std::string> messages;
    for (const auto& dialog : ui()->listDialog) messages.push_back(dialog->getMessage());
    EXPECT_EQ(messages, (std::vector<std::string>{"first", "third", "fourth"}));
    env.core().driver().step();  // the autorelease pool lets go of the new dialogs
    EXPECT_EQ(removed->getReferenceCount(), 1u);  // only this test holds it now
}

TEST(DialogEntryPoints, ClearAllSysPopAndPointers) {
    E env;
    ui()->showConfirmDialog("one", false);
    ui()->showConfirmDialog("two", true);
    DialogUtil* invite = ui()->showWarningDialog("invite", "ok", nullptr, 2, "b", nullptr, "c", nullptr, 0);
    ui()->listDialog.pop_back();  // the invitation is held on its own
    ui()->dialogInvite = invite;
    std::vector<engine::RefPtr<DialogUtil>> shown = ui()->listDialog;
    ui()->clearAllSysPop();
    EXPECT_TRUE(ui()->listDialog.empty());
    EXPECT_EQ(ui()->dialogInvite, nullptr);
    for (const auto& dialog : shown) EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_TRUE(popupsOn(scene()).empty());
    EXPECT_TRUE(env.core().driver().findAllOf<DialogUtil>().empty());

    // The mail notice pointer reads null once its dialog leaves the tree.
    ui()->dialogMail = ui()->showWarningDialog("mail", "ok", nullptr, 0, "", nullptr, "", nullptr, 0);
    ASSERT_NE(ui()->dialogMail, nullptr);
    ui()->dialogMail->removeFromParent();
    EXPECT_EQ(ui()->dialogMail, nullptr);
}

struct MailCase {
    const char* name;
    int gold;
    bool freeGold;
    int system;
    int messages;
    bool table;
    std::string shown;  // key of the notice shown, "" for none
};

TEST(MailNotice, WhichNoticeShows) {
    const std::vector<MailCase> cases = {
        {"gold mail", 2, false, 0, 0, false, "has_mail_show_gold"},
        {"free gold, even at a table", 0, true, 3, 0, true, "has_mail_show_gold"},
        {"system mail", 0, false, 1, 0, false, "has_mail_show_system"},
        {"new messages", 0, false, 0, 4, false, "has_mail_show_system"},
        {"system mail at a table", 0, false, 1, 0, true, ""},
        {"nothing unread", 0, false, 0, 0, false, ""},
    };
    for (const MailCase& c : cases) {
        SCOPED_TRACE(c.name);
        E env;
        env.openHome();
        if (c.table) env.openTable();
        GameConfigManager* config = GameConfigManager::getInstance();
        config->gamenotificationMail = true;
        config->isHaveFreeGold = c.freeGold;
        session()->user->countMailGold = c.gold;
        session()->user->countMailSystem = c.system;
        ui()->countNewMessage = c.messages;
        ui()->showDialogNotiMail();
        EXPECT_EQ(E::dialogs(),
                  c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{E::missing(c.shown)});
        EXPECT_EQ(ui()->dialogMail != nullptr, c.shown == "has_mail_show_gold");
        if (!c.shown.empty()) {
            EXPECT_EQ(ui()->listDialog[0]->getType(), 1);
            EXPECT_EQ(ui()->listDialog[0]->getButtonText(1), E::missing("ok"));
            EXPECT_EQ(ui()->listDialog[0]->getButtonText(2), E::missing("label_cancel"));
        }
    }
}

TEST(MailNotice, ButtonChains) {
    {
        SCOPED_TRACE("off, or answered already");
        E env;
        env.openHome();
        session()->user->countMailGold = 1;
        ui()->showDialogNotiMail();
        GameConfigManager::getInstance()->gamenotificationMail = true;
        GameConfigManager::getInstance()->isShowMailNoti = true;
        ui()->showDialogNotiMail();
        EXPECT_TRUE(ui()->listDialog.empty());
    }
    {
        SCOPED_TRACE("gold ok opens the free chips");
        E env;
        env.openHome();
        GameConfigManager::getInstance()->gamenotificationMail = true;
        session()->user->countMailGold = 1;
        ui()->showDialogNotiMail();
        ui()->dialogMail->onBtn1Click(nullptr);
        EXPECT_NE(FreeChipView::getInstance(), nullptr);
        EXPECT_TRUE(GameConfigManager::getInstance()->isShowMailNoti);
    }
    {
        SCOPED_TRACE("gold cancel shows the system notice; its ok opens the admin mail");
        E env;
        env.openHome();
        GameConfigManager::getInstance()->gamenotificationMail = true;
        session()->user->countMailGold = 1;
        session()->user->countMailSystem = 2;
        ui()->showDialogNotiMail();
        ui()->dialogMail->onBtn2Click(nullptr);
        ASSERT_EQ(ui()->listDialog.size(), 2u);
        EXPECT_EQ(ui()->listDialog[1]->getMessage(), E::missing("has_mail_show_system"));
        ui()->listDialog[1]->onBtn1Click(nullptr);
        ASSERT_NE(MailView::getInstance(), nullptr);
        EXPECT_EQ(MailView::getInstance()->getSelectedTab(), 0);
        EXPECT_FALSE(ui()->isShowPopupFirst);
        EXPECT_FALSE(GameConfigManager::getInstance()->isShowMailNoti);
    }
    {
        SCOPED_TRACE("gold cancel, then cancel");
        E env;
        env.openHome();
        GameConfigManager::getInstance()->gamenotificationMail = true;
        session()->user->countMailGold = 1;
        ui()->countNewMessage = 1;
        ui()->showDialogNotiMail();
        ui()->dialogMail->onBtn2Click(nullptr);
        ASSERT_EQ(ui()->listDialog.size(), 2u);
        ui()->listDialog[1]->onBtn2Click(nullptr);
        EXPECT_FALSE(ui()->isShowPopupFirst);
        EXPECT_EQ(MailView::getInstance(), nullptr);
        // Not answered: the next home screen offers the gold again.
        EXPECT_FALSE(GameConfigManager::getInstance()->isShowMailNoti);
        ui()->showDialogNotiMail();
        ASSERT_EQ(ui()->listDialog.size(), 1u);  // the two answered notices have closed
        EXPECT_EQ(ui()->listDialog[0]->getMessage(), E::missing("has_mail_show_gold"));
    }
    {
        SCOPED_TRACE("system ok with only messages opens the player tab");
        E env;
        env.openHome();
        GameConfigManager::getInstance()->gamenotificationMail = true;
        ui()->countNewMessage = 1;
        ui()->showDialogNotiMail();
        ASSERT_EQ(ui()->listDialog.size(), 1u);
        ui()->listDialog[0]->onBtn1Click(nullptr);
        ASSERT_NE(MailView::getInstance(), nullptr);
        EXPECT_EQ(MailView::getInstance()->getSelectedTab(), 1);
        EXPECT_TRUE(GameConfigManager::getInstance()->isShowMailNoti);
        EXPECT_TRUE(ui()->isShowPopupFirst);
    }
    {
        SCOPED_TRACE("system cancel");
        E env;
        env.openHome();
        GameConfigManager::getInstance()->gamenotificationMail = true;
        session()->user->countMailSystem = 1;
        ui()->showDialogNotiMail();
        ui()->listDialog[0]->onBtn2Click(nullptr);
        EXPECT_TRUE(GameConfigManager::getInstance()->isShowMailNoti);
        EXPECT_EQ(MailView::getInstance(), nullptr);
    }
}

}  // namespace
