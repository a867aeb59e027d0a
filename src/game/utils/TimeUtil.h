#pragma once

#include <string>

namespace varnholt {

class TimeUtil {
public:
    // Minutes, a colon and seconds, each of at least two digits: 5 gives "00:05", 600 gives
    // "10:00", 6000 gives "100:00"; zero and every negative count give "00:00".
    static std::string secondsToMinuteAndSecond(int sec);
};

}  // namespace varnholt
