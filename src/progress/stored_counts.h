#pragma once
// Coins, unlocked missions and item counts as the game keeps them in the store. Increments
// stop at the top of the range instead of wrapping, and a stored value outside the range (a
// store edited by hand, or written by an older build that wrapped) is brought back into it
// when read.

#include <climits>
#include <string_view>

#include "platform/engine/prefs_store.h"
#include "progress/prefs_keys.h"

namespace holdout {

// A stored count: its key, what a missing key reads as, and the range a sane store holds.
struct StoredCount {
    std::string_view key;
    int missing = 0;
    int min = 0;
    int max = INT_MAX;
};

namespace counts {
// Far more missions and items than anyone plays or buys; the mission number stays small
// enough for every sum made with it.
inline constexpr int kMostMissions = 1'000'000;
inline constexpr int kMostItems = 1'000'000;

inline constexpr StoredCount kCoins{keys::kTotalCoins, 0, 0, INT_MAX};
// Nothing stored yet reads as 0: the first mission's win still earns the new-mission bonus.
inline constexpr StoredCount kLevelsUnlocked{keys::kLevelsUnlocked, 0, 1, kMostMissions};
inline constexpr StoredCount kMissionsWon{keys::kRunningLevel, 1, 0, INT_MAX};
inline constexpr StoredCount kAirStrikes{keys::kAirStrikeCount, 0, 0, kMostItems};
inline constexpr StoredCount kMedicPacks{keys::kMedicPackCount, 0, 0, kMostItems};
inline constexpr StoredCount kShields{keys::kShieldCount, 0, 0, kMostItems};
}  // namespace counts

// a + b, held to the range of int.
int saturating_add(int a, int b);
// `value`, held to the range of int.
int saturate_to_int(long long value);

// The stored value held to the count's range; a missing key reads as `count.missing`.
int read_count(const PrefsStore& prefs, const StoredCount& count);
// Stores the count plus `amount`, held to its range, and returns what was stored.
int add_to_count(PrefsStore& prefs, const StoredCount& count, int amount);

}  // namespace holdout
