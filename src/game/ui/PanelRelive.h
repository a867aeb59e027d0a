#pragma once

#include "game/swc/ui/PanelReliveParent.h"

namespace varnholt {

// The drawn relive offer ("ui.PanelRelive"); its code is all in its base.
class PanelRelive : public PanelReliveParent {};

}  // namespace varnholt
