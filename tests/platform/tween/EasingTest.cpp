/*
 * Checks the easing functions against a table of known values and against rules that hold for
 * whole families of curves. One shared table feeds the three tests: the first compares sample
 * points, the second the two ends, and the third the symmetry between related curves. The third
 * finds related curves by their position, so the order of the rows matters as much as their
 * values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/Easing.h"

using namespace vh;

namespace {

struct Curve {
    const char* name;
    Ease ease;
    double at[3];  // at t = 0.2, 0.5, 0.7, from the classic (t, b, c, d) equations
};

// Rows come in groups of three, in, out and inOut of one family, and a new family must keep that
// order. For quad at t = 0.2 the values are 0.2 * 0.2 = 0.04, then 1 - 0.8 * 0.8 = 0.36, then 2 *
// 0.04 = 0.08. The back and elastic rows leave the range 0 to 1 on purpose, because those curves
// overshoot.
const std::vector<Curve>& curves() {
    // Built once and kept for the whole run, so references to its rows stay valid in the tests.
    static const std::vector<Curve> table{
        {"quadIn", &Easing::quadIn, {0.04, 0.25, 0.49}},
        {"quadOut", &Easing::quadOut, {0.36, 0.75, 0.91}},
        {"quadInOut", &Easing::quadInOut, {0.08, 0.5, 0.82}},
        {"cubicIn", &Easing::cubicIn, {0.008, 0.125, 0.343}},
        {"cubicOut", &Easing::cubicOut, {0.488, 0.875, 0.973}},
        {"cubicInOut", &Easing::cubicInOut, {0.032, 0.5, 0.892}},
        {"quartIn", &Easing::quartIn, {0.0016, 0.0625, 0.2401}},
        {"quartOut", &Easing::quartOut, {0.5904, 0.9375, 0.9919}},
        {"quartInOut", &Easing::quartInOut, {0.0128, 0.5, 0.9352}},
        {"quintIn", &Easing::quintIn, {0.00032, 0.03125, 0.16807}},
        {"quintOut", &Easing::quintOut, {0.67232, 0.96875, 0.99757}},
        {"quintInOut", &Easing::quintInOut, {0.00512, 0.5, 0.96112}},
        {"sineIn", &Easing::sineIn, {0.0489434837048465, 0.292893218813452, 0.546009500260453}},
        {"sineOut", &Easing::sineOut, {0.309016994374947, 0.707106781186547, 0.891006524188368}},
        {"sineInOut", &Easing::sineInOut, {0.0954915028125263, 0.5, 0.793892626146236}},
        {"expoIn", &Easing::expoIn, {0.00390625, 0.03125, 0.125}},
        {"expoOut", &Easing::expoOut, {0.75, 0.96875, 0.9921875}},
        {"expoInOut", &Easing::expoInOut, {0.0078125, 0.5, 0.96875}},
        {"circIn", &Easing::circIn, {0.0202041028867288, 0.133974596215561, 0.285857157145715}},
        {"circOut", &Easing::circOut, {0.6, 0.866025403784439, 0.953939201416946}},
        {"circInOut", &Easing::circInOut, {0.041742430504416, 0.5, 0.9}},
        {"backIn", &Easing::backIn, {-0.04645056, -0.0876975, 0.0928677399999998}},
        {"backOut", &Easing::backOut, {0.70580224, 1.0876975, 1.08019954}},
        {"backInOut", &Easing::backInOut, {-0.092555656, 0.5, 1.078833484}},
        {"elasticIn", &Easing::elasticIn, {-0.001953125, -0.015625, 0.125}},
        {"elasticOut", &Easing::elasticOut, {1.125, 1.015625, 1.00390625}},
        {"elasticInOut", &Easing::elasticInOut, {-0.00390624999999999, 0.5, 0.976061111152532}},
        {"bounceIn", &Easing::bounceIn, {0.0600000000000001, 0.234375, 0.319375}},
        {"bounceOut", &Easing::bounceOut, {0.3025, 0.765625, 0.930625}},
        {"bounceInOut", &Easing::bounceInOut, {0.11375, 0.5, 0.955}},
    };
    return table;
}

}  // namespace

TEST(Easing, MatchesTheClassicEquationsAtSamplePoints) {
    const double ts[3] = {0.2, 0.5, 0.7};
    for (const auto& c : curves())
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(c.ease(ts[i]), c.at[i], 1e-12) << c.name << " at " << ts[i];
}

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (const auto& c : curves()) {
        // The ends need their own check. The expo samples follow 2^(10(t - 1)), which gives
        // 0.03125 at 0.5 but would still give about 0.00098 at 0, far outside this tolerance.
        EXPECT_NEAR(c.ease(0), 0, 1e-12) << c.name;
        EXPECT_NEAR(c.ease(1), 1, 1e-12) << c.name;
    }
    // Linear has no row in the table; it must hand back its input exactly, so no tolerance is
    // used.
    EXPECT_EQ(Easing::linear(0.37), 0.37);
}

TEST(Easing, InOutCurvesArePointSymmetricAndInIsOutMirrored) {
    // Walks the table one family at a time; the bound stops before an incomplete group.
    for (std::size_t i = 0; i + 2 < curves().size(); i += 3) {
        const Curve& in = curves()[i];
        const Curve& out = curves()[i + 1];
        const Curve& inOut = curves()[i + 2];
        // With quad at t = 0.2, inOut gives 0.08 and 0.92 at 0.8, which add up to 1. In gives
        // 0.04, which equals 1 - 0.96, out's value at 0.8.
        for (double t : {0.05, 0.2, 0.33, 0.45, 0.6, 0.9}) {
            EXPECT_NEAR(inOut.ease(t) + inOut.ease(1 - t), 1, 1e-9) << inOut.name << " at " << t;
            EXPECT_NEAR(in.ease(t), 1 - out.ease(1 - t), 1e-9) << in.name << " at " << t;
        }
    }
}
