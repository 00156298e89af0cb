// The order of the solid meshes drawn one by one: nearest first, the largest last, and only the
// meshes that pass draws on its own.

#include "platform/render/opaque_draw_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/engine/mesh.h"

namespace holdout {
namespace {

// Copies the scale and position into a column-major matrix, the translation in its last four
// floats. The item keeps pointers to the mesh's arrays, so the mesh must outlive it.
MeshDrawItem placed(const Mesh& mesh, Vec3 at, float scale = 1.f) {
    MeshDrawItem item;
    item.positions = &mesh.positions;
    item.normals = &mesh.normals;
    const float m[16] = {scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, scale, 0, at.x, at.y, at.z, 1};
    std::copy(m, m + 16, item.model);
    return item;
}

// The ground is centred 2 units below the camera, so by distance alone it would come first; its
// size sends it last. The crates at 5, 20 and 40 then follow by distance, and the sixfold scale of
// the one at 20 is not enough to move it behind the one at 40.
TEST(OpaqueDrawOrder, NearestFirstAndTheGroundUnderEverythingLast) {
    auto crate = Mesh::box({1, 1, 1});
    auto ground = Mesh::plane(400, 400);
    DrawList frame;
    frame.camera.position = {0, 2, 0};
    frame.meshes = {placed(*ground, {}), placed(*crate, {0, 0, 40}), placed(*crate, {0, 0, 5}),
                    placed(*crate, {0, 0, 20}, 6.f)};
    OpaqueDrawOrder order;
    EXPECT_EQ(order.sort(frame), (std::vector<std::size_t>{2, 3, 1, 0}));
}

// The result holds indices into frame.meshes, not positions among the meshes kept: of six, the
// crate at 4 (index 5) precedes the one at 9 (index 0).
TEST(OpaqueDrawOrder, LeavesOutDynamicTranslucentInvisibleAndEmptyMeshes) {
    auto crate = Mesh::box({1, 1, 1});
    Mesh empty;
    DrawList frame;
    frame.meshes = {placed(*crate, {0, 0, 9}), placed(*crate, {0, 0, 8}), placed(*crate, {0, 0, 7}),
                    placed(*crate, {0, 0, 6}), placed(empty, {0, 0, 5}),  placed(*crate, {0, 0, 4})};
    frame.meshes[1].dynamic = true;
    frame.meshes[2].color.a = 0.5f;
    frame.meshes[3].color.a = 0.f;
    OpaqueDrawOrder order;
    EXPECT_EQ(order.sort(frame), (std::vector<std::size_t>{5, 0}));
}

TEST(OpaqueDrawOrder, EqualRanksKeepTheScenesOrder) {
    auto crate = Mesh::box({1, 1, 1});
    DrawList frame;
    frame.meshes = {placed(*crate, {3, 0, 0}), placed(*crate, {-3, 0, 0}), placed(*crate, {0, 0, 3})};
    OpaqueDrawOrder order;
    EXPECT_EQ(order.sort(frame), (std::vector<std::size_t>{0, 1, 2}));
}

}  // namespace
}  // namespace holdout
