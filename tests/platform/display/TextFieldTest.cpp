/*
 * Checks text editing, layout, focus and the caret of TextField, key handling on the Stage, and
 * the approximate text measurer. Typed text, presses and keys go in through the Stage, which
 * passes text to the focused field, while layout is read straight from the field. Most tests use a
 * measurer with fixed sizes so that widths and positions can be worked out by hand. The installed
 * measurer is shared by the whole process, so the fixture puts the earlier one back after each
 * test.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/display/Keyboard.h"
#include "platform/display/KeyEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/TextMeasurer.h"

using namespace vh;

namespace {

// Every code point 10 pixels wide, lines 20 high: layout arithmetic is easy to follow.
struct FixedMeasurer : TextMeasurer {
    double textWidth(std::string_view s, const TextFormat&) const override {
        double n = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the six bytes of
        // "骑士" count as two characters and measure 20.
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n * 10;
    }
    double lineHeight(const TextFormat&) const override { return 20; }
};

// install returns the measurer it replaces, which is kept so that TearDown can restore it.
struct TextFieldFixture : ::testing::Test {
    std::shared_ptr<TextMeasurer> previous;
    void SetUp() override { previous = TextMeasurer::install(std::make_shared<FixedMeasurer>()); }
    void TearDown() override { TextMeasurer::install(previous); }
};

}  // namespace

TEST_F(TextFieldFixture, MaxCharsCountsCharactersNotBytes) {
    auto stage = make<Stage>();
    auto field = make<TextField>();
    field->setType(TextFieldType::input);
    field->setMaxChars(4);
    stage->addChild(field);
    stage->setFocus(field.get());
    int changes = 0;
    field->addEventListener(DisplayEvents::CHANGE, [&](Event&) { ++changes; });
    stage->textInput("骑士");
    stage->textInput("a骑士团");  // only two more characters fit
    EXPECT_EQ(field->text(), "骑士a骑");
    EXPECT_EQ(field->length(), 4);
    stage->textInput("x");
    EXPECT_EQ(field->text(), "骑士a骑");
    stage->textBackspace();
    EXPECT_EQ(field->text(), "骑士a");
    stage->textInput("\n团");  // a line break is dropped in a single-line field
    EXPECT_EQ(field->text(), "骑士a团");
    // The two insertions, the backspace and the last insertion each report a change; the "x"
    // refused by the full field does not.
    EXPECT_EQ(changes, 4);
}

TEST_F(TextFieldFixture, FocusOnlyForInputFieldsOnTheStage) {
    auto stage = make<Stage>();
    auto dyn = make<TextField>();
    stage->addChild(dyn);
    stage->setFocus(dyn.get());
    EXPECT_EQ(stage->focus(), nullptr);
    auto input = make<TextField>();
    input->setType(TextFieldType::input);
    stage->addChild(input);
    stage->setFocus(input.get());
    EXPECT_EQ(stage->focus(), input.get());
    // The test still holds the field, but once off the stage it must receive no typed text.
    stage->removeChild(input.get());
    stage->textInput("lost");
    EXPECT_EQ(input->text(), "");
    // This drops the last reference, so the focus has to read as null and not as a stale pointer.
    input.reset();
    EXPECT_EQ(stage->focus(), nullptr);
}

// 0xFF can never occur in UTF-8, and 0xC3 opens a two-byte sequence that the end of the string
// cuts short. Each becomes one U+FFFD, the bytes EF BF BD, so the length is 2 + 2 = 4.
TEST_F(TextFieldFixture, MalformedTextIsReplacedNotKept) {
    TextField t;
    t.setText(std::string("ab\xFF\xC3", 4));
    EXPECT_EQ(t.text(), "ab\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(t.length(), 4);
}

TEST_F(TextFieldFixture, WordWrapBreaksBetweenWordsAndChineseCharacters) {
    TextField t;
    t.setBoxSize(64, 100);  // 60 pixels for text: six characters a line
    t.setWordWrap(true);
    // "one two" would need seven characters, 70 pixels, so the line breaks at the space, and the
    // space is not kept in either line.
    t.setText("one two three");
    ASSERT_EQ(t.numLines(), 3);
    EXPECT_EQ(t.lines()[0].text, "one");
    EXPECT_EQ(t.lines()[1].text, "two");
    EXPECT_EQ(t.lines()[2].text, "three");
    // Chinese text has no spaces and may break between characters: ten of them give lines of six
    // and four. The text width is that of the widest line, 60, and the height is two lines of 20.
    t.setText("骑士团的勇者们出发了");
    ASSERT_EQ(t.numLines(), 2);
    EXPECT_EQ(t.lines()[0].text, "骑士团的勇者");
    EXPECT_EQ(t.textWidth(), 60);
    EXPECT_EQ(t.textHeight(), 40);
    t.setText("abcdefghijklmno");  // a word longer than a line is cut between characters
    ASSERT_EQ(t.numLines(), 3);
    EXPECT_EQ(t.lines()[2].text, "mno");
}

// The box goes from 104 to 54 wide. Left keeps the edge at 100; right keeps the edge at 204, so x
// is 204 - 54 = 150; center keeps the middle at 152, so x is 152 - 27 = 125.
TEST_F(TextFieldFixture, AutoSizeKeepsTheAnchoredEdge) {
    struct Case {
        TextFieldAutoSize mode;
        TextFormatAlign align;
        double x;
    } cases[] = {{TextFieldAutoSize::left, TextFormatAlign::left, 100},
                 {TextFieldAutoSize::center, TextFormatAlign::center, 125},
                 {TextFieldAutoSize::right, TextFormatAlign::right, 150}};
    for (const Case& c : cases) {
        TextField t;
        TextFormat f;
        f.align = c.align;
        t.setDefaultTextFormat(f);
        t.setX(100);
        t.setBoxSize(104, 24);
        // Ten characters and two gutters of 2 need exactly 104, so switching auto-size on changes
        // nothing and only the next setText moves the box.
        t.setText("0123456789");
        t.setAutoSize(c.mode);
        t.setText("01234");  // 50 wide + gutters: the box shrinks by 50
        EXPECT_EQ(t.boxWidth(), 54);
        EXPECT_EQ(t.boxHeight(), 24);
        EXPECT_EQ(t.x(), c.x);
        EXPECT_EQ(t.lines()[0].x, 2) << "aligned in the shrunk box";
    }
}

// "abc" is 30 wide. Right alignment leaves the gutter of 2 free, giving x 72, and centring gives
// 37. The default format is set before the text, while setTextFormat realigns text already there.
TEST_F(TextFieldFixture, AlignmentPlacesLines) {
    TextField t;
    t.setBoxSize(104, 30);
    TextFormat f;
    f.align = TextFormatAlign::right;
    t.setDefaultTextFormat(f);
    t.setText("abc");
    EXPECT_EQ(t.lines()[0].x, 104 - 2 - 30);
    f.align = TextFormatAlign::center;
    t.setTextFormat(f);
    EXPECT_EQ(t.lines()[0].x, (104 - 30) / 2.0);
}

// With no measurer installed the approximate one answers. At size 20 a Latin letter counts 11, and
// a Chinese character a full 20.
TEST(ApproximateMeasure, WideCharactersTakeAnEm) {
    TextMeasurer::install(nullptr);
    TextFormat f;
    f.size = 20;
    EXPECT_DOUBLE_EQ(TextMeasurer::current().textWidth("ab", f), 22);
    EXPECT_DOUBLE_EQ(TextMeasurer::current().textWidth("骑士", f), 40);
}

// ESCAPE reaches listeners as BACK. keyDown returns true when a listener prevented the default,
// which here happens for BACK and not for SPACE.
TEST(Keys, BackKeyAndPreventDefault) {
    auto stage = make<Stage>();
    std::vector<unsigned> codes;
    stage->addEventListener(KeyEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyEvent&>(e);
        codes.push_back(k.keyCode);
        if (k.keyCode == Keyboard::BACK) e.preventDefault();
    });
    EXPECT_TRUE(stage->keyDown(Keyboard::ESCAPE));
    EXPECT_TRUE(stage->keyDown(Keyboard::BACK));
    EXPECT_FALSE(stage->keyDown(Keyboard::SPACE));
    EXPECT_EQ(codes, (std::vector<unsigned>{Keyboard::BACK, Keyboard::BACK, Keyboard::SPACE}));
    std::vector<unsigned> released;
    stage->addEventListener(KeyEvent::KEY_UP,
                            [&](Event& e) { released.push_back(static_cast<KeyEvent&>(e).keyCode); });
    // ESCAPE and BACK were both held as the one key BACK, so three presses give two releases.
    stage->cancelAll();  // focus lost: every held key is released
    EXPECT_EQ(released, (std::vector<unsigned>{Keyboard::BACK, Keyboard::SPACE}));
}

// Editing as a player does it: a press on the field focuses it and shows the caret, a press
// elsewhere or Enter ends the edit; Enter in a multiline field is a line break.
TEST_F(TextFieldFixture, APressFocusesAnInputFieldAndAPressElsewhereOrEnterEndsTheEdit) {
    auto stage = make<Stage>();
    auto field = make<TextField>();
    field->setType(TextFieldType::input);
    field->setBoxSize(200, 28);
    field->setX(100);
    field->setY(100);
    stage->addChild(field);
    auto label = make<TextField>();  // a dynamic field takes no focus
    label->setY(300);
    stage->addChild(label);

    stage->pointerDown(150, 110);
    stage->pointerUp(150, 110);
    EXPECT_EQ(stage->focus(), field.get());
    EXPECT_TRUE(field->caretShown());
    stage->textInput("骑士");
    EXPECT_EQ(field->text(), "骑士");

    // The field's box ends at y 128, so this press is outside it, and the text typed afterwards
    // goes nowhere.
    stage->pointerDown(150, 310);
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_FALSE(field->caretShown());
    stage->textInput("x");
    EXPECT_EQ(field->text(), "骑士");

    stage->pointerDown(150, 110);
    stage->textEnter();
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_FALSE(field->caretShown());

    field->setMultiline(true);
    // The earlier Enter ended the edit, so the field has to be pressed again before Enter can add
    // a line break.
    stage->pointerDown(150, 110);
    stage->textEnter();
    EXPECT_EQ(field->text(), "骑士\n");
    EXPECT_EQ(stage->focus(), field.get());
}

TEST_F(TextFieldFixture, TheCaretBlinksByFramesStandsAfterTheTextAndGoesWithTheField) {
    auto stage = make<Stage>();
    stage->setFrameRate(10);  // blinks every 5 frames
    auto field = make<TextField>();
    field->setType(TextFieldType::input);
    stage->addChild(field);
    stage->setFocus(field.get());
    EXPECT_EQ(field->caretPosition().x, TextField::GUTTER);
    EXPECT_EQ(field->caretHeight(), 20);

    std::string shown;
    for (int f = 1; f <= 12; ++f) {
        stage->advanceFrame();
        shown += field->caretShown() ? '|' : '.';
        // The letter for frame 7 is already recorded, so the edit shows from frame 8. The blink
        // count starts anew: frames 8 to 11 show the caret and frame 12 hides it, just as frames 1
        // to 4 and frame 5 did.
        if (f == 7) stage->textInput("ab");  // an edit shows it again at once
    }
    EXPECT_EQ(shown, "||||...||||.");
    // Two characters of 10 pixels put the caret 20 past the gutter.
    EXPECT_EQ(field->caretPosition().x, TextField::GUTTER + 20);
    EXPECT_EQ(field->caretPosition().y, TextField::GUTTER);

    stage->removeChild(field.get());
    stage->advanceFrame();
    EXPECT_EQ(stage->focus(), nullptr);
    EXPECT_FALSE(field->caretShown());
}
