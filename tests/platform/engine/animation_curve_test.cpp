// Curves against values worked out by hand from the Hermite basis: the presets, tangents that
// bend a segment, the ends held flat, and keys out of order.

#include "platform/engine/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace holdout {
namespace {

// Evaluates ready-made curves at chosen times and compares the results with a table of expected
// values. Two further tests cover what single rows can't show: that the overshoot preset climbs
// without a dip until its peak, and that a time which is not a number still gives a defined value.
// Each row carries its own curve, so the loop only evaluates it, and `what` goes into the failure
// message to tell the rows apart.
struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float value;
};

TEST(AnimationCurve, PresetsAndTangentsGiveTheHandWorkedValues) {
    const CurveCase cases[] = {
        {"linear, a quarter in", AnimationCurve::linear(0, 0, 1, 1), 0.25f, 0.25f},
        {"linear, scaled and shifted", AnimationCurve::linear(1, -200, 3, 0), 2.5f, -50.f},
        {"ease in/out, a quarter in: 3s^2 - 2s^3", AnimationCurve::ease_in_out(0, 0, 1, 1), 0.25f, 0.15625f},
        {"ease in/out, half way", AnimationCurve::ease_in_out(0, 0, 1, 1), 0.5f, 0.5f},
        {"ease in/out, three quarters", AnimationCurve::ease_in_out(0, 0, 1, 1), 0.75f, 0.84375f},
        {"overshoot, half way to the peak: 1.1 (2s - s^2)", AnimationCurve::overshoot(), 0.35f, 0.825f},
        {"overshoot, on the peak", AnimationCurve::overshoot(), 0.7f, 1.1f},
        {"overshoot, sinking back", AnimationCurve::overshoot(), 0.85f, 1.05f},
        {"overshoot, at rest", AnimationCurve::overshoot(), 1.f, 1.f},
        // s = 0.5 over a span of 2: h10 = 1/8, h01 = 1/2, h11 = -1/8.
        {"steep out tangent bends the segment up", AnimationCurve({{0, 0, 0, 3}, {2, 2, 1, 0}}), 1.f,
         0.125f * 2 * 3 + 0.5f * 2 - 0.125f * 2 * 1},
        {"before the first key", AnimationCurve::linear(0.5f, 2, 1, 4), 0.f, 2.f},
        {"after the last key", AnimationCurve::ease_in_out(0, 0, 1, 1), 7.f, 1.f},
        {"a key going back in time is dropped", AnimationCurve({{0, 0, 1, 1}, {2, 2, 1, 1}, {1, 9, 0, 0}}),
         1.f, 1.f},
        {"an empty curve", AnimationCurve(), 0.5f, 0.f},
        {"one key holds its value", AnimationCurve({{0.3f, 0.6f, 5, 5}}), 0.9f, 0.6f},
    };
    // The tolerance absorbs float rounding. The steep tangent row, for example, expects 0.75 + 1 -
    // 0.25 = 1.5, where a straight line would give 1.
    for (const CurveCase& c : cases) EXPECT_NEAR(c.curve.evaluate(c.time), c.value, 1e-5f) << c.what;
}

TEST(AnimationCurve, OvershootRisesWithoutDippingAndPassesOne) {
    const AnimationCurve curve = AnimationCurve::overshoot();
    float previous = curve.evaluate(0.f);
    float highest = previous;
    // Stops at 0.70, where the curve peaks at 1.1. Beyond that it sinks back to 1, so a longer
    // loop would fail the check against the previous value.
    for (int i = 1; i <= 70; ++i) {
        const float v = curve.evaluate(static_cast<float>(i) / 100.f);
        EXPECT_GE(v, previous) << i;
        previous = v;
        highest = std::max(highest, v);
    }
    EXPECT_GT(highest, 1.f);
}

// NaN compares false with every number, so plain range checks against the keys don't catch it. The
// curve runs from 3 to 5, so the result tells the start from the end.
TEST(AnimationCurve, NotANumberReadsAsTheStart) {
    EXPECT_EQ(AnimationCurve::linear(0, 3, 1, 5).evaluate(std::numeric_limits<float>::quiet_NaN()), 3.f);
}

}  // namespace
}  // namespace holdout
