#pragma once
// The two steps the music and sound volume sliders share: show the stored volume (0.5 written
// where none is stored) and publish it to the audio, and store a moved slider's value clamped.

#include <string_view>

#include "platform/engine/run_state.h"
#include "platform/engine/ui/slider.h"

namespace holdout {

class World;

void show_stored_volume(World& world, Slider* slider, std::string_view key, RunState<float>& published);
void store_slider_volume(World& world, const Slider& slider, std::string_view key);

}  // namespace holdout
