#pragma once

#include <string>

#include "game/connectivity/SaveGameBasic.h"

namespace varnholt {

// The settings, stored under "settings" and saved after each switch. Mind the names:
// `music` switches the sound effects and `sfx` switches the background music; the stored
// keys keep these names.
class SettingsParam : public SaveGameBasic {
public:
    SettingsParam();

    bool music = true;
    bool sfx = true;
    std::string quality = "high";

protected:
    void describeFields(FieldTable& t) override;
};

}  // namespace varnholt
