#pragma once

#include <string>
#include <vector>

#include "game/SwcDefine.h"
#include "game/display/visualHelper/EffectClasses.h"
#include "game/display/visualHelper/ExplosionVisX.h"
#include "game/interfaceUtils/multiLang/CustomText.h"
#include "platform/symbols/SymbolLibrary.h"

namespace varnholt::test {

// The symbols of assets/symbols/effects.json and fonts.json in a library of their own, loaded
// with the game classes they name. While the helper lives, the asset registry and the
// explosion looks create from that library; it clears both on destruction. One at a time.
struct EffectSymbols {
    vh::SymbolLibrary library;
    // What loading reported, in file order: empty when every file loaded.
    std::vector<vh::SymbolError> errors;

    EffectSymbols() {
        EffectClasses::registerClasses();
        CustomText::registerClass();
        for (const char* file : {"/assets/symbols/effects.json", "/assets/symbols/fonts.json"}) {
            auto found = library.loadFile(std::string(VARNHOLT_SOURCE_DIR) + file);
            errors.insert(errors.end(), found.begin(), found.end());
        }
        SwcDefine::setMaker([this](const std::string& name) { return library.create(name); });
        ExplosionVisX::maker = [this] { return library.createAs<ExplosionVisX>(ExplosionVisX::SYMBOL); };
    }
    ~EffectSymbols() {
        ExplosionVisX::maker = nullptr;
        SwcDefine::setMaker(nullptr);
    }
    EffectSymbols(const EffectSymbols&) = delete;
    EffectSymbols& operator=(const EffectSymbols&) = delete;
};

}  // namespace varnholt::test
