#pragma once
// Turns a model about its y axis as the pointer drags across the collider of this object:
// 10 degrees a frame, against the direction of the drag, as a hand turns a thing it holds.

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/pointer_handler.h"

namespace holdout {

class RotatingCharacters final : public Component, public PointerHandler {
  public:
    ObjectRef Character;  // the model to turn
    Vec3 LastMousePos;    // the pointer at the last step

    unsigned pointer_events() const override { return kDown | kUp | kDrag; }
    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;
    void on_disable() override { held_ = false; }

    // True from a press on the collider until its release.
    bool held() const { return held_; }

  private:
    bool held_ = false;
    int64_t last_turn_frame_ = -1;
};

}  // namespace holdout
