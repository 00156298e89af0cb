#pragma once
// The six planes of what a camera sees, taken from its view-projection matrix, to sort world
// boxes into wholly inside, crossing an edge, or wholly outside. Pure maths, no GL.

#include <array>

#include "platform/render/camera_matrices.h"
#include "platform/render/merged_vertex.h"

namespace holdout {

enum class FrustumSide { Inside, Crossing, Outside };

class ViewFrustum {
  public:
    static ViewFrustum from_view_proj(const Mat4& view_proj);
    // Outside only when the whole box lies beyond one plane, so nothing outside can be seen;
    // Crossing may be said of a box near a corner that in fact misses the view.
    FrustumSide classify(const WorldBounds& box) const;

  private:
    struct Plane {
        Vec3 normal;  // towards the inside; not unit length
        float offset = 0.f;
    };
    std::array<Plane, 6> planes_{};
};

}  // namespace holdout
