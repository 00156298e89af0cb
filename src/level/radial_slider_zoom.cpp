#include "level/radial_slider_zoom.h"

#include <algorithm>

#include "platform/engine/world.h"
#include "progress/object_names.h"

namespace holdout {

namespace {

constexpr int kMouseFinger = -1;
constexpr float kDialDegrees = 155.f;  // the arc that the values 0 … 100 cover
// value_change leaves the dial alone at 100: the wheel's full turn shows as this.
constexpr float kTopOfTheDial = 99.99f;

// The touches of this frame; with no finger on the screen, the left mouse button plays one,
// so that the dial works in a desktop window.
std::vector<Touch> fingers(const Input& input) {
    if (!input.touches().empty()) return input.touches();
    std::vector<Touch> out;
    Vec2 at = input.mouse_position();
    if (input.mouse_button_down(MouseButton::Left)) out.push_back({kMouseFinger, TouchPhase::Began, at, {}});
    if (input.mouse_button_up(MouseButton::Left)) {
        out.push_back({kMouseFinger, TouchPhase::Ended, at, {}});
    } else if (input.mouse_button(MouseButton::Left) && !input.mouse_button_down(MouseButton::Left)) {
        Vec2 delta = input.mouse_delta();
        bool moved = delta.x != 0.f || delta.y != 0.f;
        out.push_back({kMouseFinger, moved ? TouchPhase::Moved : TouchPhase::Stationary, at, delta});
    }
    return out;
}

}  // namespace

void radial_slider_zoom::start() {
    player_obj = world().find_with_tag(tags::kPlayer);
}

void radial_slider_zoom::on_pointer_down(const PointerEvent&) {
    can_save_value = true;
}

void radial_slider_zoom::value_change(float value) {
    if (value >= 100.f || value < 0.f) return;
    float f = value / 100.f * kDialDegrees / 360.f;
    if (Image* bar = _bar.get()) bar->fill_amount = f;
    if (SceneObject* knob = button.get()) knob->set_local_rotation(Quat::euler(0.f, 0.f, -360.f * f));
}

void radial_slider_zoom::late_update() {
    if (!can_save_value) return;
    std::vector<Touch> touches = fingers(world().input());
    if (touches.empty()) {
        release();
        return;
    }
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::Began && slider_finger_id == -1) {
            slider_finger_id = touch.finger_id;
            if (!touch_start) {
                start_pos_val = touch.position.y;
                touch_start = true;
            }
            if (SceneObject* p = player_obj.get()) p->send_message("do_not_move", slider_finger_id);
        } else if (touch.phase == TouchPhase::Moved && touch.finger_id == slider_finger_id) {
            drag_to(touch.position.y);
        } else if ((touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) &&
                   touch.finger_id == slider_finger_id) {
            release();
        }
    }
}

void radial_slider_zoom::drag_to(float y) {
    final_change = start_pos_val - y;
    // A drag that began on the bottom row of pixels has no scale to measure against.
    if (start_pos_val <= 0.f) return;
    _value = 100.f * (start_pos_val - y) / start_pos_val;
    value_change(_value);
    report_to_gun();
}

void radial_slider_zoom::turn_by(float amount) {
    _value = std::clamp(_value + amount, 0.f, 100.f);
    value_change(std::min(_value, kTopOfTheDial));
    report_to_gun();
}

void radial_slider_zoom::report_to_gun() {
    if (SceneObject* gun = world().find_with_tag(tags::kGun).get())
        gun->send_message("fov_radial_slider_value", _value);
}

void radial_slider_zoom::release() {
    slider_finger_id = -1;
    can_save_value = false;
    if (SceneObject* p = player_obj.get()) p->send_message("now_move");
}

}  // namespace holdout
