/*
 * Bakes an item's model matrix, colour and lit flag into vertices on the CPU, so that items with
 * different transforms can share one buffer. Whatever is constant for the item is worked out once;
 * the loop then rewrites position and normal in one reused vertex and appends a copy. The bounds
 * cover this item alone, whatever the vector already held.
 */
#include "platform/render/merged_vertex.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/camera_matrices.h"

namespace holdout {
namespace {

std::uint8_t to_byte(float channel) {
    // Clamped first, since a channel above 1 would not fit the byte; 0.5 becomes 127.5 and rounds
    // to 128.
    return static_cast<std::uint8_t>(std::lround(clamp01(channel) * 255.f));
}

// n times a column-major 3 x 3.
Vec3 times(const std::array<float, 9>& m, Vec3 n) {
    return {m[0] * n.x + m[3] * n.y + m[6] * n.z, m[1] * n.x + m[4] * n.y + m[7] * n.z,
            m[2] * n.x + m[5] * n.y + m[8] * n.z};
}

}  // namespace

WorldBounds append_transformed(const MeshDrawItem& item, std::vector<MergedVertex>& out) {
    WorldBounds bounds;
    if (!item.positions || item.positions->size() < 3) return bounds;
    const std::vector<Vec3>& positions = *item.positions;
    // With fewer normals than positions, normals[i] would read past the end.
    const Vec3* normals =
        item.normals && item.normals->size() == positions.size() ? item.normals->data() : nullptr;
    const float* m = item.model;
    const std::array<float, 9> normal_matrix = Mat4::from_column_major(m).normal_matrix();
    MergedVertex v;
    v.r = to_byte(item.color.r);
    v.g = to_byte(item.color.g);
    v.b = to_byte(item.color.b);
    v.lit = item.unlit ? 0 : 255;
    const Vec3 up = times(normal_matrix, {0.f, 1.f, 0.f});
    // Drops a trailing partial triangle, 7 positions giving 6, because leftovers would shift the
    // corners of whatever is appended next.
    const std::size_t count = positions.size() / 3 * 3;
    for (std::size_t i = 0; i < count; ++i) {
        Vec3 p = positions[i];
        v.x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
        v.y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
        v.z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
        Vec3 n = normals ? times(normal_matrix, normals[i]) : up;
        v.nx = n.x;
        v.ny = n.y;
        v.nz = n.z;
        bounds.min = {std::min(bounds.min.x, v.x), std::min(bounds.min.y, v.y), std::min(bounds.min.z, v.z)};
        bounds.max = {std::max(bounds.max.x, v.x), std::max(bounds.max.y, v.y), std::max(bounds.max.z, v.z)};
        out.push_back(v);
    }
    return bounds;
}

}  // namespace holdout
