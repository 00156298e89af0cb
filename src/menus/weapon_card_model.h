#pragma once
// Shows a weapon's 3D model, standing in front of the menu camera, while the card that holds
// this component is shown, turning it slowly so that the player sees it whole.

#include <vector>

#include "platform/engine/scene_object.h"

namespace holdout {

class weapon_card_model final : public Component {
  public:
    ObjectRef model;
    // The window of the card the model stands in: the model turns about its middle there and is
    // sized so that it stays inside at every turn, whatever the screen's shape. Without one the
    // model stays where it was built.
    ObjectRef frame;
    float distance = 0.8f;    // metres from the camera to the model's middle
    float turn_speed = 25.f;  // degrees per second of real time
    float yaw = 0.f;          // degrees, the model's turn now

    void on_enable() override;
    void on_disable() override;
    void update() override;

  private:
    static std::vector<Vec3> points_of(const SceneObject& shown);
    void measure(const SceneObject& shown);
    void stand_in_frame(SceneObject& shown);

    bool measured_ = false;
    Vec3 middle_;  // metres, the middle of the model's box in its own space
    Vec3 reach_;   // metres, how far from the middle the model reaches at any turn, per axis
};

}  // namespace holdout
