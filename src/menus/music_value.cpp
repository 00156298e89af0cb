/*
 * Ties the slider to the stored music volume both ways: a move is stored first and then shown
 * again from the store.
 */
#include "menus/music_value.h"

#include "audio_language/game_manager1.h"
#include "menus/volume_slider_steps.h"
#include "progress/prefs_keys.h"

namespace holdout {

void music_value::set_value() {
    show_stored_volume(world(), sen_slider.get(), keys::kMusicValue, GameManager1::music_volume);
}

void music_value::on_slider_change() {
    if (const Slider* slider = sen_slider.get()) {
        store_slider_volume(world(), *slider, keys::kMusicValue);
        set_value();
    }
}

}  // namespace holdout
