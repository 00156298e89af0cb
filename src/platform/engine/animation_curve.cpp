/*
 * Builds easing curves as sorted keys and evaluates them by finding the two keys around a time and
 * blending their values and slopes. The named shapes differ only in the keys they pass to the
 * constructor, whose ordering rule evaluate depends on.
 */
#include "platform/engine/animation_curve.h"

#include <algorithm>

namespace holdout {

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys) {
    // Of keys with equal times the first stays. Strictly rising times keep the span that evaluate
    // divides by above zero.
    for (const CurveKey& k : keys)
        if (keys_.empty() || k.time > keys_.back().time) keys_.push_back(k);
}

AnimationCurve AnimationCurve::linear(float time_start, float value_start, float time_end, float value_end) {
    const float span = time_end - time_start;
    const float slope = span > 0.f ? (value_end - value_start) / span : 0.f;
    return AnimationCurve({{time_start, value_start, slope, slope}, {time_end, value_end, slope, slope}});
}

AnimationCurve AnimationCurve::ease_in_out(float time_start, float value_start, float time_end,
                                           float value_end) {
    return AnimationCurve({{time_start, value_start, 0.f, 0.f}, {time_end, value_end, 0.f, 0.f}});
}

// The starting slope is twice the average one, 2 * 1.1 / 0.7 = 3.14 by default, which makes the
// rise a parabola that tops out exactly at the peak. Keep peak_time between 0 and 1, both
// excluded, or the constructor drops a key.
AnimationCurve AnimationCurve::overshoot(float peak, float peak_time) {
    // Leaves 0 steeply enough to reach the peak, stands still on it, then sinks back to 1.
    const float rise = peak_time > 0.f ? 2.f * peak / peak_time : 0.f;
    return AnimationCurve({{0.f, 0.f, rise, rise}, {peak_time, peak, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
}

float AnimationCurve::evaluate(float time) const {
    if (keys_.empty()) return 0.f;
    if (!(time > keys_.front().time)) return keys_.front().value;  // NaN reads as the start
    if (time >= keys_.back().time) return keys_.back().value;
    // The tests above leave a time strictly inside the curve, so there is a key on both sides. A
    // time equal to a key's starts the segment leaving it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& a = *(next - 1);
    const CurveKey& b = *next;
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.f * s3 - 3.f * s2 + 1.f;
    const float h10 = s3 - 2.f * s2 + s;
    const float h01 = -2.f * s3 + 3.f * s2;
    const float h11 = s3 - s2;
    // Slopes are per unit of time while s runs from 0 to 1, hence the factor span. For ease_in_out
    // from 0 to 1, s = 0.25 leaves only h01 = 0.156.
    return h00 * a.value + h10 * span * a.out_tangent + h01 * b.value + h11 * span * b.in_tangent;
}

}  // namespace holdout
