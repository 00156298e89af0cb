#include "menus/test_weapon_selection.h"

#include <spdlog/spdlog.h>

#include "platform/engine/world.h"
#include "progress/game_data.h"

namespace holdout {

void test_weapon_selection::start() {
    game_data& loadout = game_data::Instance(world());
    spdlog::info("Weapon no = {}", loadout.get_ist_weapon_no());
    spdlog::info("clip size = {}", loadout.ist_clip_size);
    spdlog::info("damage = {}", loadout.ist_damage);
    spdlog::info("zoom = {}", loadout.zoom);
}

void test_weapon_selection::select_weapon_selection() {
    set_active(weapon_sel_menu, true);
}

// Neither scene exists in this game: the scene manager logs the unknown name and nothing loads.
void test_weapon_selection::load_prev_scene() {
    world().scenes().load_async("weapon_selection");
}

void test_weapon_selection::next_scene() {
    world().scenes().load_async("test_weapon_selection");
}

}  // namespace holdout
