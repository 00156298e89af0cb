#pragma once
// The armory of the menu scene: the weapon panel and the upgrade panel.

#include "platform/engine/scene_object.h"
#include "scenes/game_config.h"

namespace holdout {

class main_menu_1;

// Builds both panels, inactive, under `canvas`; sets the menu's `Weapon_Selection` and
// `Weapon_Upgrade_panel`, and returns the weapon panel.
SceneObject& build_armory_panels(SceneObject& canvas, const GameConfig& config, main_menu_1& menu);

}  // namespace holdout
