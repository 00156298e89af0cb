#include "menus/sound_value.h"

#include <algorithm>

#include "audio_language/game_manager1.h"
#include "platform/engine/world.h"
#include "progress/prefs_defaults.h"
#include "progress/prefs_keys.h"

namespace holdout {

void sound_value::set_value() {
    PrefsStore& prefs = world().prefs();
    ensure_float(prefs, keys::kSoundValue, 0.5f);
    float v = prefs.get_float(keys::kSoundValue);
    if (Slider* slider = sen_slider.get()) slider->set_value_without_notify(v);
    GameManager1::sound_volume = v;
}

void sound_value::on_slider_change() {
    Slider* slider = sen_slider.get();
    if (!slider) return;
    world().prefs().set_float(keys::kSoundValue, std::clamp(slider->value(), 0.f, 1.f));
    set_value();
}

}  // namespace holdout
