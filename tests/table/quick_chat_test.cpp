// The quick-chat panel: opening from the table's chat button, the emoticon
// and phrase pages, free text and closing.

#include <gtest/gtest.h>

#include "ChatTestTable.h"
#include "core/ConfigLoader.h"
#include "engine/scene/Label.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "table/QuickChat.h"

// Works the panel through the table as a player would: open() goes through the chat button's
// handler, and the helpers count the emoticon nodes and click sounds that result.
class QuickChatTest : public ChatTableTest {
protected:
    // The base set-up runs first, then plain images are written under the names the panel uses.
    // Their sizes matter to taps by position: the background is 600 by 400.
    void SetUp() override {
        ChatTableTest::SetUp();
        env.core().assets().write("img/game/quickchat/bg_quickchat.png", assettest::makePng(600, 400));
        env.core().assets().write("img/game/quickchat/bg_emo.png", assettest::makePng(100, 60));
        env.core().assets().write("img/game/quickchat/line.png", assettest::makePng(400, 50));
        env.core().assets().write("img/game/quickchat/tab_emo_on.png", assettest::makePng(80, 60));
        env.core().assets().write("img/game/quickchat/tab_text_on.png", assettest::makePng(80, 60));
        env.core().assets().write("img/game/quickchat/tab_emo_off.png", assettest::makePng(80, 60));
        env.core().assets().write("img/game/quickchat/tab_text_off.png", assettest::makePng(80, 60));
    }
    QuickChat* open() {
        table->onChatClick(nullptr);
        return table->quickChat.get();
    }
    std::vector<engine::Node*> emoticons() { return named("QuickChatEmoticon"); }
    size_t clicks() const { return played("sounds/click.mp3"); }
};

// The first opening is at full scale without any time passing. Closing shrinks the panel to 0 but
// keeps it on the table, so later openings animate the same one.
TEST_F(QuickChatTest, FirstTapShowsAtOnceLaterTapsGrowBack) {
    QuickChat* chat = open();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(chat->getParent(), table);
    EXPECT_EQ(chat->getLocalZOrder(), 300);
    EXPECT_FLOAT_EQ(chat->getScale(), 1.f);
    EXPECT_TRUE(chat->nodeEmo->isVisible());
    EXPECT_FALSE(chat->nodeText->isVisible());
    EXPECT_EQ(chat->btnTabEmo->getNormalFile(), "img/game/quickchat/tab_emo_on.png");

    chat->onClose(nullptr);
    driver().advance(0.25f);
    EXPECT_FLOAT_EQ(chat->getScale(), 0.f);
    EXPECT_EQ(chat->getParent(), table);  // closing only shrinks it

    EXPECT_EQ(open(), chat);  // the same panel, grown back over 0.2 s
    // Halfway through the growth the scale lies strictly between 0 and 1; the next wait brings the
    // total to 0.25 s, past its end.
    driver().advance(0.1f);
    EXPECT_GT(chat->getScale(), 0.f);
    EXPECT_LT(chat->getScale(), 1.f);
    driver().advance(0.15f);
    EXPECT_FLOAT_EQ(chat->getScale(), 1.f);
    EXPECT_EQ(named("QuickChat").size(), 1u);
}

// The twelve emoticons send *e1 to *e12 in list order, so the first and the last cover both ends.
TEST_F(QuickChatTest, EmoticonsSendTheirCodeWithAnEmptyTarget) {
    QuickChat* chat = open();
    ASSERT_EQ(emoticons().size(), 12u);
    driver().tap(emoticons().front());
    driver().advance(0.3f);
    EXPECT_FLOAT_EQ(chat->getScale(), 0.f);
    // Sending closed the panel, so it must be open and fully grown again before the next tap.
    open();
    driver().advance(0.3f);
    // The last one lies below the list's view: bring it in first.
    auto* list = dynamic_cast<engine::ui::ScrollView*>(chat->nodeEmo->getChildren().front());
    ASSERT_NE(list, nullptr);
    list->jumpToBottom();
    // Runs a frame after the jump, before the last emoticon's position is used for a tap.
    driver().step();
    driver().tap(emoticons().back());
    const auto sent = sentGame();
    // Must stop here if a message is missing, as both are indexed below.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(field(sent[0], "evt"), "chattable");
    EXPECT_EQ(field(sent[0], "T"), "*e1");
    EXPECT_EQ(field(sent[0], "Name"), "me");
    EXPECT_EQ(field(sent[0], "NName"), "");
    EXPECT_EQ(field(sent[1], "T"), "*e12");
    EXPECT_TRUE(effects().empty());  // nothing drawn locally on sending
}

