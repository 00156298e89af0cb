#pragma once
// A reveal stroke: its child image is drawn in, then the whole is stretched to a random width.

#include "platform/engine/scene_object.h"
#include "platform/engine/ui/graphic.h"

namespace holdout {

class scratch_effect final : public Component {
  public:
    float time_of_scrath = 0.25f;  // scaled seconds to draw the stroke
    float time_of_scaling = 1.5f;  // scaled seconds to stretch it
    Ref<Image> child_image;
    float scrath_lerper = 0.f;
    float scaling_lerper = 0.f;
    Vec3 initial_scale{1.f, 1.f, 1.f};
    Vec3 final_scale;  // drawn when it first runs

    void start() override;
    void update() override;

  private:
    static float progress(float so_far, float seconds, float delta);
};

}  // namespace holdout
