#pragma once
// A pressable button: click listeners, and a tint of its image while pressed.

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/pointer_handler.h"

namespace holdout {

class ClickEvent {
  public:
    void add_listener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void remove_all_listeners() { listeners_.clear(); }
    void invoke() const;
    size_t listener_count() const { return listeners_.size(); }

  private:
    std::vector<std::function<void()>> listeners_;
};

class Button final : public Component, public PointerHandler {
  public:
    bool interactable = true;
    ClickEvent on_click;
    Color pressed_tint = Color::rgba(200, 200, 200);
    Color disabled_tint{1.f, 1.f, 1.f, 0.45f};

    void awake() override;
    void update() override;
    void on_disable() override;
    unsigned pointer_events() const override { return kDown | kUp | kClick; }
    void on_pointer_down(const PointerEvent&) override;
    void on_pointer_up(const PointerEvent&) override;
    void on_pointer_click(const PointerEvent&) override;
    // What a tap does: listeners run if the button is interactable and active.
    void press();
    bool is_pressed() const { return pressed_; }

  private:
    Ref<Graphic> target_;
    Color base_color_;
    bool pressed_ = false;
    bool tinted_ = false;
};

}  // namespace holdout
