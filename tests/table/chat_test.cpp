// Chat bubbles from table chat messages, and the chat log panel.

#include <gtest/gtest.h>

#include "ChatTestTable.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "table/ChatHistory.h"
#include "table/ChatText.h"

namespace {

// Returns the text of the first direct child that is a label. Other children, such as card
// pictures or a divider, fail the cast and are skipped. With no label it returns a marker text, so
// a comparison fails with a readable message rather than on a null pointer.
std::string labelText(engine::Node* node) {
    for (engine::Node* child : node->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
    return "<no label>";
}

}  // namespace

using ChatBubbleTest = ChatTableTest;

// Seats one player in each quarter and one exactly in the middle, then lets each of them speak.
// The quarter picks the horizontal anchor and the flips, while the vertical anchor stays at 0.65.
// A bubble flipped upside down has its body mirrored, so the label moves from 0.6 to 0.4 of the
// height.
TEST_F(ChatBubbleTest, BubbleHangsFromTheSeatByQuarter) {
    struct Case {
        const char* name;
        engine::Vec2 at;
        float anchorX;
        bool flipX, flipY;
        float labelY;  // fraction of the bubble height
    } cases[] = {
        {"lb", {100, 100}, 0.15f, false, false, 0.6f},  {"lt", {100, 600}, 0.15f, false, true, 0.4f},
        {"rb", {1000, 100}, 0.85f, true, false, 0.6f},  {"rt", {1000, 600}, 0.85f, true, true, 0.4f},
        {"mid", {640, 360}, 0.15f, false, false, 0.6f},  // a half line counts as left and bottom
    };
    // All five are seated before anyone speaks, so each message has to find its own sender by
    // name.
    for (const Case& c : cases) seat(c.name, c.at);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chat(std::string(R"({"evt":"chattable","Name":")") + c.name + R"(","Data":"hello","T":""})");
        // No time passes in this loop, so earlier bubbles are still up and the newest is the last
        // one.
        auto* bubble = dynamic_cast<engine::Scale9Sprite*>(bubbles().back());
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->getParent(), table);
        EXPECT_EQ(bubble->getLocalZOrder(), 200);
        EXPECT_EQ(bubble->getPosition(), c.at);
        EXPECT_FLOAT_EQ(bubble->getAnchorPoint().x, c.anchorX);
        EXPECT_FLOAT_EQ(bubble->getAnchorPoint().y, 0.65f);
        EXPECT_EQ(bubble->isFlippedX(), c.flipX);
        EXPECT_EQ(bubble->isFlippedY(), c.flipY);
        // The label has to be the bubble's first child, as it is fetched by order and not by name.
        auto* label = dynamic_cast<engine::Label*>(bubble->getChildren().front());
        ASSERT_NE(label, nullptr);
        const engine::Size size = bubble->getContentSize();
        // The label's content size does not include its scale, hence the factor 0.7. A label of
        // 100 by 40 gives a bubble of 110 by 78, and unflipped its text sits at height 46.8.
        EXPECT_FLOAT_EQ(size.width, 0.7f * label->getContentSize().width + 40.f);
        EXPECT_FLOAT_EQ(size.height, 0.7f * label->getContentSize().height + 50.f);
        EXPECT_FLOAT_EQ(label->getPositionY(), c.labelY * size.height);
        EXPECT_FLOAT_EQ(label->getScale(), 0.7f);
    }
}

// Up to 60 bytes are shown whole. Longer text is cut to at most 58 bytes plus three dots, and the
// cut moves back when it would split a character. The wide text has 57 + 3 + 2 = 62 bytes; cutting
// at 58 would keep one byte of the 3-byte character, so 57 remain.
TEST_F(ChatBubbleTest, TextCutAt60BytesOnCodePoints) {
    seat("a", {100, 100});
    const std::string sixty(60, 'x');
    // 57 ASCII bytes then a 3-byte character straddling byte 58.
    const std::string wide = std::string(57, 'y') + "\xE1\x80\x80" + "zz";
    struct Case {
        std::string text;
        std::string shown;
    } cases[] = {
        {sixty, sixty},
        {sixty + "x", std::string(58, 'x') + "..."},
        {wide, std::string(57, 'y') + "..."},
    };
    for (const Case& c : cases) {
        // The text goes into the JSON unescaped, which works because no case holds a quote or a
        // backslash.
        chat(R"({"evt":"chattable","Name":"a","Data":")" + c.text + R"("})");
        EXPECT_EQ(labelText(bubbles().back()), c.shown);
    }
}

