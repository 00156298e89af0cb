/*
 * Holds weapon numbers and upgrade levels to their ranges as they are read, with a warning when
 * one had to change. selected_weapon returns the usable number, while copy_stored_upgrades
 * overwrites the three in-memory levels of the loadout. The corrected value is not written back,
 * so the warning comes again at the next read.
 */
#include "progress/loadout_levels.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "progress/game_data.h"
#include "progress/prefs_keys.h"

namespace holdout {

int valid_weapon_number(int stored, int total_weapons) {
    // std::clamp needs an upper bound no lower than the lower one, so a total of 0 counts as 1.
    // With 5 weapons, a stored 9 gives 5 and a stored 0 gives 1.
    int valid = std::clamp(stored, 1, std::max(1, total_weapons));
    if (valid != stored)
        spdlog::warn("{} = {} is not a weapon number (1 to {}); using {}", keys::kWeaponSelected, stored,
                     total_weapons, valid);
    return valid;
}

int stored_upgrade_level(const PrefsStore& prefs, std::string_view key, int final_level) {
    int stored = prefs.get_int(key, 1);
    int valid = std::clamp(stored, 1, std::max(1, final_level));
    if (valid != stored)
        spdlog::warn("{} = {} is not an upgrade level (1 to {}); using {}", key, stored, final_level, valid);
    return valid;
}

int selected_weapon(game_data& loadout, int total_weapons) {
    return valid_weapon_number(loadout.get_ist_weapon_no(), total_weapons);
}

void copy_stored_upgrades(game_data& loadout, int weapon, const UpgradeLimits& limits) {
    const PrefsStore& prefs = loadout.world().prefs();
    loadout.ist_clip_size = stored_upgrade_level(prefs, keys::weapon_clip_size(weapon), limits.clip_size);
    loadout.ist_damage = stored_upgrade_level(prefs, keys::weapon_damage(weapon), limits.damage);
    loadout.zoom = stored_upgrade_level(prefs, keys::weapon_zoom(weapon), limits.zoom);
}

}  // namespace holdout
