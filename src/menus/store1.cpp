/*
 * Loads the selected armour before the shared store starts, and supplies this store's own starting
 * values: no coins, one air strike, one med kit and no armour selected.
 */
#include "menus/store1.h"

#include "platform/engine/world.h"
#include "progress/prefs_defaults.h"
#include "progress/prefs_keys.h"

namespace holdout {

void store1::start() {
    armour_type_euiped = world().prefs().get_int(keys::kArmourSelected, -1);
    immediate_store::start();
}

void store1::set_player_prefs() {
    PrefsStore& prefs = world().prefs();
    ensure_int(prefs, keys::kTotalCoins, 0);
    ensure_int(prefs, keys::kAirStrikeCount, 1);
    ensure_int(prefs, keys::kMedicPackCount, 1);
    ensure_int(prefs, keys::kArmourSelected, -1);
    ensure_int(prefs, keys::kArmourEquipped, 0);
}

}  // namespace holdout
