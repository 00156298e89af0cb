/*
 * Tables of purchases run against an in-memory store: each case writes the balance and what is
 * already owned, buys once, then compares the result, the coins and the items. The last test
 * drives the double-tap guard with a hand-moved clock.
 */
#include "progress/store_purchase.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "progress/prefs_keys.h"

namespace holdout {
namespace {

TEST(StorePurchase, APackIsPaidFromTheStoredBalanceAndNeverDrivesItBelowZero) {
    struct Case {
        const char* name;
        std::optional<int> coins;  // stored; nullopt missing
        int price, pack;
        Purchase result;
        int coins_after, items_after;
        int items_before = 2;
    };
    // A missing or negative balance counts as 0, so -40 still affords a price of 0. A negative
    // price is refused and leaves the 100 coins alone. In the limit case 2 + INT_MAX would
    // overflow an int, so the count ends at kMostItems while the one coin is still taken.
    const Case cases[] = {
        {"exactly the price", 250, 250, 3, Purchase::bought, 0, 5},
        {"one coin short", 249, 250, 3, Purchase::short_of_coins, 249, 2},
        {"no coins stored", std::nullopt, 100, 1, Purchase::short_of_coins, 0, 2},
        {"a wrapped, negative balance", -40, 0, 1, Purchase::bought, 0, 3},
        {"a free pack", 10, 0, 1, Purchase::bought, 10, 3},
        {"a price that is no price", 100, -5, 1, Purchase::short_of_coins, 100, 2},
        {"an empty pack is not sold", 100, 50, 0, Purchase::nothing_to_add, 100, 2},
        {"the count stops at its limit", INT_MAX, 1, INT_MAX, Purchase::bought, INT_MAX - 1,
         counts::kMostItems},
        {"a full count takes no coins", 1000, 100, 1, Purchase::nothing_to_add, 1000, counts::kMostItems,
         counts::kMostItems},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto prefs = PrefsStore::open_in_memory();
        // Left unset for nullopt, which tests a missing key rather than a stored 0.
        if (c.coins) prefs->set_int(keys::kTotalCoins, *c.coins);
        prefs->set_int(keys::kMedicPackCount, c.items_before);
        EXPECT_EQ(buy_items(*prefs, counts::kMedicPacks, c.pack, c.price), c.result);
        EXPECT_EQ(read_count(*prefs, counts::kCoins), c.coins_after);
        EXPECT_EQ(prefs->get_int(keys::kMedicPackCount), c.items_after);
    }
}

TEST(StorePurchase, ArmourIsSoldOnlyWhileNoPlateWaitsForTheNextMission) {
    struct Case {
        const char* name;
        int coins;
        std::optional<int> equipped;
        Purchase result;
        int coins_after;
    };
    const Case cases[] = {
        {"never bought", 300, std::nullopt, Purchase::bought, 0},
        {"used up last mission", 300, 0, Purchase::bought, 0},
        {"still waiting", 900, 1, Purchase::nothing_to_add, 900},
        {"short of coins", 299, 0, Purchase::short_of_coins, 299},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto prefs = PrefsStore::open_in_memory();
        prefs->set_int(keys::kTotalCoins, c.coins);
        if (c.equipped) prefs->set_int(keys::kArmourEquipped, *c.equipped);
        EXPECT_EQ(buy_armour(*prefs, 0, 300), c.result);
        const bool bought = c.result == Purchase::bought;
        EXPECT_EQ(prefs->get_int(keys::kTotalCoins), c.coins_after);
        // A plate waits either because this purchase added it or because one was there already;
        // the refused 299-coin case has neither.
        EXPECT_EQ(armour_waiting(*prefs), bought || c.equipped == 1);
        // The fallback of -1 tells a key that was never written from the stored selection 0, so a
        // refused purchase is seen to leave it alone.
        EXPECT_EQ(prefs->get_int(keys::kArmourSelected, -1), bought ? 0 : -1);
    }
}

TEST(StorePurchase, TheGuardRefusesTheSecondPressOfADoubleTapOnly) {
    GameClock clock;
    PurchaseGuard guard;
    // Only the addresses matter: they stand for two different buttons.
    int a = 0, b = 0;
    clock.set_time_scale(0.f);  // a paused level: the guard goes by real time
    clock.advance(1.0);
    EXPECT_TRUE(guard.allow(clock, &a));
    EXPECT_FALSE(guard.allow(clock, &a)) << "the same frame";
    clock.advance(0.1);
    EXPECT_FALSE(guard.allow(clock, &a)) << "a double tap";
    EXPECT_TRUE(guard.allow(clock, &b)) << "another button";
    // Button b was accepted at 1.1 seconds, so this moves 0.05 past the limit counted from that
    // tap.
    clock.advance(PurchaseGuard::kDoubleTapSeconds + 0.05);
    EXPECT_TRUE(guard.allow(clock, &b)) << "a later tap";
}

}  // namespace
}  // namespace holdout
