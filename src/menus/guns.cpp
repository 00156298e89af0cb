/*
 * Shows a weapon card as locked or owned. awake makes sure the stored flag exists, and each enable
 * reads it again to pick the face, so a purchase shows the next time the card appears.
 */
#include "menus/guns.h"

#include "platform/engine/world.h"
#include "progress/prefs_defaults.h"
#include "progress/prefs_keys.h"

namespace holdout {

void guns::awake() {
    weapon_string = std::to_string(this_weapon_no);
    set_player_prefs();
}

void guns::on_enable() {
    activate_lock_unlock();
}

void guns::set_player_prefs() {
    PrefsStore& prefs = world().prefs();
    ensure_int(prefs, keys::weapons_unlocked(this_weapon_no), 0);
    // Weapon 1 is forced to owned even if a 0 was stored before.
    if (this_weapon_no == 1) prefs.set_int(keys::weapons_unlocked(this_weapon_no), 1);
}

void guns::activate_lock_unlock() {
    const bool shown_owned = owned();
    set_active(locked_obj, !shown_owned);
    set_active(unlocked_obj, shown_owned);
}

bool guns::owned() const {
    return owned_from_start || world().prefs().get_int(keys::weapons_unlocked(this_weapon_no)) != 0;
}

}  // namespace holdout
