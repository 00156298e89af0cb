#pragma once
// The countdown over the promotion picture's close control. It counts in real time, so a paused
// game does not hold it, and hides its own object when it reaches zero.

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class timer_counter final : public Component {
  public:
    float total_time = 5.f;  // seconds left; in the scene data, the length of the countdown
    float end_time = 0.f;    // real-time clock value at which the countdown ends
    float init_time = 0.f;   // real-time clock value at activation
    Ref<Image> filling_image;
    Ref<Text> counter_text;
    float max_time = 0.f;  // the countdown length captured at activation

    void on_enable() override;
    void update() override;
    void on_disable() override;
    void on_destroy() override;

    void fill_the_bar();
};

}  // namespace holdout
