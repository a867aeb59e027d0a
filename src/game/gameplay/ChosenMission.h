#pragma once

#include <string>

namespace varnholt {

// What the knight, the launch meter, the in-run display and the run's mission trackers read
// of a chosen mission: a copy of the mission record's fields taken at the lookup.
struct ChosenMission {
    std::string title;
    bool achieved = false;
    double advancement = 0;
    double total = 0;
    double maxToGet = 0;
    int difficulty = 0;
    std::string iconName;
};

}  // namespace varnholt
