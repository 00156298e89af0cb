/*
 * Builds the matrices that carry a world point to clip space and a normal to world space. A caller
 * multiplies perspective() by view(), and the product applies the right-hand matrix first. Nearly
 * all element access goes through at(row, column), so the storage order matters only where raw
 * arrays are copied in or handed out.
 */
#include "platform/render/camera_matrices.h"

#include <cmath>

namespace holdout {

Mat4 Mat4::identity() {
    Mat4 r;
    for (int i = 0; i < 4; ++i) r.at(i, i) = 1.f;
    return r;
}

Mat4 Mat4::from_column_major(const float* values) {
    Mat4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = values[i];
    return r;
}

Mat4 Mat4::view(const CameraView& camera) {
    Quat q = camera.rotation;
    Vec3 axes[3] = {q.right(), q.up(), q.forward()};
    Mat4 r = identity();
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) = axes[row].x;
        r.at(row, 1) = axes[row].y;
        r.at(row, 2) = axes[row].z;
        // Subtracts the eye's own position along each axis: with no rotation and the eye at z = 5,
        // this cell is -5 and a point at z = 8 gets depth 3.
        r.at(row, 3) = -dot(axes[row], camera.position);
    }
    return r;
}

Mat4 Mat4::perspective(const CameraView& camera, float aspect) {
    float n = camera.near_plane, f = camera.far_plane;
    float focal = 1.f / std::tan(camera.field_of_view * kDegToRad * 0.5f);
    Mat4 r;
    // A zero or negative aspect would divide by zero or mirror the picture, so it counts as
    // square.
    r.at(0, 0) = focal / (aspect > 0.f ? aspect : 1.f);
    r.at(1, 1) = focal;
    // View-space z grows away from the eye: near maps to -1 and far to +1, w takes z.
    r.at(2, 2) = (f + n) / (f - n);
    // With n = 1 and f = 3 the row is 2z - 3: z = 1 gives -1 over w = 1, and z = 3 gives 3 over w
    // = 3, which is +1.
    r.at(2, 3) = -2.f * f * n / (f - n);
    r.at(3, 2) = 1.f;
    return r;
}

std::array<float, 4> Mat4::transform(Vec3 p) const {
    std::array<float, 4> out{};
    for (int row = 0; row < 4; ++row)
        out[row] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
    return out;
}

std::array<float, 9> Mat4::normal_matrix() const {
    float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    float co00 = e * i - f * h, co01 = -(d * i - f * g), co02 = d * h - e * g;
    float co10 = -(b * i - c * h), co11 = a * i - c * g, co12 = -(a * h - b * g);
    float co20 = b * f - c * e, co21 = -(a * f - c * d), co22 = a * e - b * d;
    float det = a * co00 + b * co01 + c * co02;
    // A flattened or tiny model has no usable inverse, so its own upper 3 x 3 is returned, column
    // by column. A uniform scale below about 0.0001 already lands here.
    if (std::fabs(det) < 1e-12f) return {a, d, g, b, e, h, c, f, i};
    float s = 1.f / det;
    // The inverse transpose is the cofactor matrix over the determinant; stored column-major.
    return {co00 * s, co10 * s, co20 * s, co01 * s, co11 * s, co21 * s, co02 * s, co12 * s, co22 * s};
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.f;
            for (int k = 0; k < 4; ++k) sum += a.at(row, k) * b.at(k, col);
            r.at(row, col) = sum;
        }
    return r;
}

}  // namespace holdout
