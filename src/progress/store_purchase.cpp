/*
 * Carries out purchases directly on the store. buy_items and buy_armour first check that there is
 * something to add, then take the coins, then record the goods, so a refusal leaves balance and
 * goods as they were. PurchaseGuard is separate from them: the caller has to ask allow() before
 * buying.
 */
#include "progress/store_purchase.h"

#include "progress/prefs_keys.h"

namespace holdout {

bool spend_coins(PrefsStore& prefs, int price) {
    // Subtracting a negative price would add coins: 100 less -20 is 120. A price of 0 goes
    // through.
    if (price < 0) return false;
    const int coins = read_count(prefs, counts::kCoins);
    if (coins < price) return false;
    prefs.set_int(keys::kTotalCoins, coins - price);
    return true;
}

Purchase buy_items(PrefsStore& prefs, const StoredCount& items, int pack_size, int price) {
    if (pack_size <= 0 || read_count(prefs, items) >= items.max) return Purchase::nothing_to_add;
    if (!spend_coins(prefs, price)) return Purchase::short_of_coins;
    add_to_count(prefs, items, pack_size);
    return Purchase::bought;
}

bool armour_waiting(const PrefsStore& prefs) {
    return prefs.get_int(keys::kArmourEquipped, 0) == 1;
}

Purchase buy_armour(PrefsStore& prefs, int armour_no, int price) {
    if (armour_waiting(prefs)) return Purchase::nothing_to_add;
    if (!spend_coins(prefs, price)) return Purchase::short_of_coins;
    prefs.set_int(keys::kArmourSelected, armour_no);
    prefs.set_int(keys::kArmourEquipped, 1);
    return Purchase::bought;
}

void use_up_armour(PrefsStore& prefs) {
    prefs.set_int(keys::kArmourEquipped, 0);
}

bool PurchaseGuard::allow(const GameClock& clock, const void* button) {
    const bool same_tap = button == last_button_ && (clock.frame_count() == last_frame_ ||
                                                     clock.unscaled_time() - last_time_ < kDoubleTapSeconds);
    // A refused press leaves the remembered time alone. With presses of one button at 0.0, 0.2 and
    // 0.4 seconds, the second is refused and the third allowed.
    if (same_tap) return false;
    last_button_ = button;
    last_frame_ = clock.frame_count();
    last_time_ = clock.unscaled_time();
    return true;
}

}  // namespace holdout
