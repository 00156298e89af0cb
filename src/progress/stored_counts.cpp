/*
 * Reads and changes counts within the range each StoredCount gives. add_to_count starts from
 * read_count, so a stored value outside the range is corrected before the amount is added.
 */
#include "progress/stored_counts.h"

#include <algorithm>

namespace holdout {

int saturate_to_int(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int saturating_add(int a, int b) {
    // Widening one operand first makes the sum a long long, which two ints cannot overflow.
    return saturate_to_int(static_cast<long long>(a) + b);
}

int read_count(const PrefsStore& prefs, const StoredCount& count) {
    // Returned without clamping: kLevelsUnlocked reads as 0 when missing although its minimum is
    // 1, and adding 1 then stores 1.
    if (!prefs.has_key(count.key)) return count.missing;
    return std::clamp(prefs.get_int(count.key, count.missing), count.min, count.max);
}

int add_to_count(PrefsStore& prefs, const StoredCount& count, int amount) {
    const int value = std::clamp(saturating_add(read_count(prefs, count), amount), count.min, count.max);
    prefs.set_int(count.key, value);
    return value;
}

}  // namespace holdout
