#pragma once
// Puts the player at a fixed start, and on an escape mission spawns the escorts, one per frame.

#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace holdout {

class array_start_pos final : public Component {
  public:
    ObjectRef player_start_pos;
    bool is_escape_mission = false;
    std::vector<ObjectRef> gentle_man_pos_escape_mission;  // used in order
    ObjectTemplate gentleman_prefab;
    int spwan_gentle_man_escape_mission = 0;
    int temp_var = 0;  // escorts spawned so far
    bool yes_spawn = false;

    void awake() override;
    void update() override;

    void spawn_gentle_man() { yes_spawn = true; }

    bool receive_message(std::string_view name, const MessageArg& arg) override;
};

}  // namespace holdout
