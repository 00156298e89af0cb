#include "platform/render/view_frustum.h"

namespace holdout {

// A point is in view when -w <= x, y, z <= w in clip space: each bound is one row of the matrix
// added to or taken from its last row.
ViewFrustum ViewFrustum::from_view_proj(const Mat4& m) {
    ViewFrustum f;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = 0; sign < 2; ++sign) {
            float s = sign == 0 ? 1.f : -1.f;
            Plane& p = f.planes_[axis * 2 + sign];
            p.normal = {m.at(3, 0) + s * m.at(axis, 0), m.at(3, 1) + s * m.at(axis, 1),
                        m.at(3, 2) + s * m.at(axis, 2)};
            p.offset = m.at(3, 3) + s * m.at(axis, 3);
        }
    return f;
}

FrustumSide ViewFrustum::classify(const WorldBounds& box) const {
    if (box.empty()) return FrustumSide::Outside;
    FrustumSide side = FrustumSide::Inside;
    for (const Plane& p : planes_) {
        // The box's corners furthest along the plane's normal and furthest against it.
        Vec3 far{p.normal.x >= 0.f ? box.max.x : box.min.x, p.normal.y >= 0.f ? box.max.y : box.min.y,
                 p.normal.z >= 0.f ? box.max.z : box.min.z};
        Vec3 near{p.normal.x >= 0.f ? box.min.x : box.max.x, p.normal.y >= 0.f ? box.min.y : box.max.y,
                  p.normal.z >= 0.f ? box.min.z : box.max.z};
        if (dot(p.normal, far) + p.offset < 0.f) return FrustumSide::Outside;
        if (dot(p.normal, near) + p.offset < 0.f) side = FrustumSide::Crossing;
    }
    return side;
}

}  // namespace holdout
