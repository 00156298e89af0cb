#pragma once
// A rewarded-video offer button for the scene builders.

#include <string>

#include "hud/reward_video_interface.h"
#include "platform/engine/scene_object.h"
#include "scenes/ui_builder.h"

namespace holdout {

// A button that asks for a rewarded video when tapped and stays hidden until one can play; the
// caller sets what it grants.
reward_video_interface& video_offer(SceneObject& parent, const std::string& name, const std::string& caption,
                                    Vec2 anchor_point, Vec2 position, Vec2 size);

}  // namespace holdout