// A sender without a place on screen still gets a bubble, at the origin. That covers an unknown
// name, a seat whose view is gone and a name sent as a number. The three bubbles share one
// position but stay separate, so none replaces another.
TEST_F(ChatBubbleTest, WatcherOrViewlessSeatAtTheCornerAndEachMessageItsOwnBubbleFor4s) {
    Player* viewless = seat("gone", {900, 600});
    viewless->playerView->removeFromParent();  // the view left the tree: the pointer clears
    chat(R"({"evt":"chattable","Name":"watcher","Data":"hi"})");
    chat(R"({"evt":"chattable","Name":"gone","Data":"hi"})");
    chat(R"({"evt":"chattable","Name":12345,"Data":"hi"})");
    ASSERT_EQ(bubbles().size(), 3u);
    for (engine::Node* b : bubbles()) EXPECT_EQ(b->getPosition(), engine::Vec2::ZERO);
    // The checks at 3.9 and 4.1 seconds enclose the 4 second life of a bubble.
    driver().advance(3.9f);
    EXPECT_EQ(bubbles().size(), 3u);
    driver().advance(0.2f);
    EXPECT_TRUE(bubbles().empty());
}

// Bubble and emoticon take their place from the seat when they are made and do not follow it, so
// they outlive the seat's view and model without moving.
TEST_F(ChatBubbleTest, SeatLeavesWhileItsBubbleAndEmoticonShow) {
    Player* bob = seat("bob", {900, 600});
    chat(R"({"evt":"chattable","Name":"bob","Data":"bye","T":"*e7"})");
    bob->playerView->removeFromParent();
    // The list is emptied before the release, so the table holds no pointer to a seat that may be
    // freed.
    table->players.clear();
    bob->release();
    driver().advance(1.f);
    EXPECT_EQ(bubbles().size(), 1u);
    EXPECT_EQ(bubbles()[0]->getPosition(), engine::Vec2(900, 600));
    driver().advance(3.1f);
    EXPECT_TRUE(bubbles().empty());
    EXPECT_TRUE(effects().empty());
    // A later message from the gone seat hangs at the corner.
    chat(R"({"evt":"chattable","Name":"bob","Data":"again","T":"*e7"})");
    EXPECT_EQ(bubbles().at(0)->getPosition(), engine::Vec2::ZERO);
    // An emoticon needs a seat to stand over, so unlike the text it is dropped for an absent
    // sender.
    EXPECT_TRUE(effects().empty());
}

// Each message has an empty, missing or wrongly typed text, and the codes that come along are
// unusable too. The seat itself is valid, so a missing sender cannot be the cause of the empty
// screen.
TEST_F(ChatBubbleTest, BadFieldsAndNoTableDrawNothing) {
    seat("a", {100, 100});
    chat(R"({"evt":"chattable","Name":"a","Data":""})");
    chat(R"({"evt":"chattable","Name":"a","Data":42,"T":7})");
    chat(R"({"evt":"chattable","Name":["a"],"Data":{"x":1},"T":["*e1"]})");
    chat(R"({"evt":"chattable"})");
    EXPECT_TRUE(bubbles().empty());
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(env.logged("chattable: \"Data\" is not a text; ignored"));

    // Calls the bubble code directly, past the message handling, to reach the case where no table
    // is registered.
    GameUIManager::getInstance()->gameView = nullptr;
    ChatText::create()->showChatText("a", "hello");
    EXPECT_TRUE(bubbles().empty());
}

TEST_F(ChatBubbleTest, TextAndCodeTogetherDrawBoth) {
    seat("a", {100, 100});
    chat(R"({"evt":"chattable","Name":"a","Data":"hey","T":"*e3"})");
    EXPECT_EQ(bubbles().size(), 1u);
    ASSERT_EQ(effects().size(), 1u);
    // An effect is named after its skeleton file, which shows that code "*e3" picked emoticon 3.
    EXPECT_EQ(effects()[0]->getName(), "animation/emoticon/3/skeleton.json");
}

