/*
 * Converts between a stored value and a slider position from 0 to 1, and writes the rounded label.
 */
#include "menus/stored_slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"

namespace holdout {

float StoredSlider::stored() const {
    float v = world().prefs().get_float(key, default_value);
    // Checked before the clamp, which would let a NaN through.
    if (!std::isfinite(v)) v = default_value;
    return std::clamp(v, min_value, max_value);
}

void StoredSlider::set_value() {
    float v = stored();
    float span = max_value - min_value;
    // In a range of 50 to 100, 75 gives 0.5; an empty range gives 0 instead of dividing by zero.
    if (Slider* s = slider.get()) s->set_value_without_notify(span > 0.f ? (v - min_value) / span : 0.f);
    if (Text* t = value_text.get())
        t->text = std::to_string(static_cast<int>(std::lround(v * shown_factor))) + unit;
}

void StoredSlider::on_slider_change() {
    Slider* s = slider.get();
    if (!s) return;
    float v = min_value + (max_value - min_value) * std::clamp(s->value(), 0.f, 1.f);
    world().prefs().set_float(key, v);
    set_value();
}

}  // namespace holdout
