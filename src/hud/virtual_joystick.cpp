/*
 * Turns a pointer position into a stick deflection and moves the knob with it; while held, update
 * passes the deflection to the player, and release sends a final zero.
 */
#include "hud/virtual_joystick.h"

#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_tree.h"

namespace holdout {

void VirtualJoystick::follow(Vec2 canvas_point) {
    auto rect = ui_rect(object());
    if (!rect) return;
    Vec2 offset = canvas_point - rect->center();
    float length = offset.length();
    // With radius 90, an offset of (120, 0) is scaled by 0.75 to (90, 0) and gives the value (1,
    // 0); (45, 0) gives (0.5, 0).
    if (length > radius) offset = offset * (radius / length);
    value_ = offset * (1.f / radius);
    held_ = true;
    if (auto* k = knob.get())
        if (auto* rt = k->get_component<RectTransform>()) rt->anchored_position = offset;
}

void VirtualJoystick::release() {
    bool was_held = held_;
    held_ = false;
    value_ = {};
    if (auto* k = knob.get())
        if (auto* rt = k->get_component<RectTransform>()) rt->anchored_position = {};
    if (was_held)
        if (auto* p = player.get()) p->set_move_input({});
}

void VirtualJoystick::update() {
    if (!held_) return;
    if (auto* p = player.get()) p->set_move_input(value_);
}

}  // namespace holdout
