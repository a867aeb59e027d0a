#include <gtest/gtest.h>

#include <string>

#include "game/GameBoot.h"
#include "platform/symbols/SymbolLibrary.h"

using namespace varnholt;

// Every drawn symbol of the repository loads without a fault once the game's classes are
// known, and every one of them can be made: a typo in any symbol file fails here.
TEST(GameBoot, EverySymbolFileLoadsCleanWithTheGameClasses) {
    GameBoot::registerClasses();
    GameBoot::registerClasses();  // a second call changes nothing
    vh::SymbolLibrary library;
    auto errors = library.load(std::string(VARNHOLT_SOURCE_DIR) + "/assets/symbols");
    for (const auto& e : errors) ADD_FAILURE() << e.text();
    ASSERT_FALSE(library.names().empty());
    for (const std::string& name : library.names()) EXPECT_NE(library.create(name), nullptr) << name;
}
