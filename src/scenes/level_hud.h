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
class interactive_sound_player;

// What the panels' buttons act on; set before the panels are built.
struct HudTargets {
    Ref<InGameGUI> gui;
    Ref<game_starter> starter;
    Ref<PlayerController> player;
    Ref<WeaponManager> weapons;
    Ref<interactive_sound_player> voice;  // captioned by the HUD
};

// Builds every canvas of the level and wires it into the HUD and the starter. Without the HUD
// or the starter there is nothing to wire into: that is logged and nothing is built.
void build_level_hud(Scene& scene, const GameConfig& config, const HudTargets& targets,
                     ObjectRef player_object);

}  // namespace holdout
