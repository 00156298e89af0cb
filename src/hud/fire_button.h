#pragma once
// The fire button: the weapon in hand fires while it is held.

#include "platform/engine/ui/pointer_handler.h"
#include "platform/shooter/player_controller.h"

namespace holdout {

class FireButton final : public Component, public PointerHandler {
  public:
    Ref<PlayerController> player;

    unsigned pointer_events() const override { return kDown | kUp; }
    void on_pointer_down(const PointerEvent&) override { hold(true); }
    void on_pointer_up(const PointerEvent&) override { hold(false); }
    void on_disable() override { hold(false); }

  private:
    void hold(bool held) {
        if (held_ == held) return;
        held_ = held;
        if (auto* p = player.get()) p->set_fire_held(held);
    }
    bool held_ = false;
};

}  // namespace holdout
