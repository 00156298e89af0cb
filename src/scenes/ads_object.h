#pragma once
// The persistent ad object: built with the boot scene, kept for the whole run.

#include "platform/engine/scene.h"
#include "scenes/game_config.h"

namespace holdout {

// Builds the object tagged "ads_obj" and keeps it across scene loads; when one is kept from
// earlier, that one is returned.
SceneObject& build_ads_object(Scene& scene, const GameConfig& config);

}  // namespace holdout
