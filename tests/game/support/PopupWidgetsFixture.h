#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/interfaceUtils/InterfaceMain.h"
#include "game/support/ShellStage.h"
#include "game/ui/DrawnScreens.h"
#include "platform/display/TextField.h"
#include "platform/symbols/SymbolLibrary.h"

namespace varnholt::test {

// Small drawings of the mission and achievement widgets: a pop-up whose show section runs to
// its last frame, entries with their parts in themselves or in a container, a mission entry
// with the sections "show", "shown" and "completed" (which sends "destroy"), and a list
// screen with a "readyToQuit" section.
inline const char* POPUP_WIDGET_SYMBOLS = R"({
  "drawings": {"box": [{"rect": [0, 0, 100, 40], "fill": "#886644"}]},
  "symbols": {
    "w.picture": {"frames": 9, "labels": {"iconA": 1, "iconB": 2, "1": 3, "2": 4, "3": 5, "4": 6, "5": 7, "6": 8,
                                     "monster": 9, "distance": 9, "launch": 9, "gold": 9, "bomb": 9}, "scripts": {"1": ["stop"]}},
    "w.popupBody": {"base": "Sprite", "children": [
      {"name": "title", "text": ""}, {"name": "description", "text": ""}, {"name": "picture", "symbol": "w.picture"}]},
    "w.missionPopup": {"base": "MissionPopup", "frames": 8, "labels": {"show": 1}, "children": [{"symbol": "w.popupBody"}]},
    "w.plainPopup": {"base": "MissionPopup", "children": [{"symbol": "w.popupBody"}]},
    "w.achievementPopup": {"base": "AchievementPopup", "frames": 8, "labels": {"show": 1},
                           "children": [{"symbol": "w.popupBody"}]},
    "w.achievementClip": {"base": "AchievementClip", "children": [
      {"name": "title", "text": ""}, {"name": "description", "text": ""}, {"name": "picture", "symbol": "w.picture"},
      {"name": "percent", "text": ""}, {"name": "advancement", "text": ""}, {"name": "total", "text": ""}]},
    "w.entryBody": {"base": "Sprite", "children": [
      {"name": "title", "text": ""}, {"name": "description", "text": ""}, {"name": "picture", "symbol": "w.picture"},
      {"name": "percent", "text": ""}, {"name": "advancement", "text": ""}, {"name": "total", "text": ""},
      {"name": "reward", "text": ""}, {"name": "bt_buyMission", "symbol": "w.buy", "x": 200}]},
    "w.nestedAchievementClip": {"base": "AchievementClip", "children": [{"draw": "box"}, {"symbol": "w.entryBody"}]},
    "w.bareAchievementClip": {"base": "AchievementClip", "children": [{"draw": "box"}]},
    "w.buy": {"base": "BasicButton", "children": [{"draw": "box"}]},
    "w.missionClip": {"base": "MissionClip", "frames": 30, "labels": {"show": 1, "shown": 10, "completed": 20},
                      "scripts": {"10": ["stop"], "28": [{"event": "destroy"}], "30": ["stop"]},
                      "children": [{"symbol": "w.entryBody"}]},
    "w.list": {"base": "Sprite"},
    "w.missionsScreen": {"base": "CurrentMissionsScreen", "frames": 20, "labels": {"show": 1, "readyToQuit": 6, "hide": 11},
                         "scripts": {"5": ["stop"], "10": ["stop"]}, "children": [{"symbol": "w.list"}]}
  }
})";

// The application shell started (its missions table chosen into the slots) with the widget
// drawings loaded; widgets made here are placed on the stage so that their timelines run.
struct PopupWidgets : ShellStage {
    vh::SymbolLibrary library;

    void SetUp() override {
        ShellStage::SetUp();
        InterfaceMain::registerClasses();
        DrawnScreens::registerClasses();
        auto errors = library.loadString(POPUP_WIDGET_SYMBOLS, "widgets.json");
        ASSERT_TRUE(errors.empty()) << errors.front().message;
        start();
    }

    template <class T>
    vh::Ref<T> place(const std::string& symbol) {
        auto made = library.createAs<T>(symbol);
        EXPECT_TRUE(made) << symbol;
        if (made) stage->addChild(made);
        return made;
    }

    static std::string text(const vh::DisplayObjectContainer& holder, const std::string& part) {
        auto field = holder.getChild<vh::TextField>(part);
        return field ? field->text() : "<no part " + part + ">";
    }
    static vh::DisplayObjectContainer& body(vh::DisplayObjectContainer& widget, int index = 0) {
        return *std::dynamic_pointer_cast<vh::DisplayObjectContainer>(widget.getChildAt(index));
    }
    static std::string pictureLabel(vh::DisplayObjectContainer& holder) {
        auto picture = holder.getChild<vh::TimelineClip>("picture");
        return picture ? picture->currentFrameLabel() : "<no picture>";
    }
};

}  // namespace varnholt::test
