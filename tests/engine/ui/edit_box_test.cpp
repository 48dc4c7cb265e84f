// EditBox editing through the driver's taps and keyboard, and what the
// delegate hears in which order.

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/EditBox.h"

using engine::Size;
using engine::Vec2;
using engine::ui::EditBox;
using engine::ui::EditBoxDelegate;

namespace {

// Turns each delegate call into one string. The name is put in front, so two delegates can share a
// recorder and still be told apart, as in "begin" and "2:begin".
struct RecordingDelegate : EditBoxDelegate {
    explicit RecordingDelegate(uitest::Recorder& r, const std::string& n = "") : rec(r), name(n) {}
    void editBoxEditingDidBegin(EditBox*) override { rec.add(name + "begin"); }
    void editBoxTextChanged(EditBox*, const std::string& text) override { rec.add(name + "changed:" + text); }
    void editBoxEditingDidEnd(EditBox*) override { rec.add(name + "end"); }
    void editBoxEditingDidEndWithAction(EditBox*, EditBoxEndAction action) override {
        // Every end action but RETURN becomes "end:other", so these tests do not tell the others
        // apart.
        rec.add(name + (action == EditBoxEndAction::RETURN ? "end:return" : "end:other"));
    }
    void editBoxReturn(EditBox*) override { rec.add(name + "return"); }
    uitest::Recorder& rec;
    std::string name;
};

class EditBoxTest : public uitest::UiTest {
protected:
    // 300 x 50, centred at (640, 360).
    EditBox* makeBox(EditBoxDelegate* d, const Vec2& at = Vec2(640, 360)) {
        // The 100 x 40 picture is stretched to the box's 300 x 50, whatever its own size.
        EditBox* box = EditBox::create(Size(300, 50), "btn.png");
        box->setPosition(at);
        box->setDelegate(d);
        scene->addChild(box);
        return box;
    }
    // Must stay above delegate, which takes a reference to it: members are built in the order of
    // their declaration.
    uitest::Recorder rec;
    RecordingDelegate delegate{rec};
};

TEST_F(EditBoxTest, TapTypeAndReturnReportInOrder) {
    EditBox* box = makeBox(&delegate);
    EXPECT_EQ(box->getBackground()->getPreferredSize(), Size(300, 50));
    // The result tells whether a box took the text.
    EXPECT_FALSE(driver.typeText("lost"));  // nothing is being edited yet
    driver.tap({640, 360});
    EXPECT_TRUE(box->isEditing());
    EXPECT_EQ(EditBox::getEditingBox(), box);
    EXPECT_TRUE(driver.typeText("hi"));
    EXPECT_TRUE(driver.typeText("!"));
    // Replaces what was typed so far. The next typed text goes to its end, so "hello" and "?"
    // report "changed:hello?".
    box->setText("hello");  // never reported
    EXPECT_TRUE(driver.typeText("?"));
    EXPECT_TRUE(driver.pressReturn());
    // Change events carry the whole text, not the piece just typed. Return makes three calls, in
    // this order: end, end with the action, return.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"begin", "changed:hi", "changed:hi!", "changed:hello?", "end",
                                                    "end:return", "return"}));
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(box->getText(), "hello?");
    // The first return closed the box, so there is nothing left to take a second one.
    EXPECT_FALSE(driver.pressReturn());
}

TEST_F(EditBoxTest, ATouchElsewhereEndsEditingWithoutReturn) {
    EditBox* box = makeBox(&delegate);
    driver.tap({640, 360});
    // The box covers y 335 to 385, so 370 is still inside and gives no second "begin".
    driver.tap({640, 370});  // inside: keeps editing
    EXPECT_TRUE(box->isEditing());
    driver.tap({100, 100});
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(rec.events, (std::vector<std::string>{"begin", "end", "end:other"}));

    rec.clear();
    driver.tap({640, 360});
    // Closing from code reports the same three events as a touch outside the box.
    box->closeKeyboard();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"begin", "end", "end:other"}));
}

TEST_F(EditBoxTest, OpeningAnotherBoxEndsTheFirst) {
    RecordingDelegate second(rec, "2:");
    makeBox(&delegate, Vec2(640, 360));
    EditBox* b = makeBox(&second, Vec2(640, 200));
    driver.tap({640, 360});
    driver.tap({640, 200});
    // The first box finishes all its end calls before the second begins, so at no point are two
    // boxes being edited.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"begin", "end", "end:other", "2:begin"}));
    EXPECT_EQ(EditBox::getEditingBox(), b);
}

