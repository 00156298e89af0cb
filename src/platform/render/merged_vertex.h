#pragma once
// Small moving meshes drawn as one: each item's triangles moved into world space on the CPU,
// with its colour and lighting flag carried per vertex, ready for one streamed upload and one
// draw. Pure maths, no GL, so the transforms can be tested directly.

#include <cstdint>
#include <vector>

#include "platform/engine/draw_list.h"

namespace holdout {

struct MergedVertex {
    float x = 0.f, y = 0.f, z = 0.f;     // world position
    float nx = 0.f, ny = 1.f, nz = 0.f;  // world normal, not normalised: the shader does that
    std::uint8_t r = 255, g = 255, b = 255;
    std::uint8_t lit = 255;  // 255 lit, 0 unlit: read by the shader as a 0 … 1 weight
};

// World-space box around some vertices; empty (min above max) when there are none.
struct WorldBounds {
    Vec3 min{1e30f, 1e30f, 1e30f};
    Vec3 max{-1e30f, -1e30f, -1e30f};
    bool empty() const { return min.x > max.x; }
};

// Appends the item's whole triangles, transformed by its model matrix, and returns the bounds of
// what it appended. Normals go through the inverse transpose, so they stay perpendicular to
// their faces under non-uniform scale. A mesh without matching normals gets "up" in its own
// space, as the per-mesh path gives it.
WorldBounds append_transformed(const MeshDrawItem& item, std::vector<MergedVertex>& out);

}  // namespace holdout
