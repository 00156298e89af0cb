#pragma once
// The control settings, laid out as one block: the volume, sensitivity, walk-speed, field-of-view
// and interface-scale sliders in two columns, and a row of switches under them. The menu's
// settings page and the level's pause settings both show this block.

#include "platform/engine/object_ref.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/player_controller.h"

namespace holdout {

inline constexpr Vec2 kControlSettingsSize{1160, 420};  // reference pixels

// Builds the block as a child "controls" of `parent`, centred at `position`. `walker` is the
// player whose walk speed the walk-speed slider sets; none in the menu.
SceneObject& build_control_settings(SceneObject& parent, Vec2 position, Ref<PlayerController> walker);

}  // namespace holdout
