/*
 * Forwards press and drag positions to follow, and lets pointer-up, end of drag and disabling all
 * finish in release.
 */
#pragma once
// The on-screen stick: press and drag within its ring to walk.

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/pointer_handler.h"
#include "platform/shooter/player_controller.h"

namespace holdout {

class VirtualJoystick final : public Component, public PointerHandler {
  public:
    Ref<PlayerController> player;
    ObjectRef knob;
    float radius = 90.f;  // canvas units the knob travels

    unsigned pointer_events() const override { return kDown | kUp | kDrag; }
    void on_pointer_down(const PointerEvent& e) override { follow(e.position); }
    void on_drag(const PointerEvent& e) override { follow(e.position); }
    void on_pointer_up(const PointerEvent&) override { release(); }
    // May arrive on top of pointer-up for one gesture; release sends the stop only while held_ is
    // set, so the second call sends nothing.
    void on_end_drag(const PointerEvent&) override { release(); }
    void on_disable() override { release(); }
    void update() override;

    Vec2 value() const { return value_; }

  private:
    void follow(Vec2 canvas_point);
    void release();
    // Deflection as a fraction of radius; update resends it even while the pointer rests.
    Vec2 value_;
    bool held_ = false;
};

}  // namespace holdout