TEST_F(QuickChatTest, PhrasesComeFromTheGamesKeys) {
    // Stored before loadLookupData is called, so that the load finds it. The pattern's two numbers
    // are the game id and the phrase number.
    engine::KeyValueStore::getInstance()->setStringForKey(
        "config_text_en",
        R"({"ConfigClient":{"chat_text_ingame":"chat_%d_%d", "chat_1001_1":"Hello all", "chat_1001_9":"Bye"}})");
    ConfigLoader::getInstance()->loadLookupData();
    // Set before the panel is first opened, because the phrases are looked up by this id.
    GamePlayManager::getInstance()->curGameId = 1001;
    QuickChat* chat = open();
    driver().tap(chat->btnTabText.get());
    EXPECT_FALSE(chat->nodeEmo->isVisible());
    EXPECT_TRUE(chat->nodeText->isVisible());
    EXPECT_EQ(chat->btnTabText->getNormalFile(), "img/game/quickchat/tab_text_on.png");
    EXPECT_EQ(chat->btnTabEmo->getNormalFile(), "img/game/quickchat/tab_emo_off.png");
    EXPECT_EQ(QuickChat::phraseKey(1001, 9), "chat_1001_9");
    auto phrases = named("QuickChatPhrase");
    // All nine places are there although the config gives text for numbers 1 and 9 only.
    ASSERT_EQ(phrases.size(), 9u);
    EXPECT_NE(driver().findByText("Hello all"), nullptr);
    driver().tap(phrases.front());
    const auto sent = sentGame();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(field(sent[0], "Data"), "Hello all");
    EXPECT_EQ(field(sent[0], "T"), "");
}

// The limit is on bytes, not characters: "a" is one byte and is held back, while the single
// accented letter takes two in UTF-8 and goes out.
TEST_F(QuickChatTest, FreeTextSentOnceAndOnlyWhenLongerThanOneByte) {
    QuickChat* chat = open();
    struct Case {
        const char* typed;
        size_t sends;
    } cases[] = {{"a", 0}, {"ab", 1}, {"", 0}, {"\xC3\xA9", 1}};  // a 2-byte character is sent
    // Messages pile up over the cases, so the expected count is a running total: 0, 1, 1, 2.
    size_t total = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        open();
        driver().advance(0.3f);
        chat->editBox->openKeyboard();
        if (*c.typed != 0) {
            ASSERT_TRUE(driver().typeText(c.typed));
        }
        const size_t before = clicks();
        // Although two events end the typing, a text may go out only once; the running total would
        // show a second send.
        ASSERT_TRUE(driver().pressReturn());  // end of editing, then the return key
        total += c.sends;
        EXPECT_EQ(sentGame().size(), total);
        // The box is emptied even when the text was too short to send, so nothing carries over
        // into the next case.
        EXPECT_EQ(chat->editBox->getText(), "");
        EXPECT_GT(clicks(), before);
        driver().advance(0.3f);
        EXPECT_FLOAT_EQ(chat->getScale(), 0.f);
    }
    // Index 0 belongs to the second case, since the first one sent nothing.
    EXPECT_EQ(field(sentGame()[0], "Data"), "ab");
}

TEST_F(QuickChatTest, TapOutsideClosesWithAClickTapOnThePanelDoesNot) {
    QuickChat* chat = open();
    driver().advance(0.1f);
    const size_t before = clicks();
    // Inside the 600 by 400 background, 15 short of its right edge, where no control takes the
    // tap.
    driver().tap(engine::Vec2(585.f, 45.f));  // the panel's empty bottom-right corner
    driver().advance(0.3f);
    EXPECT_FLOAT_EQ(chat->getScale(), 1.f);
    driver().tap(engine::Vec2(1200.f, 650.f));
    driver().advance(0.3f);
    EXPECT_FLOAT_EQ(chat->getScale(), 0.f);
    // Exactly one more click over both taps: the one on the panel is silent, the one outside
    // sounds as it closes.
    EXPECT_EQ(clicks(), before + 1);
}
