/*
 * Ties the slider to the stored sensitivity, which is twice the slider's position. A missing key
 * is first stored as 1, so the slider stands at 0.5.
 */
#include "menus/sensitivity_value.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "progress/control_settings.h"
#include "progress/prefs_keys.h"

namespace holdout {

void sensitivity_value::set_value() {
    PrefsStore& prefs = world().prefs();
    if (!prefs.has_key(keys::kSenValue)) prefs.set_float(keys::kSenValue, 1.f);
    if (Slider* slider = sen_slider.get())
        slider->set_value_without_notify(prefs.get_float(keys::kSenValue) * 0.5f);
}

void sensitivity_value::on_slider_change() {
    Slider* slider = sen_slider.get();
    if (!slider) return;
    world().prefs().set_float(keys::kSenValue,
                              std::clamp(slider->value() * 2.f, ControlSettings::kMinSensitivity,
                                         ControlSettings::kMaxSensitivity));
    // Shows the clamped value, so the handle returns to the limit when dragged beyond it.
    set_value();
}

}  // namespace holdout
