#include "level/rotating_characters.h"

#include "platform/engine/world.h"

namespace holdout {

namespace {

constexpr float kStep = 10.f;  // degrees per frame of dragging

}  // namespace

void RotatingCharacters::on_pointer_down(const PointerEvent& e) {
    held_ = true;
    LastMousePos = {e.position.x, e.position.y, 0.f};
}

void RotatingCharacters::on_pointer_up(const PointerEvent&) {
    held_ = false;
}

void RotatingCharacters::on_drag(const PointerEvent& e) {
    // Two pointers dragging at once still turn it one step a frame.
    const int64_t frame = world().clock().frame_count();
    if (frame == last_turn_frame_) return;
    if (e.position.x == LastMousePos.x) return;
    if (SceneObject* model = Character.get()) {
        const float degrees = e.position.x > LastMousePos.x ? -kStep : kStep;
        model->set_local_rotation(model->local_rotation() * Quat::axis_angle({0, 1, 0}, degrees));
    }
    LastMousePos = {e.position.x, e.position.y, 0.f};
    last_turn_frame_ = frame;
}

}  // namespace holdout
