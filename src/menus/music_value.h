#pragma once
// The music volume slider of the settings: shows "music_value" and stores it, clamped, as it
// moves; the volume is published in GameManager1::music_volume for the audio followers.

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ui/slider.h"

namespace holdout {

class music_value final : public Component {
  public:
    Ref<Slider> sen_slider;

    void on_enable() override { set_value(); }
    void start() override { set_value(); }
    void set_value();
    void on_slider_change();
};

}  // namespace holdout
