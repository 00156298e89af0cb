/*
 * Moves the tagged player to a fixed start on awake and, once spawn_gentle_man has set yes_spawn,
 * handles one escort per update on an escape mission. temp_var is both the number handled so far
 * and the index of the next place. yes_spawn drops back to false when the target number is
 * reached, or when places or template run out.
 */
#include "level/array_start_pos.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "platform/engine/world.h"
#include "progress/object_names.h"

namespace holdout {

void array_start_pos::awake() {
    SceneObject* player = world().find_with_tag(tags::kPlayer).get();
    SceneObject* start = player_start_pos.get();
    if (player && start) player->set_position(start->position());
}

void array_start_pos::update() {
    if (!yes_spawn || !is_escape_mission) return;
    if (temp_var == spwan_gentle_man_escape_mission) {
        yes_spawn = false;
        return;
    }
    size_t next = static_cast<size_t>(std::max(temp_var, 0));
    if (next >= gentle_man_pos_escape_mission.size() || !gentleman_prefab) {
        spdlog::warn("array_start_pos: no place or template for escort {}", temp_var);
        yes_spawn = false;
        return;
    }
    // An empty place spawns nothing but still advances temp_var, so the run cannot stall on it.
    if (SceneObject* place = gentle_man_pos_escape_mission[next].get())
        world().instantiate(gentleman_prefab, place->position(), Quat::identity());
    ++temp_var;
}

bool array_start_pos::receive_message(std::string_view name, const MessageArg& arg) {
    static const auto table =
        MessageTable<array_start_pos>().on("spawn_gentle_man", &array_start_pos::spawn_gentle_man);
    return table.dispatch(*this, name, arg);
}

}  // namespace holdout
