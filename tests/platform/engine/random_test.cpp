// The world's random numbers: range bounds and repeatability.

#include <gtest/gtest.h>

#include <set>

#include "platform/engine/random.h"

namespace holdout {
namespace {

// Checks the world's random number source through fixed seeds, so each run draws the same numbers.
// The parameterized tests draw many values per range and judge both the bounds and the coverage;
// the plain tests pin what an empty range returns and that a seed alone decides the sequence.
constexpr int kDraws = 20000;

struct IntRange {
    int min, max;
};

class RandomIntRangeTest : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntRangeTest, ExcludesTheUpperBoundAndReachesEveryOtherValue) {
    const auto [min, max] = GetParam();
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) {
        int v = random.range(min, max);
        ASSERT_GE(v, min);
        ASSERT_LT(v, max);
        seen.insert(v);
    }
    // No draw left the range, so a count of max - min distinct values means each one turned up: -5
    // to 5 must give 10, without 5 itself.
    EXPECT_EQ(static_cast<int>(seen.size()), max - min);
    EXPECT_EQ(*seen.begin(), min);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRangeTest,
                         ::testing::Values(IntRange{0, 2}, IntRange{0, 10}, IntRange{-5, 5}, IntRange{1, 4},
                                           IntRange{100, 101}));

TEST(RandomTest, EmptyIntegerRangeGivesItsMinimum) {
    Random random(3);
    EXPECT_EQ(random.range(4, 4), 4);
    // A reversed range counts as empty too and gives its first argument.
    EXPECT_EQ(random.range(4, 2), 4);
}

struct FloatRange {
    float min, max;
};

class RandomFloatRangeTest : public ::testing::TestWithParam<FloatRange> {};

TEST_P(RandomFloatRangeTest, StaysWithinBothBounds) {
    const auto [min, max] = GetParam();
    Random random(11);
    // Starting at the opposite ends lets the first draw replace both.
    float lowest = max, highest = min;
    for (int i = 0; i < kDraws; ++i) {
        float v = random.range(min, max);
        ASSERT_GE(v, min);
        ASSERT_LE(v, max);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // Spread over the whole range, not stuck at one end.
    float span = max - min;
    // For -50 to 50 the lowest draw must fall below -49 and the highest above 49.
    EXPECT_LT(lowest, min + span * 0.01f);
    EXPECT_GT(highest, max - span * 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomFloatRangeTest,
                         ::testing::Values(FloatRange{0.f, 1.f}, FloatRange{-0.1f, 0.3f},
                                           FloatRange{-50.f, 50.f}, FloatRange{2.5f, 2.75f}));

TEST(RandomTest, EmptyFloatRangeGivesItsMinimum) {
    Random random(3);
    EXPECT_EQ(random.range(1.5f, 1.5f), 1.5f);
}

TEST(RandomTest, SameSeedGivesTheSameSequenceAndAnotherSeedAnother) {
    auto draw = [](uint64_t seed) {
        Random random(seed);
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) {
            // Integer and float draws alternate, so both overloads must advance the state
            // repeatably.
            values.push_back(static_cast<float>(random.range(0, 1000)));
            values.push_back(random.range(-1.f, 1.f));
        }
        return values;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));

    Random reseeded(1);
    // Reseeding must leave nothing of seed 1 behind.
    reseeded.reseed(42);
    Random fresh(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(reseeded.range(0, 1 << 20), fresh.range(0, 1 << 20));
}

}  // namespace
}  // namespace holdout
