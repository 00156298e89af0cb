/*
 * Moves a volume between the store, its slider and the published value.
 */
#include "menus/volume_slider_steps.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "progress/prefs_defaults.h"

namespace holdout {

void show_stored_volume(World& world, Slider* slider, std::string_view key, RunState<float>& published) {
    PrefsStore& prefs = world.prefs();
    ensure_float(prefs, key, 0.5f);
    const float v = prefs.get_float(key);
    // Set without notifying, so that showing a volume does not count as the player moving the
    // slider.
    if (slider) slider->set_value_without_notify(v);
    published = v;
}

void store_slider_volume(World& world, const Slider& slider, std::string_view key) {
    // Only the store changes here; nothing is published.
    world.prefs().set_float(key, std::clamp(slider.value(), 0.f, 1.f));
}

}  // namespace holdout