// Takes the table away while a bubble and an emoticon still have time to run. The 5 seconds go
// past the bubble's 4, so a timer left behind would fire within this test.
TEST_F(ChatBubbleTest, ScreenTornDownWhileBubblesShow) {
    seat("a", {100, 100});
    chat(R"({"evt":"chattable","Name":"a","Data":"hey","T":"*e3"})");
    GameUIManager::getInstance()->gameView = nullptr;
    table->removeFromParent();
    // The fixture's pointer is cleared because the removed table may already be freed.
    table = nullptr;
    driver().advance(5.f);
    EXPECT_TRUE(bubbles().empty());
    EXPECT_TRUE(effects().empty());
}

// Adds a chat log panel to the open table. The table holds the panel as a child, so the raw
// pointer is good only while the table lives.
class ChatHistoryTest : public ChatTableTest {
protected:
    void SetUp() override {
        ChatTableTest::SetUp();
        // The pictures are written before the panel is created, and their sizes enter the
        // expectations: the 300 wide background leads to a list width of 324.
        env.core().assets().write("img/chathistory/bg_zout.png", assettest::makePng(300, 150));
        env.core().assets().write("img/chathistory/bg_zin.png", assettest::makePng(300, 500));
        env.core().assets().write("img/chathistory/line.png", assettest::makePng(200, 2));
        panel = ChatHistory::create();
        ASSERT_NE(panel, nullptr);
        table->addChild(panel);
    }
    // Asks the list anew on each call, because adding lines can also drop old ones.
    std::vector<engine::ui::Widget*> rows() const { return panel->listChat->getItems(); }
    std::string rowText(size_t i) const { return labelText(rows().at(i)); }
    engine::Node* line(size_t i) const { return rows().at(i)->getChildByName("ChatHistoryLine"); }
    ChatHistory* panel = nullptr;
};

// A name of up to 8 bytes is shown whole, a longer one as at most 6 bytes and three dots.
// "123456789" becomes "123456...", and three 3-byte characters make 9 bytes, of which two
// characters fit into 6.
TEST_F(ChatHistoryTest, TextAndSystemLines) {
    panel->addTextChat("hi", "12345678", true);
    panel->addTextChat("hi", "123456789", false);
    panel->addAleftChat("table created");
    panel->addTextChat("hi", "\xE1\x80\x80\xE1\x80\x80\xE1\x80\x80", true);  // 9 bytes, 3 characters
    ASSERT_EQ(rows().size(), 4u);
    EXPECT_EQ(rowText(0), "12345678:hi");
    EXPECT_EQ(rowText(1), "123456...:hi");
    EXPECT_EQ(rowText(2), "Sorvik:table created");
    EXPECT_EQ(rowText(3), "\xE1\x80\x80\xE1\x80\x80...:hi");
    // The divider node exists in each of these rows and is only shown or hidden. The last argument
    // of addTextChat decides this for chat lines, and system lines keep it hidden.
    ASSERT_NE(line(0), nullptr);
    EXPECT_TRUE(line(0)->isVisible());
    EXPECT_FALSE(line(1)->isVisible());
    EXPECT_FALSE(line(2)->isVisible());
}

// Of the seven codes only "*e12" names an emoticon. The others must add no row at all, not even
// one with just the sender's name.
TEST_F(ChatHistoryTest, EmoticonLinesOnlyForTheTwelve) {
    for (const char* code : {"*e12", "*e13", "*f1", "*e0", "*e", "e1", ""}) panel->addEmojiChat(code, "bob");
    ASSERT_EQ(rows().size(), 1u);
    auto* anim = dynamic_cast<engine::SkeletonAnimation*>(rows()[0]->getChildByName("ChatHistoryEmoticon"));
    ASSERT_NE(anim, nullptr);
    EXPECT_FLOAT_EQ(anim->getScale(), 0.6f);
    EXPECT_EQ(anim->getCurrentAnimationName(), "animation");
    EXPECT_EQ(rowText(0), "bob:");
    EXPECT_FLOAT_EQ(rows()[0]->getContentSize().height, 75.f);
}

