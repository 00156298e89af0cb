/*
 * Turns a pointer position or a caller's number into a bounded value, then moves the fill and
 * handle anchors to match. Pointer input goes through set_value, which stores by way of
 * set_value_without_notify and calls listeners only when the stored value differs.
 */
#include "platform/engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_tree.h"

namespace holdout {

float Slider::clamp(float v) const {
    // The bounds may be given in reverse, but std::clamp requires the lower one first.
    float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
    v = std::clamp(v, lo, hi);
    return whole_numbers ? std::round(v) : v;
}

void Slider::set_value(float v) {
    float old = value_;
    set_value_without_notify(v);
    if (value_ != old) {
        // Looping over a copy keeps the iteration valid when a listener adds or removes listeners.
        auto listeners = on_value_changed;
        for (auto& l : listeners) l(value_);
    }
}

void Slider::set_value_without_notify(float v) {
    value_ = clamp(v);
    refresh_visuals();
}

float Slider::normalized_value() const {
    float span = max_value - min_value;
    return span == 0.f ? 0.f : (value_ - min_value) / span;
}

void Slider::set_from_pointer(const PointerEvent& e) {
    if (!interactable) return;
    auto rect = ui_rect(object());
    if (!rect || rect->w <= 0.f) return;
    // With x 100 and width 200, a pointer at 150 gives 0.25; bounds 10 to 0 then give 7.5.
    float t = clamp01((e.position.x - rect->x) / rect->w);
    set_value(min_value + (max_value - min_value) * t);
}

void Slider::refresh_visuals() {
    float t = clamp01(normalized_value());
    if (auto* fill = fill_rect.get())
        if (auto* rt = fill->get_component<RectTransform>()) rt->anchor_max.x = t;
    if (auto* handle = handle_rect.get())
        if (auto* rt = handle->get_component<RectTransform>()) rt->anchor_min.x = rt->anchor_max.x = t;
}

}  // namespace holdout
