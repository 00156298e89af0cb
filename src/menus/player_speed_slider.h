#pragma once
// The walk-speed slider of the settings: "PlayerSen" (0 … 1), and the walk speed of the player
// when there is one (in the level's pause settings).

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/ui/slider.h"
#include "platform/shooter/player_controller.h"

namespace holdout {

class PlayerSpeedSlider final : public Component {
  public:
    Ref<Slider> sen_slider;  // taken from its own object
    Ref<PlayerController> PlayerWalker;

    void on_enable() override;
    void set_value();
    void OnSliderChange();
};

}  // namespace holdout
