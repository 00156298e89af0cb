#include "platform/render/dynamic_mesh_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace holdout {
namespace {

// A camera at the origin looking along +z, and one small triangle placed by translation alone.
class DynamicMeshBatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CameraView camera;
        view_ = ViewFrustum::from_view_proj(Mat4::perspective(camera, 16.f / 9.f) * Mat4::view(camera));
    }

    MeshDrawItem at(Vec3 where, Color color) const {
        MeshDrawItem item;
        item.positions = &positions_;
        item.normals = &normals_;
        item.color = color;
        float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, where.x, where.y, where.z, 1};
        std::copy(m, m + 16, item.model);
        return item;
    }

    ViewFrustum view_;
    const std::vector<Vec3> positions_ = {{0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}};
    const std::vector<Vec3> normals_ = std::vector<Vec3>(3, Vec3{0, 0, -1});
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

TEST_F(DynamicMeshBatchTest, LeavesOutWhatIsOutOfViewAndPutsEdgeCrossersLast) {
    DynamicMeshBatch batch;
    batch.begin(view_);
    batch.add(at({-10.5f, 0, 10}, kRed));  // across the left edge, 10.26 from the centre at this depth
    batch.add(at({0, 0, -5}, kWhite));     // behind the camera
    batch.add(at({0, 0, 10}, kGreen));     // in view
    batch.add(at({0, 0, 20}, kBlue));      // in view
    const std::vector<MergedVertex>& v = batch.finish();
    ASSERT_EQ(v.size(), 9u);
    struct Rgb {
        std::uint8_t r, g, b;
    };
    const Rgb order[] = {{0, 255, 0}, {0, 0, 255}, {255, 0, 0}};  // green, blue, then red
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Rgb& want = order[i / 3];
        EXPECT_EQ(v[i].r, want.r) << "vertex " << i;
        EXPECT_EQ(v[i].g, want.g) << "vertex " << i;
        EXPECT_EQ(v[i].b, want.b) << "vertex " << i;
    }
    EXPECT_FLOAT_EQ(v[0].z, 10.f);
    EXPECT_FLOAT_EQ(v[3].z, 20.f);
    EXPECT_FLOAT_EQ(v[6].x, -10.5f);
}

TEST_F(DynamicMeshBatchTest, StartsAfreshEachFrame) {
    DynamicMeshBatch batch;
    batch.begin(view_);
    batch.add(at({0, 0, 10}, kGreen));
    batch.add(at({-10.5f, 0, 10}, kRed));
    EXPECT_EQ(batch.finish().size(), 6u);
    batch.begin(view_);
    batch.add(at({0, 0, -5}, kWhite));
    EXPECT_TRUE(batch.finish().empty());
    batch.begin(view_);
    batch.add(at({0, 0, 30}, kBlue));
    const std::vector<MergedVertex>& v = batch.finish();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].b, 255);
    EXPECT_FLOAT_EQ(v[0].z, 30.f);
}

}  // namespace
}  // namespace holdout
