#pragma once
// The mission and level selection panel of the menu.

#include "menus/main_menu_1.h"
#include "scenes/game_config.h"

namespace holdout {

// Builds the panel (inactive) under `canvas` and returns its root.
SceneObject& build_level_selection_panel(SceneObject& canvas, const GameConfig& config, main_menu_1& menu);

}  // namespace holdout
