/*
 * Builds buttons, screens and pages from a small JSON symbol library, so toolkit classes can be
 * tested without the game's drawn assets. SetUp registers the game classes and loads the library;
 * a test then makes a symbol by name, puts it on the stage, clicks it and steps frames to let its
 * timeline reach the next stop. The front-controller method table is shared by the tests, so it is
 * emptied on both sides of each one.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/display/framer/FrameMaster.h"
#include "game/interfaceUtils/FrontMethods.h"
#include "game/interfaceUtils/InterfaceMain.h"
#include "platform/display/Stage.h"
#include "platform/symbols/SymbolLibrary.h"

namespace varnholt::test {

// Drawn fixtures of the toolkit: buttons whose phases are a few frames long, a
// timeline-driven screen, a plain one, and pop-ups to nest in them. Every button is a
// 100 by 40 box at its origin.
inline const char* TOOLKIT_SYMBOLS = R"({
  "drawings": {
    "box": [{"rect": [0, 0, 100, 40], "fill": "#886644"}],
    "panel": [{"rect": [0, 0, 400, 300], "fill": "#ccbb99"}]
  },
  "symbols": {
    "t.look": {"frames": 4, "labels": {"select": 1, "unselect": 3}, "scripts": {"2": ["stop"], "4": ["stop"]},
               "children": [{"draw": "box"}]},
    "t.push": {"base": "BasicButton", "frames": 12, "labels": {"rollover": 1, "rollout": 4, "select": 7},
               "scripts": {"3": ["stop"], "6": ["stop"]}, "children": [{"draw": "box"}]},
    "t.tab": {"base": "BasicButton", "frames": 12, "labels": {"rollover": 1, "rollout": 4, "select": 7, "unselect": 10},
              "scripts": {"3": ["stop"], "6": ["stop"], "9": ["stop"], "12": ["stop"]}, "children": [{"draw": "box"}]},
    "t.toggle": {"base": "BasicButton", "frames": 8, "labels": {"rollout": 1, "select": 3, "unselect": 6},
                 "scripts": {"2": ["stop"], "5": ["stop"], "8": ["stop"]}, "children": [{"draw": "box"}]},
    "t.subToggle": {"base": "BasicButton", "frames": 4, "labels": {"rollout": 1, "rollover": 3},
                    "scripts": {"2": ["stop"], "4": ["stop"]}, "children": [{"symbol": "t.look"}]},
    "t.fading": {"base": "BasicButton", "frames": 8, "labels": {"rollover": 1, "rollout": 3, "disabled": 5, "activate": 7},
                 "scripts": {"2": ["stop"], "4": ["stop"], "6": ["stop"], "8": ["stop"]}, "children": [{"draw": "box"}]},
    "t.screen": {"base": "BasicScreen", "frames": 20, "labels": {"show": 1, "hide": 11}, "scripts": {"10": ["stop"]},
                 "children": [{"draw": "panel"}, {"name": "symb", "symbol": "t.look"}]},
    "t.plainScreen": {"base": "BasicScreen", "children": [{"draw": "panel"}]},
    "t.page": {"base": "Page", "children": [{"draw": "panel"}]}
  }
})";

// A stage, a scheduler of its own and the fixture library; the front-controller method
// table is emptied before and after.
struct ToolkitFixture : ::testing::Test {
    vh::Ref<vh::Stage> stage = vh::make<vh::Stage>();
    vh::Ref<FrameMaster> fm = vh::make<FrameMaster>();
    vh::SymbolLibrary library;

    void SetUp() override {
        // The symbols name game classes such as BasicButton and Page as their base, so these are
        // registered before a symbol is made.
        InterfaceMain::registerClasses();
        fm->setPossibleModes({"interface", "playing", "paused", "generic"});
        FrontMethods::clear();
        auto errors = library.loadString(TOOLKIT_SYMBOLS, "toolkit.json");
        // The message is read only when the check fails, so front() is not called on an empty
        // list. A failure here also keeps the test body from running.
        ASSERT_TRUE(errors.empty()) << errors.front().message;
    }
    void TearDown() override { FrontMethods::clear(); }

    template <class T>
    vh::Ref<T> make(const std::string& symbol) {
        auto made = library.createAs<T>(symbol);
        // EXPECT reports the symbol's name but lets the test go on, so the caller may get null and
        // should check before using it.
        EXPECT_TRUE(made) << symbol;
        return made;
    }
    // Advances the stage only; fm is not stepped here.
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage->advanceFrame();
    }
    // The move comes first so that the pointer is over the target before the press. For a button
    // placed at 200, 100, click(250, 120) hits the middle of its box. No frame passes in between,
    // so a phase started by the click needs frames() to play: the "select" phase of t.tab runs
    // from frame 7 to its stop at 9.
    void click(double x, double y) {
        stage->pointerMove(x, y);
        stage->pointerDown(x, y);
        stage->pointerUp(x, y);
    }
};

}  // namespace varnholt::test