TEST_F(ChatHistoryTest, CardLinesWithSmallPictures) {
    // The game is set before the line is added, because the same card code maps to different
    // pictures in different games.
    GamePlayManager::getInstance()->curGameId = 8808;
    panel->addChatWithCards("won", {1, 52, 0, 53, -5}, true);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rowText(0), "Sorvik:won");
    std::vector<engine::Node*> cards;
    for (engine::Node* child : rows()[0]->getChildren())
        if (child->getName() == "ChatHistoryCard") cards.push_back(child);
    // Codes that are no real card, here 53 and -5, still take a place in the row, so five codes
    // give five pictures.
    ASSERT_EQ(cards.size(), 5u);
    // The pictures stand 36 apart from x = 69, so the fifth is at 69 + 4 * 36 = 213.
    for (size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(cards[i]->getPosition(), engine::Vec2(69.f + 36.f * i, 5.f));
    EXPECT_TRUE(env.logged("name of this card -- 14 co"));
    EXPECT_EQ(panel->getResourceByCode(1), "img/chathistory/mini_card/2bich.png");
    GamePlayManager::getInstance()->curGameId = 1001;
    EXPECT_EQ(panel->getResourceByCode(1), "img/chathistory/mini_card/2tep.png");
    GamePlayManager::getInstance()->curGameId = 8802;
    EXPECT_EQ(panel->getResourceByCode(1), "img/chathistory/mini_card/1tep.png");
}

// A long session at one table: the log keeps the newest lines only, so the
// panel does not grow with every chat, result and card line for hours.
TEST_F(ChatHistoryTest, TheLogKeepsOnlyTheNewestLines) {
    const size_t extra = 25;
    const size_t total = ChatHistory::kMaxRows + extra;
    // Gives the text expected for line i and must follow the same pattern as the loop below: each
    // third line is a card line from the system, the rest are chat.
    auto text = [](size_t i) { return i % 3 == 2 ? "Sorvik:hand " + std::to_string(i) : "p:" + std::to_string(i); };
    for (size_t i = 0; i < total; ++i) {
        if (i % 3 == 2)
            panel->addChatWithCards("hand " + std::to_string(i), {1, 2}, true);
        else
            panel->addTextChat(std::to_string(i), "p", true);
    }
    // The emoticon line counts toward the limit as well and pushes out one more old row.
    panel->addEmojiChat("*e1", "bob");
    ASSERT_EQ(rows().size(), ChatHistory::kMaxRows);
    // With 25 extra lines and the emoticon, rows 0 to 25 are gone. The oldest one left is number
    // 26, a card line since 26 % 3 is 2.
    EXPECT_EQ(rowText(0), text(extra + 1));
    EXPECT_EQ(rowText(rows().size() - 2), text(total - 1));
    EXPECT_EQ(rowText(rows().size() - 1), "bob:");
}

// A tap on the small panel enlarges it; a tap on the backdrop or on the collapse button shrinks it
// again. Each change swaps the list's position and size and brings the newest line into view.
TEST_F(ChatHistoryTest, TapsSwitchTheSize) {
    EXPECT_FALSE(panel->isZoomedIn());
    EXPECT_FALSE(panel->bgBlack->isVisible());
    EXPECT_FLOAT_EQ(panel->listChat->getContentSize().width, 300.f * 0.9f * 1.2f);
    EXPECT_FLOAT_EQ(panel->listChat->getContentSize().height, 120.f);
    // The list needs rows before the taps, as the checks below compare the bottommost visible row
    // with the last one.
    for (int i = 0; i < 30; ++i) panel->addTextChat("line", "p", true);

    ASSERT_TRUE(driver().tap(panel->bgZoomOut.get()));
    EXPECT_TRUE(panel->isZoomedIn());
    EXPECT_TRUE(panel->bgBlack->isVisible());
    EXPECT_FALSE(panel->bgZoomOut->isVisible());
    EXPECT_EQ(panel->listChat->getPosition(), engine::Vec2(20.f, 30.f));
    EXPECT_FLOAT_EQ(panel->listChat->getContentSize().height, 500.f);
    // Scrolling is given half a second on the engine clock before the view is asked for its bottom
    // row.
    driver().advance(0.5f);
    EXPECT_EQ(panel->listChat->getBottommostItemInCurrentView(), rows().back());

    driver().tap(engine::Vec2(1200.f, 700.f));  // outside the panel: the backdrop
    EXPECT_FALSE(panel->isZoomedIn());
    EXPECT_EQ(panel->listChat->getPosition(), engine::Vec2(15.f, 10.f));

    ASSERT_TRUE(driver().tap(panel->bgZoomOut.get()));
    ASSERT_TRUE(driver().tap(panel->btnCollapse.get()));
    EXPECT_FALSE(panel->isZoomedIn());
    driver().advance(0.5f);
    EXPECT_EQ(panel->listChat->getBottommostItemInCurrentView(), rows().back());
}
