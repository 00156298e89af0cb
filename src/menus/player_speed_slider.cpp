/*
 * Keeps the slider, the stored setting and the player's walk speed in step; a move is stored
 * first, and set_value then passes the stored value to the other two.
 */
#include "menus/player_speed_slider.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "progress/control_settings.h"
#include "progress/prefs_defaults.h"
#include "progress/prefs_keys.h"

namespace holdout {

void PlayerSpeedSlider::on_enable() {
    sen_slider = Ref<Slider>(object().get_component<Slider>());
    set_value();
}

void PlayerSpeedSlider::set_value() {
    PrefsStore& prefs = world().prefs();
    ensure_float(prefs, keys::kPlayerSen, ControlSettings::kDefaultWalkSetting);
    float v = prefs.get_float(keys::kPlayerSen);
    // Set without notifying, so that showing the value does not count as another move and call
    // back into OnSliderChange.
    if (Slider* slider = sen_slider.get()) slider->set_value_without_notify(v);
    if (PlayerController* player = PlayerWalker.get())
        player->walk_speed = ControlSettings::walk_speed_for(v);
}

void PlayerSpeedSlider::OnSliderChange() {
    Slider* slider = sen_slider.get();
    if (!slider) return;
    world().prefs().set_float(keys::kPlayerSen, std::clamp(slider->value(), 0.f, 1.f));
    set_value();
}

}  // namespace holdout
