/*
 * Keeps the selected weapon number in the progress store rather than in a member; the getter
 * stores 1 first when the key is missing, so even a read can write.
 */
#include "progress/game_data.h"

#include "progress/prefs_defaults.h"
#include "progress/prefs_keys.h"

namespace holdout {

int game_data::get_ist_weapon_no() {
    PrefsStore& prefs = world().prefs();
    ensure_int(prefs, keys::kWeaponSelected, 1);
    return prefs.get_int(keys::kWeaponSelected);
}

void game_data::set_ist_weapon_no(int weapon_number) {
    world().prefs().set_int(keys::kWeaponSelected, weapon_number);
}

}  // namespace holdout
