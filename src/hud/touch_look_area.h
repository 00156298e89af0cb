#pragma once
// The empty part of the screen: dragging on it turns the view; with a mouse, pressing it fires.

#include "platform/engine/ui/pointer_handler.h"
#include "platform/shooter/player_controller.h"

namespace holdout {

class TouchLookArea final : public Component, public PointerHandler {
  public:
    Ref<PlayerController> player;
    float degrees_per_unit = 0.22f;  // view turn per canvas unit dragged

    unsigned pointer_events() const override { return kDown | kUp | kDrag; }
    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
    void on_drag(const PointerEvent& e) override;
    void on_disable() override;

  private:
    static constexpr int kMouse = -1;
    bool mouse_firing_ = false;
};

}  // namespace holdout
