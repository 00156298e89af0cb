#pragma once
// A settings slider kept under a float key: the slider runs 0 … 1 across the stored range, and
// a label shows the stored value as the player reads it ("75°", "110%").

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/slider.h"

namespace holdout {

class StoredSlider final : public Component {
  public:
    std::string key;
    float min_value = 0.f;
    float max_value = 1.f;
    float default_value = 0.f;  // what a missing key means
    float shown_factor = 1.f;   // the label shows the value times this, rounded
    std::string unit;           // after the number
    Ref<Slider> slider;
    Ref<Text> value_text;

    void on_enable() override { set_value(); }
    void set_value();
    void on_slider_change();
    float stored() const;
};

}  // namespace holdout
