/*
 * Feeds scripted input text to InputScript::parse and checks the events that come out. Each line
 * carries a frame number, an event word and its arguments; the entries end up sorted by frame. Bad
 * lines are skipped, counted and reported to the error stream, while the good lines around them
 * are kept. load takes a path instead of a stream and is checked with one that cannot be opened
 * and with the example under docs.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/app/InputScript.h"

using namespace vh;
using K = InputEvent::Kind;

TEST(InputScript, ParsesEveryEventKindInFrameOrder) {
    // Twelve lines give ten entries, since the comment line and the blank line yield neither an
    // event nor a message. The move of frame 119 stands after frame 121 here, so finding it first
    // shows that the entries are sorted.
    std::istringstream in(
        "# a comment line\n"
        "120 press 400 300\n"
        "  121 release 400.5 -3   # trailing comment\n"
        "\n"
        "119 move 380 300\n"
        "300 key back\n"
        "301 key 13\n"
        "400 text 骑士 #1\n"
        "500 deactivate\n"
        "501 activate\n"
        "502 cancel\n"
        "600 quit\n");
    std::ostringstream err;
    InputScript s = InputScript::parse(in, "run.txt", err);
    EXPECT_EQ(err.str(), "");
    ASSERT_EQ(s.entries().size(), 10u);
    const auto& e = s.entries();
    EXPECT_EQ(e[0].frame, 119u);
    EXPECT_EQ(e[0].event.kind, K::move);
    EXPECT_EQ(e[1].event.kind, K::press);
    EXPECT_DOUBLE_EQ(e[1].event.x, 400);
    EXPECT_DOUBLE_EQ(e[1].event.y, 300);
    EXPECT_EQ(e[2].event.kind, K::release);
    EXPECT_DOUBLE_EQ(e[2].event.x, 400.5);
    EXPECT_DOUBLE_EQ(e[2].event.y, -3);
    EXPECT_EQ(e[3].event.kind, K::keyDown);
    // The word back becomes a constant, while a number, such as 13 on the next line, is taken as
    // the code itself.
    EXPECT_EQ(e[3].event.code, InputScript::KEY_BACK);
    EXPECT_EQ(e[4].event.code, 13);
    EXPECT_EQ(e[5].event.kind, K::text);
    // In a text event the # belongs to the text, although on the release line it starts a comment.
    EXPECT_EQ(e[5].event.text, "骑士 #1");
    EXPECT_EQ(e[6].event.kind, K::deactivate);
    EXPECT_EQ(e[7].event.kind, K::activate);
    EXPECT_EQ(e[8].event.kind, K::cancel);
    EXPECT_EQ(e[9].event.kind, K::quit);
}

TEST(InputScript, EventsOfOneFrameKeepTheirFileOrder) {
    // Sorted by frame, this is the press of frame 3, then release, press and move of frame 5. The
    // last three compare equal, so a sort that is not stable could swap them and turn a release
    // before a press into the reverse.
    std::istringstream in("5 release 1 1\n3 press 1 1\n5 press 2 2\n5 move 3 3\n");
    std::ostringstream err;
    InputScript s = InputScript::parse(in, "x", err);
    ASSERT_EQ(s.entries().size(), 4u);
    EXPECT_EQ(s.entries()[1].event.kind, K::release);
    EXPECT_EQ(s.entries()[2].event.kind, K::press);
    EXPECT_EQ(s.entries()[3].event.kind, K::move);
}

TEST(InputScript, MalformedLinesAreReportedWithTheirNumberAndSkipped) {
    struct Case {
        const char* line;
        const char* expect;
    };
    // nan and inf read as numbers and are then refused as not finite, whereas 1e999 exceeds the
    // range of a double and is reported like text that is no number. 12x shows that the frame
    // number must fill its whole word.
    const Case cases[] = {
        {"press 1 2", "expected a frame number"},
        {"-4 press 1 2", "expected a frame number"},
        {"12 press 1", "needs two numbers"},
        {"12 press a b", "needs two numbers"},
        {"12 move 1 2 3", "unexpected \"3\""},
        {"12 key", "needs \"back\" or a key code"},
        {"12 key escape", "needs \"back\" or a key code"},
        {"12 text", "needs a text"},
        {"12 jump", "unknown event \"jump\""},
        {"12", "unknown event \"\""},
        {"12x press 1 2", "expected a frame number"},
        {"12 press nan 2", "needs finite coordinates"},
        {"12 move 1 inf", "needs finite coordinates"},
        {"12 release -infinity 0", "needs finite coordinates"},
        {"12 press 1e999 0", "needs two numbers"},
    };
    for (const Case& c : cases) {
        // The bad line sits between two good ones. That fixes its reported number at 2 and shows
        // that parsing goes on after it.
        std::istringstream in(std::string("1 press 5 5\n") + c.line + "\n2 release 5 5\n");
        std::ostringstream err;
        InputScript s = InputScript::parse(in, "in.txt", err);
        EXPECT_EQ(s.entries().size(), 2u) << c.line;
        EXPECT_EQ(s.malformedLines(), 1) << c.line;
        EXPECT_NE(err.str().find("in.txt:2: "), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.expect), std::string::npos) << c.line << " -> " << err.str();
    }
}

TEST(InputScript, MissingFileGivesAnEmptyScriptAndAMessage) {
    std::ostringstream err;
    InputScript s = InputScript::load("/nonexistent/input.txt", err);
    EXPECT_TRUE(s.entries().empty());
    EXPECT_NE(err.str().find("cannot open"), std::string::npos);
}

// The README's example run reads this file: it must stay free of malformed lines.
TEST(InputScript, TheShippedExampleReadsClean) {
    std::ostringstream errors;
    // The path is joined by literal concatenation, so VARNHOLT_SOURCE_DIR has to expand to a
    // string literal.
    InputScript script = InputScript::load(VARNHOLT_SOURCE_DIR "/docs/example-input.txt", errors);
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(script.malformedLines(), 0);
    // An emptied example would have no malformed lines either; the lower bound keeps it from
    // passing.
    EXPECT_GE(script.entries().size(), 5u);
}
