#pragma once
// The vertices of every blob shadow of a frame, for one blended draw: each shadow a flat quad
// just above its ground, grown by its soft edge, whose vertices carry their place within the
// shadow so the fragment shader can fade it out. Shadows wholly out of view are left out.
// Pure maths, no GL.

#include <vector>

#include "platform/engine/draw_list.h"
#include "platform/render/view_frustum.h"

namespace holdout {

struct ShadowVertex {
    float x = 0.f, y = 0.f, z = 0.f;     // world position
    float local_x = 0.f, local_z = 0.f;  // metres from the shadow's centre along its own axes
    float half_x = 0.f, half_z = 0.f;    // the dark core's half size
    float softness = 0.f, darkness = 0.f;
};

class ShadowBatch {
  public:
    // Raised this far over the ground so that the ground's own depth does not hide it.
    static constexpr float kLift = 0.03f;

    void build(const std::vector<ShadowDrawItem>& shadows, const ViewFrustum& view);
    const std::vector<ShadowVertex>& vertices() const { return vertices_; }

  private:
    std::vector<ShadowVertex> vertices_;  // kept between frames for its capacity
};

}  // namespace holdout
