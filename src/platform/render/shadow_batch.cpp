/*
 * Rebuilds the frame's shadow vertices from scratch: each visible shadow becomes six vertices,
 * while those with no darkness or outside the view add none.
 */
#include "platform/render/shadow_batch.h"

#include <algorithm>

namespace holdout {

void ShadowBatch::build(const std::vector<ShadowDrawItem>& shadows, const ViewFrustum& view) {
    vertices_.clear();
    for (const ShadowDrawItem& s : shadows) {
        if (s.darkness <= 0.f) continue;
        const float soft = std::max(s.softness, 0.f);
        // Half size 1 by 0.5 with softness 0.2 gives a quad of half size 1.2 by 0.7.
        const float ex = s.half_size.x + soft, ez = s.half_size.y + soft;  // the quad's half size
        const Vec3 ax = s.axis_x;
        // An axis_x of (1, 0, 0) gives (0, 0, 1).
        const Vec3 az{-ax.z, 0.f, ax.x};  // the object's z, a quarter turn from its x
        const Vec3 centre = s.centre + Vec3{0.f, kLift, 0.f};
        const float corners[4][2] = {{-ex, -ez}, {ex, -ez}, {ex, ez}, {-ex, ez}};
        Vec3 at[4];
        WorldBounds bounds;
        for (int i = 0; i < 4; ++i) {
            at[i] = centre + ax * corners[i][0] + az * corners[i][1];
            bounds.min = {std::min(bounds.min.x, at[i].x), std::min(bounds.min.y, at[i].y),
                          std::min(bounds.min.z, at[i].z)};
            bounds.max = {std::max(bounds.max.x, at[i].x), std::max(bounds.max.y, at[i].y),
                          std::max(bounds.max.z, at[i].z)};
        }
        if (view.classify(bounds) == FrustumSide::Outside) continue;
        // Two triangles sharing the diagonal from corner 0 to corner 2.
        for (int i : {0, 1, 2, 0, 2, 3}) {
            ShadowVertex v;
            v.x = at[i].x;
            v.y = at[i].y;
            v.z = at[i].z;
            // Runs past half_x by the softness at the corners, which leaves the shader room for
            // the fade.
            v.local_x = corners[i][0];
            v.local_z = corners[i][1];
            v.half_x = s.half_size.x;
            v.half_z = s.half_size.y;
            v.softness = soft;
            v.darkness = std::min(s.darkness, 1.f);
            vertices_.push_back(v);
        }
    }
}

}  // namespace holdout
