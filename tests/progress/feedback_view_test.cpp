// The feedback popup: an empty message is refused, any other is sent as
// typed and closes the popup; a tap outside keeps it open.
#include <gtest/gtest.h>

#include "ProgressFlowTest.h"
#include "engine/ui/EditBox.h"
#include "progress/FeedBackView.h"
#include "ui/PopupTypes.h"

class FeedBackViewTest : public ProgressFlowTest {};

TEST_F(FeedBackViewTest, EmptyIsRefusedSpacesAreSentAsTyped) {
    login();
    ui->addRunningPopup(POPUP_FEEDBACK);
    FeedBackView* feedback = FeedBackView::getInstance();
    ASSERT_NE(feedback, nullptr);
    env->driver().advance(0.5f);
    EXPECT_EQ(feedback->edtFeedback->getMaxLength(), 903);  // 0.9 of a box 1004 wide on a 1280 window
    ASSERT_TRUE(tapNamed("btnSendFeedback", feedback));
    ASSERT_FALSE(dialogs().empty());
    EXPECT_EQ(dialogs().back(), shown("error_empty"));
    EXPECT_EQ(FeedBackView::getInstance(), feedback);
    closeDialogs();

    // A tap outside the frame leaves it open with its text.
    feedback->edtFeedback->setText("   ");
    env->driver().tap(engine::Vec2(5.f, 5.f));
    EXPECT_EQ(FeedBackView::getInstance(), feedback);
    drainServices();
    ASSERT_TRUE(tapNamed("btnSendFeedback", feedback));
    EXPECT_NE(awaitService(R"("evt":"15","T":7)").find(R"("NN":"Admin","D":"   ")"), std::string::npos);
    env->driver().advance(1.f);
    EXPECT_EQ(FeedBackView::getInstance(), nullptr);
}
