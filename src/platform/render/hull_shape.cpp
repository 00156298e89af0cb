/*
 * Works out from bare triangle positions whether a mesh is a watertight, evenly wound solid, which
 * way it is wound, and whether an eye lies outside its padded bounds. HullShape::of() does the
 * edge matching and volume sum, while mirrors() and seen_from_outside() do a little arithmetic per
 * model matrix. `outward` carries meaning only when `closed` is true. Matrices hold their axes at
 * 0-2, 4-6 and 8-10, and the translation at 12-14.
 */
#include "platform/render/hull_shape.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace holdout {
namespace {

// A directed edge by the exact bits of its two ends: meshes share a corner by repeating its value.
using EdgeKey = std::array<std::uint32_t, 6>;

EdgeKey edge_key(Vec3 from, Vec3 to) {
    return {std::bit_cast<std::uint32_t>(from.x), std::bit_cast<std::uint32_t>(from.y),
            std::bit_cast<std::uint32_t>(from.z), std::bit_cast<std::uint32_t>(to.x),
            std::bit_cast<std::uint32_t>(to.y),   std::bit_cast<std::uint32_t>(to.z)};
}

// A repeated directed edge means two triangles run along it the same way; a missing reverse means
// an open border or a flipped neighbour. A tetrahedron passes with 12 directed edges in 6 opposite
// pairs.
bool each_edge_met_once_each_way(const std::vector<Vec3>& positions) {
    std::vector<EdgeKey> edges;
    edges.reserve(positions.size());
    for (std::size_t i = 0; i + 2 < positions.size(); i += 3)
        for (int k = 0; k < 3; ++k) edges.push_back(edge_key(positions[i + k], positions[i + (k + 1) % 3]));
    std::sort(edges.begin(), edges.end());
    if (std::adjacent_find(edges.begin(), edges.end()) != edges.end()) return false;
    for (const EdgeKey& e : edges) {
        EdgeKey reverse{e[3], e[4], e[5], e[0], e[1], e[2]};
        if (!std::binary_search(edges.begin(), edges.end(), reverse)) return false;
    }
    return true;
}

float determinant3(const float* m) {
    return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
           m[8] * (m[1] * m[6] - m[5] * m[2]);
}

}  // namespace

HullShape HullShape::of(const std::vector<Vec3>& positions) {
    HullShape hull;
    // An empty list or one with leftover vertices gives the default hull, which is not closed.
    if (positions.size() < 3 || positions.size() % 3 != 0) return hull;
    hull.min = hull.max = positions[0];
    for (Vec3 p : positions) {
        hull.min = {std::min(hull.min.x, p.x), std::min(hull.min.y, p.y), std::min(hull.min.z, p.z)};
        hull.max = {std::max(hull.max.x, p.x), std::max(hull.max.y, p.y), std::max(hull.max.z, p.z)};
    }
    hull.closed = each_edge_met_once_each_way(positions);
    if (!hull.closed) return hull;
    float volume = 0.f;  // six times the signed volume
    // Each triangle adds the signed volume of its tetrahedron with the origin. The parts outside
    // the solid cancel only on a closed surface, hence the return above. Corners (1,0,0), (0,1,0),
    // (0,0,1) add 1.
    for (std::size_t i = 0; i < positions.size(); i += 3)
        volume += dot(positions[i], cross(positions[i + 1], positions[i + 2]));
    hull.outward = volume > 0.f;
    return hull;
}

bool HullShape::mirrors(const float* model) {
    return determinant3(model) < 0.f;
}

bool HullShape::seen_from_outside(const float* m, Vec3 eye, float margin) const {
    const float det = determinant3(m);
    // A model that flattens the mesh has no inverse, so the answer falls back to not outside.
    if (std::fabs(det) < 1e-12f) return false;
    // The eye in the mesh's own space: the inverse of the upper 3 x 3 (its adjugate over det).
    const Vec3 d{eye.x - m[12], eye.y - m[13], eye.z - m[14]};
    const Vec3 col0{m[0], m[1], m[2]}, col1{m[4], m[5], m[6]}, col2{m[8], m[9], m[10]};
    const Vec3 local =
        Vec3{dot(d, cross(col1, col2)), dot(d, cross(col2, col0)), dot(d, cross(col0, col1))} / det;
    // The margin on each local axis, in that axis's own units.
    const float lengths[3] = {std::sqrt(dot(col0, col0)), std::sqrt(dot(col1, col1)),
                              std::sqrt(dot(col2, col2))};
    const float p[3] = {local.x, local.y, local.z};
    const float lo[3] = {min.x, min.y, min.z}, hi[3] = {max.x, max.y, max.z};
    for (int axis = 0; axis < 3; ++axis) {
        // A margin of 0.5 world units on an axis scaled by 2 is 0.25 local units.
        float pad = margin / std::max(lengths[axis], 1e-6f);
        // Being beyond one face of the box is enough; an eye exactly on the padded limit counts as
        // inside.
        if (p[axis] < lo[axis] - pad || p[axis] > hi[axis] + pad) return true;
    }
    return false;
}

}  // namespace holdout
