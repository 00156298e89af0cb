#include "hud/pad_play_controls.h"

#include <algorithm>
#include <cmath>

#include "level/radial_slider_zoom.h"
#include "platform/engine/world.h"

namespace holdout {

namespace {

constexpr float kAtTheRim = 0.95f;       // a shaped push this far out counts as the rim
constexpr float kZoomDialSpan = 100.f;   // the dial's values
constexpr float kTriggerMoved = 0.005f;  // a smaller change of the trigger leaves the dial alone

}  // namespace

Vec2 shape_stick(Vec2 raw, float dead_zone, float exponent) {
    float length = raw.length();
    if (length <= dead_zone || length <= 0.f) return {};
    float out = std::min(1.f, (length - dead_zone) / (1.f - dead_zone));
    return raw * (std::pow(out, exponent) / length);
}

bool PadPlayControls::playing() const {
    const SceneObject* canvas = play_canvas.get();
    return canvas && canvas->active_in_hierarchy();
}

void PadPlayControls::update() {
    PlayerController* p = player.get();
    const Input& input = world().input();
    if (!p || !playing() || !input.pad_connected()) {
        let_go();
        return;
    }
    walk(*p, input);
    look(*p, input, world().clock().delta_time());
    fire(*p, input);
    zoom(input);
}

void PadPlayControls::on_disable() {
    let_go();
}

// Lets go of whatever the controller held, so that nothing walks or fires on by itself.
void PadPlayControls::let_go() {
    PlayerController* p = player.get();
    if (walking_ && p) p->set_move_input({});
    if (firing_ && p) p->set_fire_held(false);
    walking_ = firing_ = false;
    rim_held_ = 0.f;
}

void PadPlayControls::walk(PlayerController& p, const Input& input) {
    Vec2 stick =
        shape_stick({input.pad_axis(PadAxis::LeftX), input.pad_axis(PadAxis::LeftY)}, dead_zone, 1.f);
    bool pushed = stick.x != 0.f || stick.y != 0.f;
    // A move input holds for one step: set it every frame the stick is out, and once more at
    // rest, so that the on-screen stick and the keys have the player to themselves otherwise.
    if (pushed || walking_) p.set_move_input(stick);
    walking_ = pushed;
}

void PadPlayControls::look(PlayerController& p, const Input& input, float dt) {
    Vec2 stick = shape_stick({input.pad_axis(PadAxis::RightX), input.pad_axis(PadAxis::RightY)}, dead_zone,
                             look_exponent);
    rim_held_ = stick.length() >= kAtTheRim ? rim_held_ + dt : 0.f;
    if (dt <= 0.f || (stick.x == 0.f && stick.y == 0.f)) return;
    float ramp = rim_boost_seconds > 0.f ? std::min(1.f, rim_held_ / rim_boost_seconds) : 1.f;
    float boost = 1.f + (rim_boost - 1.f) * ramp;
    p.turn_view(
        {stick.x * look_degrees_per_second.x * boost * dt, stick.y * look_degrees_per_second.y * boost * dt});
}

void PadPlayControls::fire(PlayerController& p, const Input& input) {
    float pull = input.pad_axis(PadAxis::RightTrigger);
    bool held = firing_ ? pull > fire_let_go : pull >= fire_pull;
    if (held == firing_) return;
    firing_ = held;
    p.set_fire_held(held);
}

// The dial follows the trigger: pulled all the way is the dial's top, let go is no zoom.
void PadPlayControls::zoom(const Input& input) {
    float pull = input.pad_axis(PadAxis::LeftTrigger);
    if (std::fabs(pull - trigger_zoom_) < kTriggerMoved) return;
    trigger_zoom_ = pull;
    SceneObject* dial = zoom_dial.get();
    if (!dial || !dial->active_in_hierarchy()) return;
    if (auto* zoom = dial->get_component<radial_slider_zoom>())
        zoom->turn_by(pull * kZoomDialSpan - zoom->_value);
}

}  // namespace holdout
