// The referral popup: the share-code page shown with the tab bar hidden, the
// code and rewards, the English colouring, and the two share commands.
#include <gtest/gtest.h>

#include "ProgressTestSupport.h"
#include "core/ConfigLoader.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "progress/InviteFriend.h"

using namespace progresstest;

namespace {

// The player id is set before the popup is built, since the code label and the text message are
// both made from it.
InviteFriend* openReferral(DispatchEnv& env) {
    writePictures(env);
    openHome(env);
    user()->pid = 1234567;
    ui()->addPopupInviteFriend();
    env.core().driver().advance(0.5f);
    return InviteFriend::getInstance();
}

}  // namespace

TEST(Referral, OpensOnTheCodePageWithTheBareCode) {
    DispatchEnv env;
    InviteFriend* popup = openReferral(env);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->listContent.size(), 2u);
    // Both pages exist, but only the second is visible, and with the tab bar hidden there is no
    // tab to reach the first.
    EXPECT_FALSE(popup->listContent[0]->isVisible());
    EXPECT_TRUE(popup->listContent[1]->isVisible());
    EXPECT_FALSE(popup->nodeTab->isVisible());
    EXPECT_EQ(labelText(named(env, "lbCode", popup)), "1234567");

    env.core().clearCommands();
    ASSERT_TRUE(env.core().driver().tap(named(env, "btnShareSms", popup)));
    ASSERT_TRUE(env.core().driver().tap(named(env, "btnShareFacebook", popup)));
    // The text message carries the id as a string with nothing put before it; the other share
    // command takes no parameters.
    EXPECT_EQ(env.core().commands(), (std::vector<std::string>{R"({"functionName":502,"params":["1234567"]})",
                                                               R"({"functionName":401,"params":[]})"}));
}

TEST(Referral, AmountsColouredOnlyInEnglishAndOnlyTheFirstTwo) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        DispatchEnv env;
        engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
        // Language 0 reads config_text_en and 1 reads config_text_other. Both the choice and the
        // text must be stored before loadLookupData, and the popup opened after it.
        store->setIntegerForKey("language_en", language);
        store->setStringForKey(language == 0 ? "config_text_en" : "config_text_other",
                               R"({"ConfigClient":{"txt_content_social":"A %s B %s C 500,000"}})");
        ConfigLoader::getInstance()->loadLookupData();
        InviteFriend* popup = openReferral(env);
        auto* label = dynamic_cast<engine::Label*>(named(env, "lbContentSocial", popup));
        ASSERT_NE(label, nullptr);
        // The two placeholders become 500,000 and the third amount is literal text. The amounts
        // fill letters 2 to 8, 12 to 18 and 22 to 28.
        ASSERT_EQ(label->getString(), "A 500,000 B 500,000 C 500,000");
        auto yellow = [&](int i) { return label->getLetter(i)->getColor() == engine::Color3B::YELLOW; };
        // These are the first and last letters of the two filled amounts, so a range that is one
        // letter short fails.
        for (int i : {2, 8, 12, 18}) EXPECT_EQ(yellow(i), language == 0) << i;
        // The letters A and B and both ends of the literal amount keep their colour in either
        // language.
        for (int i : {0, 10, 22, 28}) EXPECT_FALSE(yellow(i)) << i;
    }
}
