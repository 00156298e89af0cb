#pragma once
// View, projection and normal matrices for the 3D pass, column-major as OpenGL takes them.
// The world is left-handed (+x right, +y up, +z forward), so the view keeps +z as depth and the
// projection maps it into OpenGL's clip space without a mirror.

#include <array>

#include "platform/engine/draw_list.h"
#include "platform/engine/math.h"

namespace holdout {

struct Mat4 {
    std::array<float, 16> m{};  // column-major: m[column * 4 + row]

    static Mat4 identity();
    static Mat4 from_column_major(const float* values);
    static Mat4 view(const CameraView& camera);
    static Mat4 perspective(const CameraView& camera, float aspect);

    float at(int row, int column) const { return m[column * 4 + row]; }
    float& at(int row, int column) { return m[column * 4 + row]; }
    // Homogeneous transform of a point (w = 1).
    std::array<float, 4> transform(Vec3 point) const;
    // Inverse transpose of the upper 3 x 3, for normals under non-uniform scale; column-major.
    std::array<float, 9> normal_matrix() const;

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
};

}  // namespace holdout