TEST_F(EditBoxTest, ModesFilterTypedTextAndTheMaximumCountsCodePoints) {
    struct Case {
        const char* what;
        EditBox::InputMode mode;
        int maxLength;
        std::vector<std::string> typed;
        std::string text;
        // How many change events are expected. Typed text that leaves the box's text as it was
        // gives none.
        size_t changes;
    };
    // In the first row "12a3" becomes "123" and "x" is filtered away, so there is one change. In
    // the maximum row the three code points kept take 1 + 2 + 3 = 6 bytes, so a limit counted in
    // bytes would cut the text too early.
    const std::vector<Case> cases = {
        {"numeric keeps digits", EditBox::InputMode::NUMERIC, 0, {"12a3", "x"}, "123", 1},
        {"decimal", EditBox::InputMode::DECIMAL, 0, {"1.5kg"}, "1.5", 1},
        {"phone", EditBox::InputMode::PHONE_NUMBER, 0, {"+84 9x1"}, "+84 91", 1},
        {"single line drops breaks", EditBox::InputMode::SINGLE_LINE, 0, {"a\nb"}, "ab", 1},
        {"any keeps breaks", EditBox::InputMode::ANY, 0, {"a\nb"}, "a\nb", 1},
        {"maximum in code points", EditBox::InputMode::ANY, 3, {"a\xC3\xA9\xE4\xB8\xAD\xE6\x96\x87", "z"},
         "a\xC3\xA9\xE4\xB8\xAD", 1},
        {"no room, no change", EditBox::InputMode::ANY, 2, {"ab", "c", "d"}, "ab", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old box lies where the new one goes. Removing it before the recorder is cleared
        // keeps anything it might report out of this case.
        scene->removeAllChildren();
        rec.clear();
        EditBox* box = makeBox(&delegate);
        box->setInputMode(c.mode);
        box->setMaxLength(c.maxLength);
        driver.tap({640, 360});
        for (const std::string& t : c.typed) driver.typeText(t);
        EXPECT_EQ(box->getText(), c.text);
        size_t changes = 0;
        // rfind with position 0 matches at the start of the string alone, so this asks whether the
        // event begins with "changed:".
        for (const std::string& e : rec.events) changes += e.rfind("changed:", 0) == 0 ? 1 : 0;
        EXPECT_EQ(changes, c.changes);
    }
}

TEST_F(EditBoxTest, PasswordsShowMasksAndThePlaceholderShowsWhenEmpty) {
    EditBox* box = makeBox(&delegate);
    box->setPlaceHolder("password");
    box->setPlaceholderFontColor(engine::Color3B::GRAY);
    box->setInputFlag(EditBox::InputFlag::PASSWORD);
    EXPECT_TRUE(box->getPlaceholderLabel()->isVisible());
    EXPECT_FALSE(box->getTextLabel()->isVisible());
    driver.tap({640, 360});
    // The literal is split because a hex escape takes every hex digit that follows it: unsplit,
    // the c of "cret" would become part of \xA9.
    driver.typeText("s\xC3\xA9" "cret");
    EXPECT_EQ(box->getText(), "s\xC3\xA9" "cret");
    // The text has 7 bytes but 6 code points, hence six stars.
    EXPECT_EQ(box->getDisplayedText(), "******");  // one per code point
    EXPECT_EQ(box->getTextLabel()->getString(), "******");
    EXPECT_FALSE(box->getPlaceholderLabel()->isVisible());
    // A password must not be found by its real text, while the placeholder still can be, even
    // though its label is hidden by now.
    EXPECT_EQ(driver.findByText("s\xC3\xA9" "cret"), nullptr);
    EXPECT_NE(driver.findByText("password"), nullptr);
    // Changing the flag redraws text that is already there; no new typing is needed.
    box->setInputFlag(EditBox::InputFlag::SENSITIVE);
    EXPECT_EQ(box->getTextLabel()->getString(), "s\xC3\xA9" "cret");
}

TEST_F(EditBoxTest, SettingsAreKept) {
    EditBox* box = makeBox(&delegate);
    // The name is kept as given, although SetUp writes no such font file.
    box->setFont("fonts/Zawgyi_One.ttf", 30.f);
    box->setFontColor(engine::Color3B::BLACK);
    box->setPlaceholderFont("Paint Boy", 25.f);
    box->setReturnType(EditBox::KeyboardReturnType::SEND);
    box->setMaxLength(360);
    EXPECT_EQ(box->getFontName(), "fonts/Zawgyi_One.ttf");
    EXPECT_FLOAT_EQ(box->getFontSize(), 30.f);
    EXPECT_EQ(box->getTextLabel()->getFontSize(), 30.f);
    EXPECT_EQ(box->getTextLabel()->getTextColor(), engine::Color4B::BLACK);
    EXPECT_EQ(box->getPlaceholderFontName(), "Paint Boy");
    EXPECT_EQ(box->getReturnType(), EditBox::KeyboardReturnType::SEND);
    EXPECT_EQ(box->getMaxLength(), 360);
    EXPECT_EQ(box->getDelegate(), &delegate);
}

TEST_F(EditBoxTest, DisabledBoxesDoNotOpenAndRemovedBoxesStopQuietly) {
    EditBox* box = makeBox(&delegate);
    box->setEnabled(false);
    driver.tap({640, 360});
    EXPECT_FALSE(box->isEditing());
    box->setEnabled(true);
    driver.tap({640, 360});
    EXPECT_TRUE(box->isEditing());
    // Drops the "begin" of the tap above, so the recorder holds just what the removal causes.
    rec.clear();
    // Removal is not an ending: neither end nor return is reported. The box may be destroyed here,
    // so the test does not use its pointer again, and getEditingBox must not keep it either.
    box->removeFromParent();
    EXPECT_EQ(EditBox::getEditingBox(), nullptr);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_FALSE(driver.typeText("x"));
    driver.tap({100, 100});  // the outside watcher is gone too
    EXPECT_TRUE(rec.events.empty());
}

}  // namespace
