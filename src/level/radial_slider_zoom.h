#pragma once
// The sniper zoom dial: a vertical drag turns its knob, fills its arc and reports the zoom.

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/pointer_handler.h"

namespace holdout {

class radial_slider_zoom final : public Component, public PointerHandler {
  public:
    Ref<Image> _bar;
    ObjectRef button;
    float _value = 0.f;
    bool can_save_value = false;
    int slider_finger_id = -1;
    float start_pos_val = 0.f;
    float final_change = 0.f;
    bool touch_start = false;
    ObjectRef player_obj;

    void start() override;
    void late_update() override;
    unsigned pointer_events() const override { return kDown; }
    void on_pointer_down(const PointerEvent& e) override;

    void value_change(float value);
    // The mouse wheel's turn of the dial: `amount` on the 0 … 100 scale, reported like a drag.
    void turn_by(float amount);
    void not_move_at_this_id(int id) { (void)id; }

  private:
    void drag_to(float y);  // pixels from the bottom of the screen
    void report_to_gun();
    void release();
};

}  // namespace holdout
