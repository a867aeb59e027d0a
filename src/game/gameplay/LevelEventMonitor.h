#pragma once

namespace varnholt {

// The run's progress. The static state below is read by the backgrounds, the knight, the
// spawners and the menus.
class LevelEventMonitor {
public:
    // Floor marks passed in the current run.
    static int numDoors;
};

}  // namespace varnholt
