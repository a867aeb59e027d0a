#include "game/gameplay/ui/Launcher.h"

namespace varnholt {

vh::Ref<Launcher> Launcher::instance;

void Launcher::hide() { setVisible(false); }

}  // namespace varnholt
