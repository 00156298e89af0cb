#pragma once
// Shows a weapon's 3D model, standing in front of the menu camera, while the card that holds
// this component is shown, turning it slowly so that the player sees it whole.

#include "platform/engine/scene_object.h"

namespace holdout {

class weapon_card_model final : public Component {
  public:
    ObjectRef model;
    float turn_speed = 25.f;  // degrees per second of real time
    float yaw = 0.f;          // degrees, the model's turn now

    void on_enable() override;
    void on_disable() override;
    void update() override;
};

}  // namespace holdout
