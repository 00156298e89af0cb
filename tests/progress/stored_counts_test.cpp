/*
 * Pins down what happens to a player's stored counts at the edges of their ranges: nothing stored
 * yet, values outside the range, and sums that would overflow int. Each row of the two store tests
 * runs against its own in-memory store, so one row's leftovers cannot reach another. Reads must
 * leave the store alone, while adds write back the sum they return.
 */
#include "progress/stored_counts.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace holdout {
namespace {

TEST(StoredCounts, SaturatingAddStopsAtTheLimitsOfInt) {
    struct Case {
        int a, b, sum;
    };
    // Opposite signs cannot overflow, so INT_MAX + INT_MIN must come out as the exact -1 rather
    // than either limit.
    const Case cases[] = {
        {1, 2, 3},
        {INT_MAX, 1, INT_MAX},
        {INT_MAX - 1, 1, INT_MAX},
        {INT_MIN, -1, INT_MIN},
        {INT_MAX, INT_MIN, -1},
        {INT_MAX, INT_MAX, INT_MAX},
        {-5, 3, -2},
    };
    for (const Case& c : cases) EXPECT_EQ(saturating_add(c.a, c.b), c.sum) << c.a << " + " << c.b;
}

TEST(StoredCounts, StoredValuesAreReadWithinTheirRange) {
    struct Case {
        const char* name;
        StoredCount count;
        std::optional<int> stored;
        int read;
    };
    // A missing value and a stored one out of range differ: nothing under kLevelsUnlocked reads as
    // 0, but a stored 0 is raised to 1. With nothing under kMissionsWon the answer is 1.
    const Case cases[] = {
        {"missing coins", counts::kCoins, std::nullopt, 0},
        {"wrapped coins", counts::kCoins, INT_MIN, 0},
        {"coins at the limit", counts::kCoins, INT_MAX, INT_MAX},
        {"nothing unlocked yet", counts::kLevelsUnlocked, std::nullopt, 0},
        {"unlocked zero", counts::kLevelsUnlocked, 0, 1},
        {"unlocked beyond every mission", counts::kLevelsUnlocked, INT_MAX, counts::kMostMissions},
        {"unlocked in range", counts::kLevelsUnlocked, 12, 12},
        {"negative air strikes", counts::kAirStrikes, -3, 0},
        {"too many med kits", counts::kMedicPacks, INT_MAX, counts::kMostItems},
        {"no wins stored", counts::kMissionsWon, std::nullopt, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto prefs = PrefsStore::open_in_memory();
        if (c.stored) prefs->set_int(c.count.key, *c.stored);
        EXPECT_EQ(read_count(*prefs, c.count), c.read);
        EXPECT_EQ(prefs->has_key(c.count.key), c.stored.has_value()) << "reading writes nothing";
    }
}

TEST(StoredCounts, AddingStoresTheSumHeldInRange) {
    struct Case {
        const char* name;
        StoredCount count;
        std::optional<int> stored;
        int amount, stored_after;
    };
    // The old value is brought into range before the amount goes on: INT_MIN counts as 0, so
    // adding 50 stores 50. Clamping only the sum would store 0.
    const Case cases[] = {
        {"first coins", counts::kCoins, std::nullopt, 50, 50},
        {"coins near the limit", counts::kCoins, INT_MAX - 10, 100, INT_MAX},
        {"coins wrapped by an older build", counts::kCoins, INT_MIN, 50, 50},
        {"first unlock", counts::kLevelsUnlocked, std::nullopt, 1, 1},
        {"unlock at the top", counts::kLevelsUnlocked, counts::kMostMissions, 1, counts::kMostMissions},
        {"air strikes beyond the top", counts::kAirStrikes, INT_MAX, 3, counts::kMostItems},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto prefs = PrefsStore::open_in_memory();
        if (c.stored) prefs->set_int(c.count.key, *c.stored);
        EXPECT_EQ(add_to_count(*prefs, c.count, c.amount), c.stored_after);
        EXPECT_EQ(prefs->get_int(c.count.key), c.stored_after);
    }
}

}  // namespace
}  // namespace holdout
