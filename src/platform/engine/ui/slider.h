#pragma once
// A horizontal slider: press or drag along it to set a value between its bounds.

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ui/pointer_handler.h"

namespace holdout {

class Slider final : public Component, public PointerHandler {
  public:
    float min_value = 0.f;
    float max_value = 1.f;
    bool whole_numbers = false;
    bool interactable = true;
    ObjectRef fill_rect;    // stretched from the left to the value
    ObjectRef handle_rect;  // placed at the value
    std::vector<std::function<void(float)>> on_value_changed;

    float value() const { return value_; }
    void set_value(float v);                 // clamps and notifies when it changes
    void set_value_without_notify(float v);  // clamps, no listeners
    float normalized_value() const;

    void on_enable() override { refresh_visuals(); }
    unsigned pointer_events() const override { return kDown | kDrag; }
    void on_pointer_down(const PointerEvent& e) override { set_from_pointer(e); }
    void on_drag(const PointerEvent& e) override { set_from_pointer(e); }

  private:
    void set_from_pointer(const PointerEvent& e);
    float clamp(float v) const;
    void refresh_visuals();
    float value_ = 0.f;
};

}  // namespace holdout
