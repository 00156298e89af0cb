/*
 * Turns pointer events into view turns and mouse fire for the player. Any pointer's drag turns the
 * view.
 */
#include "hud/touch_look_area.h"

namespace holdout {

void TouchLookArea::on_pointer_down(const PointerEvent& e) {
    if (e.pointer_id != kMouse) return;
    mouse_firing_ = true;
    if (auto* p = player.get()) p->set_fire_held(true);
}

void TouchLookArea::on_pointer_up(const PointerEvent& e) {
    // Releases only a hold that a mouse press here began.
    if (e.pointer_id != kMouse || !mouse_firing_) return;
    mouse_firing_ = false;
    if (auto* p = player.get()) p->set_fire_held(false);
}

void TouchLookArea::on_drag(const PointerEvent& e) {
    // A drag of 100 units turns the view 22 degrees at the default rate.
    if (auto* p = player.get()) p->turn_view({e.delta.x * degrees_per_unit, e.delta.y * degrees_per_unit});
}

// Ends a hold still open when the area goes away, so fire does not stay held.
void TouchLookArea::on_disable() {
    if (!mouse_firing_) return;
    mouse_firing_ = false;
    if (auto* p = player.get()) p->set_fire_held(false);
}

}  // namespace holdout
