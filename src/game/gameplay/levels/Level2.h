#pragma once

#include <cstdint>

#include "game/gameplay/levels/Level.h"

namespace varnholt {

// The endless level, played once the final boss has been beaten. Each of its two step lists
// holds a single entry of the endless kinds, drawn at every draw whatever the height; the
// climb grows harder through the progression monitor's own floor marks instead, so the level
// has no markers.
class Level2 : public Level {
public:
    // The width of each list's one entry; a one-entry list is never laid out, so it is unused.
    static constexpr std::int32_t ENTRY_WIDTH = 100;
    // Metres; in endless mode nothing reads it, as the progress is fixed.
    static constexpr std::int32_t TOTAL_TIME = 10000;

protected:
    void setTimeline() override;
};

}  // namespace varnholt
