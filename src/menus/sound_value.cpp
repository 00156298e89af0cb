/*
 * Passes the sound volume between its stored key and the slider through the shared volume helpers;
 * after storing, the slider is set again from the stored value.
 */
#include "menus/sound_value.h"

#include "audio_language/game_manager1.h"
#include "menus/volume_slider_steps.h"
#include "progress/prefs_keys.h"

namespace holdout {

void sound_value::set_value() {
    show_stored_volume(world(), sen_slider.get(), keys::kSoundValue, GameManager1::sound_volume);
}

void sound_value::on_slider_change() {
    if (const Slider* slider = sen_slider.get()) {
        store_slider_volume(world(), *slider, keys::kSoundValue);
        set_value();
    }
}

}  // namespace holdout
