#pragma once
// A curve of keys joined by cubic Hermite segments, as panel animations read their easing from.

#include <vector>

namespace holdout {

struct CurveKey {
    float time = 0.f;
    float value = 0.f;
    float in_tangent = 0.f;   // slope arriving at the key
    float out_tangent = 0.f;  // slope leaving the key
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // Keys in rising time; a key that does not follow its predecessor is dropped.
    explicit AnimationCurve(std::vector<CurveKey> keys);

    // A straight line between two points.
    static AnimationCurve linear(float time_start, float value_start, float time_end, float value_end);
    // Flat at both ends: slow start, fast middle, slow stop.
    static AnimationCurve ease_in_out(float time_start, float value_start, float time_end, float value_end);
    // From 0 to 1 over 0 … 1, rising past 1 before settling on it.
    static AnimationCurve overshoot(float peak = 1.1f, float peak_time = 0.7f);

    // The value at `time`; before the first key or after the last, that key's value. An empty
    // curve is 0 everywhere.
    float evaluate(float time) const;
    const std::vector<CurveKey>& keys() const { return keys_; }

  private:
    std::vector<CurveKey> keys_;
};

}  // namespace holdout
