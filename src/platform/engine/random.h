#pragma once
// The world's one seeded generator.

#include <algorithm>
#include <cstdint>
#include <random>

namespace holdout {

class Random {
  public:
    explicit Random(uint64_t seed = 5489u) : engine_(seed) {}
    void reseed(uint64_t seed) { engine_.seed(seed); }

    // An integer in [min, max): the upper bound is excluded. An empty range returns min.
    int range(int min, int max) {
        if (max <= min) return min;
        return std::uniform_int_distribution<int>(min, max - 1)(engine_);
    }
    // A float in [min, max]: both bounds included.
    float range(float min, float max) {
        if (max <= min) return min;
        float t = std::uniform_int_distribution<uint32_t>(0, kSteps)(engine_) / static_cast<float>(kSteps);
        // Rounding can carry min + (max - min) a little past max, e.g. for -0.1 … 0.3.
        return std::clamp(min + (max - min) * t, min, max);
    }
    float value() { return range(0.f, 1.f); }

  private:
    static constexpr uint32_t kSteps = 1u << 24;
    std::mt19937_64 engine_;
};

}  // namespace holdout
