/*
 * Checks how ground shadows become triangles for a single vertex stream. Each test builds a batch
 * from a few shadow items and the same camera frustum, then reads the vertices back. Size,
 * softness and direction must show in the corner positions, while shadows that cannot be seen must
 * add no vertices.
 */
#include "platform/render/shadow_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace holdout {
namespace {

// A camera 2 m up at the origin looking along +z, slightly down.
ViewFrustum forward_view() {
    CameraView camera;
    camera.position = {0, 2, 0};
    camera.rotation = Quat::euler(10, 0);
    // The view matrix is applied first and the projection second, so the frustum planes come out
    // in world space, where the shadow centres are given.
    return ViewFrustum::from_view_proj(Mat4::perspective(camera, 16.f / 9.f) * Mat4::view(camera));
}

// The axis is the direction on the ground along which half.x is measured; half.y runs across it.
ShadowDrawItem shadow_at(Vec3 centre, Vec2 half, float softness, Vec3 axis = {1, 0, 0}) {
    ShadowDrawItem s;
    s.centre = centre;
    s.axis_x = axis;
    s.half_size = half;
    s.softness = softness;
    s.darkness = 0.5f;
    return s;
}

TEST(ShadowBatchTest, EachShadowInViewIsOneQuadGrownByItsSoftEdgeJustAboveTheGround) {
    ShadowBatch batch;
    batch.build({shadow_at({0, 0, 10}, {1.f, 0.5f}, 0.25f)}, forward_view());
    const auto& v = batch.vertices();
    ASSERT_EQ(v.size(), 6u);
    // Starting the minimums high and the maximums low lets the first vertex replace them all.
    float min_x = 1e9f, max_x = -1e9f, min_z = 1e9f, max_z = -1e9f;
    for (const ShadowVertex& vertex : v) {
        EXPECT_FLOAT_EQ(vertex.y, ShadowBatch::kLift);
        min_x = std::min(min_x, vertex.x);
        max_x = std::max(max_x, vertex.x);
        min_z = std::min(min_z, vertex.z);
        max_z = std::max(max_z, vertex.z);
        // The shader fades by the distance beyond the core: corners lie a soft edge out on both axes.
        EXPECT_FLOAT_EQ(std::abs(vertex.local_x), 1.25f);
        EXPECT_FLOAT_EQ(std::abs(vertex.local_z), 0.75f);
        // The half sizes stay those of the core, 1 by 0.5, although the corners are pushed out to
        // 1.25 by 0.75. The difference is the soft edge.
        EXPECT_FLOAT_EQ(vertex.half_x, 1.f);
        EXPECT_FLOAT_EQ(vertex.half_z, 0.5f);
    }
    EXPECT_FLOAT_EQ(min_x, -1.25f);
    EXPECT_FLOAT_EQ(max_x, 1.25f);
    // The depth is centred on z = 10: 10 - 0.5 - 0.25 = 9.25, and 10.75 on the far side.
    EXPECT_FLOAT_EQ(min_z, 9.25f);
    EXPECT_FLOAT_EQ(max_z, 10.75f);
}

TEST(ShadowBatchTest, AShadowTurnsWithItsObject) {
    ShadowBatch batch;
    // Turned a quarter: the long side now runs along the world's z.
    batch.build({shadow_at({0, 0, 10}, {2.f, 0.1f}, 0.f, {0, 0, 1})}, forward_view());
    const auto& v = batch.vertices();
    ASSERT_EQ(v.size(), 6u);
    for (const ShadowVertex& vertex : v) {
        // With the axis along z, the half size of 2 spans z from 8 to 12 and the 0.1 spans x.
        // Softness is 0, so nothing is added.
        EXPECT_NEAR(std::abs(vertex.x), 0.1f, 1e-5f);
        EXPECT_NEAR(std::abs(vertex.z - 10.f), 2.f, 1e-5f);
    }
}

// The first shadow lies behind the camera and the second has no darkness, so six vertices must
// remain, those of the third.
TEST(ShadowBatchTest, LeavesOutShadowsOutOfViewAndThoseWithoutDarkness) {
    ShadowDrawItem faint = shadow_at({0, 0, 10}, {1, 1}, 0.2f);
    faint.darkness = 0.f;
    ShadowBatch batch;
    batch.build({shadow_at({0, 0, -10}, {1, 1}, 0.2f), faint, shadow_at({0, 0, 20}, {1, 1}, 0.2f)},
                forward_view());
    ASSERT_EQ(batch.vertices().size(), 6u);
    // Identifies the survivor by its near edge: 20 - 1 - 0.2 = 18.8.
    EXPECT_NEAR(batch.vertices()[0].z, 19.f - 0.2f, 1e-4f);
}

}  // namespace
}  // namespace holdout
