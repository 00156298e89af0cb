/*
 * Shows a stored upgrade level as a row of marks with the price of the next one. The level is read
 * again on each enable, so a change made while the panel was hidden shows on return.
 */
#include "menus/clip_size_controller.h"

#include "platform/engine/world.h"
#include "progress/loadout_levels.h"
#include "progress/prefs_defaults.h"
#include "progress/prefs_keys.h"

namespace holdout {

void clip_size_controller::awake() {
    weapon_name = std::to_string(weapon_number);
    set_player_prefs();
}

void clip_size_controller::on_enable() {
    activate_blips();
}

void clip_size_controller::set_player_prefs() {
    ensure_int(world().prefs(), keys::weapon_clip_size(weapon_number), initial_value);
}

void clip_size_controller::activate_blips() {
    int v = stored_upgrade_level(world().prefs(), keys::weapon_clip_size(weapon_number), final_value);
    for (size_t k = 1; k < blips.size(); ++k) set_active(blips[k], static_cast<int>(k) <= v);
    Text* price = upgrade_price_text.get();
    // With final_value 3 and level 2 the price is entry 3, so the list needs four entries; at
    // level 3 the button and the price disappear.
    bool priced = v < final_value && v + 1 < static_cast<int>(upgrade_prices.size());
    set_active(upgrade_btn, priced);
    if (price) price->text = priced ? std::to_string(upgrade_prices[static_cast<size_t>(v + 1)]) : "";
}

}  // namespace holdout
