#include "platform/render/dynamic_mesh_batch.h"

#include "platform/engine/mesh.h"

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
    batch.begin(view_, {}, 0.2f);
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
    batch.begin(view_, {}, 0.2f);
    batch.add(at({0, 0, 10}, kGreen));
    batch.add(at({-10.5f, 0, 10}, kRed));
    EXPECT_EQ(batch.finish().size(), 6u);
    batch.begin(view_, {}, 0.2f);
    batch.add(at({0, 0, -5}, kWhite));
    EXPECT_TRUE(batch.finish().empty());
    batch.begin(view_, {}, 0.2f);
    batch.add(at({0, 0, 30}, kBlue));
    const std::vector<MergedVertex>& v = batch.finish();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].b, 255);
    EXPECT_FLOAT_EQ(v[0].z, 30.f);
}

// A box's triangles from the batch, as corners in world space.
struct Triangle {
    Vec3 a, b, c;
};

std::vector<Triangle> triangles(const std::vector<MergedVertex>& v, std::size_t from, std::size_t to) {
    std::vector<Triangle> out;
    for (std::size_t i = from; i + 2 < to; i += 3)
        out.push_back({{v[i].x, v[i].y, v[i].z},
                       {v[i + 1].x, v[i + 1].y, v[i + 1].z},
                       {v[i + 2].x, v[i + 2].y, v[i + 2].z}});
    return out;
}

// Closed solids seen from outside come first and all wind counter-clockwise about their outward
// side (clockwise on screen in this left-handed world), whichever way the mesh was wound and
// whether or not its model mirrors it; open meshes and solids the eye stands in come after, as
// they were.
TEST_F(DynamicMeshBatchTest, ClosedSolidsSeenFromOutsideComeFirstWoundOneWay) {
    auto box = Mesh::box({1, 1, 1});
    Mesh inverted = *box;  // the same box wound inside out
    for (std::size_t i = 0; i + 2 < inverted.positions.size(); i += 3)
        std::swap(inverted.positions[i + 1], inverted.positions[i + 2]);
    struct Case {
        const char* name;
        const Mesh* mesh;
        float scale_x;  // -1 mirrors
        Vec3 where;
        bool cullable;
    };
    const Case cases[] = {
        {"box ahead", box.get(), 1.f, {0, 0, 10}, true},
        {"inside-out box ahead", &inverted, 1.f, {0, 0, 10}, true},
        {"mirrored box ahead", box.get(), -1.f, {0, 0, 10}, true},
        {"box round the eye", box.get(), 1.f, {0, 0, 0.3f}, false},
        {"open triangle ahead", nullptr, 1.f, {0, 0, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeshDrawItem item = at(c.where, kWhite);
        if (c.mesh) {
            item.positions = &c.mesh->positions;
            item.normals = &c.mesh->normals;
        }
        item.model[0] = c.scale_x;
        DynamicMeshBatch batch;
        batch.begin(view_, {}, 0.2f);
        batch.add(item);
        const std::vector<MergedVertex>& v = batch.finish();
        ASSERT_FALSE(v.empty());
        EXPECT_EQ(batch.cullable_count(), c.cullable ? static_cast<int>(v.size()) : 0);
        if (!c.cullable) continue;
        for (const Triangle& t : triangles(v, 0, v.size())) {
            Vec3 outward = (t.a + t.b + t.c) * (1.f / 3.f) - c.where;
            EXPECT_GT(dot(cross(t.b - t.a, t.c - t.a), outward), 0.f);
        }
    }
}

}  // namespace
}  // namespace holdout
