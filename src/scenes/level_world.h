#pragma once
// The compound of the level scene: ground, walls, buildings, crates, and the spawn pool.

#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "scenes/game_config.h"

namespace holdout {

struct LevelWorld {
    std::vector<ObjectRef> spawn_points;
    ObjectRef first_level_pos;        // the player's place on the very first play
    ObjectRef first_level_enemy_pos;  // the tutorial soldier's place
    Vec3 bounds_min, bounds_max;      // walkable area
};

LevelWorld build_level_world(Scene& scene, const GameConfig& config);
// The walkable area inside the compound's walls.
void compound_bounds(Vec3& min, Vec3& max);

}  // namespace holdout
