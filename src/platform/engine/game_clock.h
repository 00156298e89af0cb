#pragma once
// Scaled and unscaled time of the frame loop.

#include <cstdint>

namespace holdout {

// Seconds of slack when a wait or a delayed call checks whether its time has come: thirty
// fixed steps of 1/60 s add up to 0.49999999999999994, and a delay of 0.1f is a little more
// than 0.1. Without it such waits end one frame late.
inline constexpr double kTimeTolerance = 1e-5;

// True once `now` has reached `due`, within the tolerance.
inline bool time_reached(double now, double due) {
    return now + kTimeTolerance >= due;
}

class GameClock {
  public:
    // Advances one frame by `real_seconds` of wall time.
    void advance(double real_seconds) {
        unscaled_delta_time_ = static_cast<float>(real_seconds);
        delta_time_ = static_cast<float>(real_seconds * time_scale_);
        unscaled_time_ += real_seconds;
        time_ += real_seconds * time_scale_;
        ++frame_count_;
    }

    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale) { time_scale_ = scale < 0.f ? 0.f : scale; }
    float delta_time() const { return delta_time_; }                    // scaled seconds
    float unscaled_delta_time() const { return unscaled_delta_time_; }  // real seconds
    double time() const { return time_; }                               // scaled seconds since start
    double unscaled_time() const { return unscaled_time_; }             // real seconds since start
    int64_t frame_count() const { return frame_count_; }

  private:
    float time_scale_ = 1.f;
    float delta_time_ = 0.f;
    float unscaled_delta_time_ = 0.f;
    double time_ = 0.0;
    double unscaled_time_ = 0.0;
    int64_t frame_count_ = 0;
};

}  // namespace holdout
