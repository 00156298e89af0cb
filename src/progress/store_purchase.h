#pragma once
// What every store of the game does when a buy button is pressed: pay from the stored balance
// (never a copy taken when the screen opened, so that coins granted meanwhile count and none
// are spent twice), add the bought items to their stored count, and refuse the second press of
// a double tap.

#include <cstdint>

#include "platform/engine/game_clock.h"
#include "platform/engine/prefs_store.h"
#include "progress/stored_counts.h"

namespace holdout {

// Hit points an armour plate adds at the start of the next mission, as a share of the
// player's starting hit points. The HUD shows them as armour above full health.
inline constexpr float kArmourPlateShare = 0.5f;

enum class Purchase {
    bought,
    short_of_coins,  // nothing taken: the player needs the coin offer
    nothing_to_add,  // nothing taken: the count is full, or armour already waits
};

// Takes `price` coins from the stored balance. False, with nothing taken, when the balance
// is short (or the price is no price); the balance never goes below 0.
bool spend_coins(PrefsStore& prefs, int price);
// Pays `price` and adds `pack_size` items to `items`.
Purchase buy_items(PrefsStore& prefs, const StoredCount& items, int pack_size, int price);
// A bought armour plate waits for the next mission ("armour_equipped" 1): a second one would
// add nothing.
bool armour_waiting(const PrefsStore& prefs);
// Pays `price` and fits armour type `armour_no` for the next mission.
Purchase buy_armour(PrefsStore& prefs, int armour_no, int price);
// The plate is used up: the mission it was fitted for has begun.
void use_up_armour(PrefsStore& prefs);

// One purchase per tap: a second press of the same button within a double tap's interval (or
// in the same frame) is ignored. Real time, so that it also holds while the game is paused.
class PurchaseGuard {
  public:
    static constexpr double kDoubleTapSeconds = 0.3;

    // True, and remembered, when a press of `button` may buy now.
    bool allow(const GameClock& clock, const void* button);

  private:
    const void* last_button_ = nullptr;
    int64_t last_frame_ = -1;
    double last_time_ = 0.0;
};

}  // namespace holdout
