/*
 * Gives the settings record its store key and ties each member to its stored name.
 */
#include "game/connectivity/SettingsParam.h"

namespace varnholt {

SettingsParam::SettingsParam() {
    bindFields();
    myAccessKey = "settings";
}

void SettingsParam::describeFields(FieldTable& t) {
    t.add("music", music);
    t.add("sfx", sfx);
    t.add("quality", quality);
}

}  // namespace varnholt
