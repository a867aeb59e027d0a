/*
 * Computes eased progress from linear progress, one stateless formula per curve. Within a family
 * the out curve is the in curve turned around, 1 - in(1 - t), and the in-out curve fits an in half
 * and an out half together at t = 0.5. The expo and elastic formulas do not reach both ends
 * exactly, so they return the end values themselves there.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace vh {

namespace {

constexpr double PI = std::numbers::pi;
constexpr double BACK = 1.70158;
constexpr double BACK_IN_OUT = BACK * 1.525;
constexpr double ELASTIC_STEP = 2 * PI / 3;        // period 0.3 over ten units of t
// The in-out form counts 20 * t, ten units to each half, so 4.5 units are 0.45 of a half.
constexpr double ELASTIC_IN_OUT_STEP = 2 * PI / 4.5;  // period 0.45

// In-out curves of the power family: the in curve on the first half, mirrored on the second.
double powerInOut(double t, double power) {
    // The factor makes the first half end on 0.5, where the second takes over: with power 2, t =
    // 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return t < 0.5 ? std::pow(2, power - 1) * std::pow(t, power)
                   : 1 - std::pow(-2 * t + 2, power) / 2;
}

}  // namespace

double Easing::linear(double t) { return t; }

double Easing::quadIn(double t) { return t * t; }
double Easing::quadOut(double t) { return 1 - (1 - t) * (1 - t); }
double Easing::quadInOut(double t) { return powerInOut(t, 2); }

double Easing::cubicIn(double t) { return t * t * t; }
double Easing::cubicOut(double t) { return 1 - std::pow(1 - t, 3); }
double Easing::cubicInOut(double t) { return powerInOut(t, 3); }

double Easing::quartIn(double t) { return std::pow(t, 4); }
double Easing::quartOut(double t) { return 1 - std::pow(1 - t, 4); }
double Easing::quartInOut(double t) { return powerInOut(t, 4); }

double Easing::quintIn(double t) { return std::pow(t, 5); }
double Easing::quintOut(double t) { return 1 - std::pow(1 - t, 5); }
double Easing::quintInOut(double t) { return powerInOut(t, 5); }

double Easing::sineIn(double t) { return 1 - std::cos(t * PI / 2); }
double Easing::sineOut(double t) { return std::sin(t * PI / 2); }
double Easing::sineInOut(double t) { return -(std::cos(PI * t) - 1) / 2; }

// Without the test, t = 0 would give 2^-10, about 0.001, instead of 0.
double Easing::expoIn(double t) { return t <= 0 ? 0 : std::pow(2, 10 * t - 10); }
double Easing::expoOut(double t) { return t >= 1 ? 1 : 1 - std::pow(2, -10 * t); }
double Easing::expoInOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
}

// Needs t within [0, 1]: past 1 the root's argument is negative and the result is NaN.
double Easing::circIn(double t) { return 1 - std::sqrt(1 - t * t); }
double Easing::circOut(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
double Easing::circInOut(double t) {
    return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                   : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
}

// Dips below 0 before it rises: t = 0.5 gives about -0.088.
double Easing::backIn(double t) { return (BACK + 1) * t * t * t - BACK * t * t; }
double Easing::backOut(double t) {
    // u runs from -1 to 0, which turns the backIn cubic around, so t = 0.5 gives about 1.088.
    double u = t - 1;
    return 1 + (BACK + 1) * u * u * u + BACK * u * u;
}
double Easing::backInOut(double t) {
    constexpr double c = BACK_IN_OUT;
    return t < 0.5 ? (std::pow(2 * t, 2) * ((c + 1) * 2 * t - c)) / 2
                   : (std::pow(2 * t - 2, 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
}

double Easing::elasticIn(double t) {
    // At t = 0 the formula would leave a rest of about -0.0005.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return -std::pow(2, 10 * t - 10) * std::sin((10 * t - 10.75) * ELASTIC_STEP);
}
double Easing::elasticOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return std::pow(2, -10 * t) * std::sin((10 * t - 0.75) * ELASTIC_STEP) + 1;
}
double Easing::elasticInOut(double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // Both halves share this wave; at t = 0.5 it is -1, so the two branches meet at 0.5.
    double s = std::sin((20 * t - 11.125) * ELASTIC_IN_OUT_STEP);
    return t < 0.5 ? -(std::pow(2, 20 * t - 10) * s) / 2 : (std::pow(2, -20 * t + 10) * s) / 2 + 1;
}

double Easing::bounceOut(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    // n is d squared, so the first arc reaches exactly 1 at t = 1 / d. The later arcs are the same
    // parabola, shifted to the middle of their span and raised so that they start and end at 1:
    // the second spans 1 / d to 2 / d and bottoms out at 0.75.
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
double Easing::bounceIn(double t) { return 1 - bounceOut(1 - t); }
double Easing::bounceInOut(double t) {
    return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
}

}  // namespace vh
