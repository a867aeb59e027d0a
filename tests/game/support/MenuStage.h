#pragma once

// The shell with the menus' real drawn screens (assets/symbols/ui.json, runend.json) in place of the
// stand-ins of ShellStage; screens the menus do not draw stay stand-ins. Clicks go to stage
// points of the drawings, the way a player's taps do.

#include <string>

#include "game/GameBoot.h"
#include "game/SwcDefine.h"
#include "game/interfaceUtils/InterfaceMain.h"
#include "game/ui/DrawnScreens.h"
#include "platform/display/TextField.h"
#include "platform/symbols/SymbolLibrary.h"
#include "game/support/ShellStage.h"

namespace varnholt::test {

struct MenuStage : ShellStage {
    vh::SymbolLibrary library;

    void SetUp() override {
        ShellStage::SetUp();
        InterfaceMain::registerClasses();
        DrawnScreens::registerClasses();
        for (const char* file : {"/assets/symbols/ui.json", "/assets/symbols/runend.json"}) {
            auto errors = library.loadFile(std::string(VARNHOLT_SOURCE_DIR) + file);
            ASSERT_TRUE(errors.empty()) << errors.front().text();
        }
        SwcDefine::setMaker([this](const std::string& name) { return library.create(name); });
        GameBoot::registerScreens();
    }
    void TearDown() override {
        ShellStage::TearDown();
        SwcDefine::setMaker(nullptr);
    }

    // A returning player, started and past the archive (the title screen is open).
    Varnholt& startReturning(std::function<void(GameStats&)> change = [](GameStats&) {}) {
        storePlayer([&](GameStats& s) {
            s.preLoginTime = START_MS;  // rewarded today already: no pop-up unless asked
            change(s);
        });
        start();
        loadArchive();
        return *shell;
    }

    void tap(double x, double y) {
        stage->pointerMove(x, y);
        stage->pointerDown(x, y);
        stage->pointerUp(x, y);
    }
    // Taps the middle of a named part wherever it stands on the stage.
    void tapPart(const vh::DisplayObject& part) {
        vh::Rectangle r = part.getBounds(nullptr);
        tap(r.x + r.width / 2, r.y + r.height / 2);
    }

    template <class T>
    T* screen(int n) const {
        return dynamic_cast<T*>(shell->panel(n).get());
    }
    // The topmost child of the shell of class T, or null.
    template <class T>
    T* top() const {
        for (int i = shell->numChildren(); i-- > 0;)
            if (auto* t = dynamic_cast<T*>(shell->getChildAt(i).get())) return t;
        return nullptr;
    }
    static vh::DisplayObject& part(const vh::DisplayObjectContainer& owner, const std::string& name) {
        auto p = owner.getChildByName(name);
        EXPECT_TRUE(p) << name;
        return *p;
    }
    static std::string textOf(const vh::DisplayObjectContainer& owner, const std::string& name) {
        auto tf = owner.getChild<vh::TextField>(name);
        return tf ? tf->text() : std::string("<none>");
    }
};

}  // namespace varnholt::test
