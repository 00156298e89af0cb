#pragma once
// Shows a weapon's 3D model, standing in front of the menu camera, while the card that holds
// this component is shown, turning it slowly so that the player sees it whole.

#include <optional>
#include <vector>

#include "platform/engine/scene_object.h"

namespace holdout {

class weapon_card_model final : public Component {
  public:
    ObjectRef model;
    // The window of the card the model stands in: the model turns about its middle there and is
    // sized so that it fills it, centred, and stays inside at every turn, whatever the screen's
    // shape. Without one the model stays where it was built.
    ObjectRef frame;
    float distance = 0.8f;    // metres from the camera to the model's middle
    float turn_speed = 25.f;  // degrees per second of real time
    float yaw = 0.f;          // degrees, the model's turn now

    void on_enable() override;
    void on_disable() override;
    void update() override;

    // Where the model may be seen and where it is seen at its widest over a whole turn, in the
    // frame's plane (metres, from the eye's axis), as fitted last.
    struct Extent {
        float left = 0.f, right = 0.f, bottom = 0.f, top = 0.f;
    };
    Extent room() const { return room_; }
    Extent seen() const { return seen_; }

  private:
    using Points = std::vector<Vec3>;
    Points drawn_points(const SceneObject& shown) const;
    bool measure(SceneObject& shown);
    void stand_in_frame(SceneObject& shown);
    Extent seen_at(Vec2 centre, float scale, bool perspective = true) const;

    bool measured_ = false;
    Vec3 middle_;                 // metres, the middle of the model's box, in the stand's space
    std::vector<Points> turns_;   // the model's points at sampled turns, stand's space, scale 1
    std::optional<Rect> fitted_;  // the frame's rectangle the stand was fitted to
    float fitted_fov_ = 0.f;
    Vec2 stand_at_;  // metres, the stand's place across the eye's axis
    float stand_scale_ = 1.f;
    Extent room_, seen_;
};

}  // namespace holdout
