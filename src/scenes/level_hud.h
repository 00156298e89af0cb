#pragma once
// The level's interface: the play-time canvases, the start, tutorial, pause and result panels.

#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "scenes/game_config.h"

namespace holdout {

class InGameGUI;
class game_starter;
class PlayerController;
class WeaponManager;

// What the panels' buttons act on; set before the panels are built.
struct HudTargets {
    InGameGUI* gui = nullptr;
    game_starter* starter = nullptr;
    PlayerController* player = nullptr;
    WeaponManager* weapons = nullptr;
};

// Builds every canvas of the level and wires it into the HUD and the starter.
void build_level_hud(Scene& scene, const GameConfig& config, const HudTargets& targets, ObjectRef player_object);

}  // namespace holdout
