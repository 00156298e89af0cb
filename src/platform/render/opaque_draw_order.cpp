/*
 * Ranks a frame's solid meshes by a distance key and returns their indices in ascending order.
 * sort() filters the list, takes each local radius from a cache keyed by the address of the
 * positions, and has far_side() turn it into the key. The work vectors are members, so their
 * memory is reused from call to call.
 */
#include "platform/render/opaque_draw_order.h"

#include <algorithm>
#include <cmath>

namespace holdout {
namespace {

constexpr std::size_t kMaxRemembered = 4096;  // beyond this, meshes come and go: start over

}  // namespace

float OpaqueDrawOrder::local_radius(const std::vector<Vec3>& positions) {
    auto found = radii_.find(&positions);
    if (found != radii_.end()) return found->second;
    // Cleared only on a miss, so the map never exceeds the limit and the cost is just radii
    // computed again.
    if (radii_.size() >= kMaxRemembered) radii_.clear();
    float radius_squared = 0.f;
    for (Vec3 p : positions) radius_squared = std::max(radius_squared, dot(p, p));
    float radius = std::sqrt(radius_squared);
    radii_.emplace(&positions, radius);
    return radius;
}

float OpaqueDrawOrder::far_side(const MeshDrawItem& mesh, float local_radius, Vec3 eye) {
    const float* m = mesh.model;
    float largest_scale = 0.f;
    // Each column's length is the scale along one axis; the largest keeps the sphere big enough
    // when they differ. With scales 1, 2 and 3, radius 2 and an origin 10 away, the key is 10 + 6
    // = 16.
    for (int column = 0; column < 3; ++column) {
        const float* c = m + column * 4;
        largest_scale = std::max(largest_scale, std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]));
    }
    Vec3 origin{m[12], m[13], m[14]};
    return (origin - eye).length() + local_radius * largest_scale;
}

const std::vector<std::size_t>& OpaqueDrawOrder::sort(const DrawList& frame) {
    ranked_.clear();
    for (std::size_t i = 0; i < frame.meshes.size(); ++i) {
        const MeshDrawItem& mesh = frame.meshes[i];
        if (mesh.dynamic || mesh.color.a < 1.f || !mesh.positions || mesh.positions->empty()) continue;
        ranked_.push_back({far_side(mesh, local_radius(*mesh.positions), frame.camera.position), i});
    }
    // Stable, so that equal ranks keep the scene's order and their textures stay grouped.
    std::stable_sort(ranked_.begin(), ranked_.end(),
                     [](const Ranked& a, const Ranked& b) { return a.key < b.key; });
    order_.clear();
    for (const Ranked& r : ranked_) order_.push_back(r.index);
    return order_;
}

}  // namespace holdout
