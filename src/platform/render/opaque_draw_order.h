#pragma once
// The order in which the solid meshes drawn one by one go to the GPU: nearest first, so that the
// depth test throws away the hidden pixels of those behind before they are shaded, and the
// largest (the ground, the outer walls) last, since nothing can hide them whole. Each mesh is
// ranked by how far its far side lies from the camera: its origin's distance plus its radius.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/engine/draw_list.h"

namespace holdout {

class OpaqueDrawOrder {
  public:
    // Indices into frame.meshes of the solid meshes that are not dynamic, nearest first; valid
    // until the next call.
    const std::vector<std::size_t>& sort(const DrawList& frame);

    // The distance from `eye` to the far side of the mesh's bounding sphere.
    static float far_side(const MeshDrawItem& mesh, float local_radius, Vec3 eye);

  private:
    float local_radius(const std::vector<Vec3>& positions);

    struct Ranked {
        float key;
        std::size_t index;
    };
    // Shared meshes live long; a freed mesh whose address comes back only costs a worse order.
    std::unordered_map<const std::vector<Vec3>*, float> radii_;
    std::vector<Ranked> ranked_;
    std::vector<std::size_t> order_;
};

}  // namespace holdout
