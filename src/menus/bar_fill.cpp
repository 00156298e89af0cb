#include "menus/bar_fill.h"

#include "platform/engine/world.h"
#include "progress/game_data.h"
#include "progress/loadout_levels.h"
#include "progress/prefs_defaults.h"

namespace holdout {

void bar_fill::awake() {
    weapon_name = "weapon_" + std::to_string(weapon_number) + "_" + inventory_name;
    set_player_prefs();
}

void bar_fill::on_enable() {
    fill_bar();
}

void bar_fill::set_player_prefs() {
    ensure_int(world().prefs(), weapon_name, initial_value);
}

void bar_fill::fill_bar() {
    int v = stored_upgrade_level(world().prefs(), weapon_name, final_value);
    // Whatever the stat, the bar writes the clip size of the loadout; the loadout is written
    // again in full before a level starts, so this never reaches a level.
    game_data::Instance(world()).ist_clip_size = v;
    if (Image* bar = bar_image.get()) bar->fill_amount = static_cast<float>(v) * 0.2f;
}

}  // namespace holdout
