#pragma once
// The level's radio voice: one audio source with every callout's clips.

#include "platform/engine/scene.h"

namespace holdout {

class interactive_sound_player;

interactive_sound_player& build_level_voice(Scene& scene);

}  // namespace holdout
