#pragma once
// The look-sensitivity slider of the settings. The slider shows half of "sen_value" (0.1 … 2),
// so the stored value's default of 0.5 sits at a quarter of the slider.

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ui/slider.h"

namespace holdout {

class sensitivity_value final : public Component {
  public:
    Ref<Slider> sen_slider;

    void on_enable() override { set_value(); }
    void start() override { set_value(); }
    void set_value();
    void on_slider_change();
};

}  // namespace holdout
