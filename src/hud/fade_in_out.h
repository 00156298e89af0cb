#pragma once
// Brings a mesh's tint up to half opacity when a scene event asks.

#include "platform/engine/mesh.h"
#include "platform/engine/scene_object.h"

namespace holdout {

class fade_in_out final : public Component {
  public:
    static constexpr float kRisePerSecond = 0.7f;  // opacity per scaled second
    static constexpr float kDoneAt = 0.5f;

    Ref<MeshRenderer> render_to_fade;
    bool is_fade_out = false;
    Color end_color;

    void update() override;
    void fade_out();
    void fade_in() {}
};

}  // namespace holdout
