#pragma once
// The armory's stored numbers as the game may use them. A weapon number or an upgrade level
// outside its range (a store edited by hand, or weapons and prices that changed since it was
// written) reads as the nearest valid one, with one log line; the stored value is left alone.

#include <string_view>

#include "platform/engine/prefs_store.h"

namespace holdout {

class game_data;

// The highest level of each upgrade row.
struct UpgradeLimits {
    int clip_size = 3;
    int damage = 3;
    int zoom = 3;
};

// `stored` held to 1 … total_weapons.
int valid_weapon_number(int stored, int total_weapons);
// The level stored under `key` (1 when missing), held to 1 … final_level.
int stored_upgrade_level(const PrefsStore& prefs, std::string_view key, int final_level);
// The selected weapon number, held to the weapons there are.
int selected_weapon(game_data& loadout, int total_weapons);
// Copies the stored clip size, damage and zoom levels of `weapon` into the loadout data.
void copy_stored_upgrades(game_data& loadout, int weapon, const UpgradeLimits& limits);

}  // namespace holdout
