#include "game/utils/TimeUtil.h"

namespace varnholt {

namespace {

std::string twoDigits(long long n) {
    if (n <= 0) return "00";
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

}  // namespace

std::string TimeUtil::secondsToMinuteAndSecond(int sec) {
    const long long s = sec;
    long long minutes = s / 60;
    if (s % 60 != 0 && s < 0) --minutes;  // floor, not truncation
    const long long seconds = s % 60;      // takes the sign of sec
    return twoDigits(minutes) + ":" + twoDigits(seconds);
}

}  // namespace varnholt
