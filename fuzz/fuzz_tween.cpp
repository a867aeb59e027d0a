// Frame tweens and timelines with random durations, delays, starts, repeats, curves and
// values (NaN, infinities and huge numbers among them), advanced, paused, played and killed
// in random order. A tween refused when made never writes; a tween between finite values
// of moderate size with a curve that stays in [0, 1] writes only values between them.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "platform/tween/Easing.h"
#include "platform/tween/FrameTimeline.h"
#include "platform/tween/FrameTweens.h"

namespace {

using vh::Easing;

struct Curve {
    vh::Ease ease;
    // False for backIn and elasticOut, which overshoot their end values; a slot driven by them is
    // left out of the range check.
    bool staysInside;  // maps [0, 1] into [0, 1]
};

const Curve CURVES[] = {{Easing::linear, true},     {Easing::quadInOut, true}, {Easing::cubicOut, true},
                        {Easing::sineIn, true},     {Easing::expoInOut, true}, {Easing::circOut, true},
                        {Easing::bounceOut, true},  {Easing::backIn, false},   {Easing::elasticOut, false}};

// One tweened value and what it may become.
struct Slot {
    double value = 0;
    double low = 0, high = 0;
    // Stays false until a tween is made for the slot, so an unused slot is never checked.
    bool bounded = false;
    vh::Ref<vh::FrameTween> tween;  // the one tween that writes it
};

// Gives durations, delays and timeline starts alike. Cases 5 to 7 share the default, so three of
// the eight choices give an ordinary count from -5 to 80.
double anyFrames(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 7)) {
        case 0: return std::nan("");
        case 1: return INFINITY;
        case 2: return -INFINITY;
        case 3: return in.ConsumeFloatingPoint<double>();
        case 4: return in.ConsumeFloatingPointInRange<double>(-1e-300, 1e-300);
        default: return in.ConsumeFloatingPointInRange<double>(-5.0, 80.0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // Never resized after this: the tweens' getters and setters keep raw pointers to the values
    // inside.
    std::vector<Slot> slots(8);
    std::vector<vh::Ref<vh::FrameTween>> tweens;
    vh::Ref<vh::FrameTimeline> timeline;
    const char* modes[] = {"tween", "playing"};

    for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
        switch (in.ConsumeIntegralInRange(0, 6)) {
            case 0:
            case 1: {
                Slot& slot = slots[in.ConsumeIntegralInRange<std::size_t>(0, slots.size() - 1)];
                const Curve& curve = CURVES[in.ConsumeIntegralInRange<std::size_t>(0, std::size(CURVES) - 1)];
                // The start may be any double, even NaN or infinity, while the end always lies
                // within -1000 to 1000.
                const double from = in.ConsumeBool() ? in.ConsumeFloatingPoint<double>()
                                                     : in.ConsumeFloatingPointInRange<double>(-1000, 1000);
                const double to = in.ConsumeFloatingPointInRange<double>(-1000, 1000);
                const double frames = anyFrames(in);
                vh::FrameTweenOptions options;
                options.mode(modes[in.ConsumeIntegralInRange(0, 1)])
                    .ease(curve.ease)
                    .delay(anyFrames(in))
                    .repeat(in.ConsumeIntegralInRange(-2, 5))
                    .reflect(in.ConsumeBool())
                    .paused(in.ConsumeBool());
                // The old tween must stop before the slot gets new bounds, or it could go on
                // writing values that belong to the old range.
                if (slot.tween) slot.tween->kill();
                // Set before the tween exists, so a refused, paused or still delayed tween leaves
                // the slot at its start, which is inside the bounds. A NaN start fails the fabs
                // comparison below and leaves the slot unbounded.
                slot.value = from;
                // Between far-apart magnitudes the arithmetic itself rounds away the smaller one.
                slot.bounded = curve.staysInside && std::fabs(from) <= 1e6;
                // The tween may run downwards: from 300 to -200 gives low -200 and high 300.
                slot.low = std::fmin(from, to);
                slot.high = std::fmax(from, to);
                double* target = &slot.value;
                slot.tween = vh::FrameTweens::to([target] { return *target; }, [target](double v) { *target = v; }, frames,
                                                 to, std::move(options), nullptr, from);
                // Replaced and killed tweens stay in this list, so later steps also pause, play or
                // add to the timeline tweens that have already ended.
                tweens.push_back(slot.tween);
                break;
            }
            case 2:
                // One timeline serves the whole input, and the same tween can be added to it more
                // than once.
                if (!timeline) timeline = vh::FrameTweens::timeline();
                if (!tweens.empty())
                    timeline->addTween(anyFrames(in), tweens[in.ConsumeIntegralInRange<std::size_t>(0, tweens.size() - 1)]);
                break;
            case 3:
                if (!tweens.empty()) {
                    auto& t = tweens[in.ConsumeIntegralInRange<std::size_t>(0, tweens.size() - 1)];
                    switch (in.ConsumeIntegralInRange(0, 2)) {
                        case 0: t->pause(); break;
                        case 1: t->play(); break;
                        default: t->kill(); break;
                    }
                }
                break;
            // Cases 4 to 6, so three of the seven choices advance time. "playing" moves only on
            // some of the frames, which lets the two modes drift apart.
            default: {
                const int frames = in.ConsumeIntegralInRange(1, 40);
                for (int f = 0; f < frames; ++f) {
                    vh::FrameTweens::advanceMode("tween");
                    if (in.ConsumeBool()) vh::FrameTweens::advanceMode("playing");
                }
                break;
            }
        }
        // Checked after every step, not only after advances, since making, playing or killing a
        // tween must not push a value out either. The test is a negated "inside", so a NaN value
        // fails it too. The slack grows with the bound: about 1e-6 at 1000.
        for (const Slot& slot : slots)
            if (slot.bounded && !(slot.value >= slot.low - 1e-9 * (1 + std::fabs(slot.low)) &&
                                  slot.value <= slot.high + 1e-9 * (1 + std::fabs(slot.high)))) {
                std::fprintf(stderr, "tweened value %.17g outside [%.17g, %.17g]\n", slot.value, slot.low, slot.high);
                std::abort();
            }
    }
    // The setters point into this call's slots, so no tween may be left to run during the next
    // input.
    vh::FrameTweens::clear();
    return 0;
}
