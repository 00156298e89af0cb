// Low-poly mesh primitives: closed shapes whose faces point outwards, and models built of parts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/mesh.h"

namespace holdout {
namespace {

struct PrimitiveCase {
    const char* name;
    std::function<std::shared_ptr<const Mesh>()> make;
    size_t triangles;
};

TEST(MeshPrimitivesTest, EveryFaceOfAPrimitivePointsAwayFromItsCentre) {
    const PrimitiveCase cases[] = {
        {"box",
         [] {
             return Mesh::box({1.f, 2.f, 3.f});
         },
         12},
        {"cylinder", [] { return Mesh::cylinder(0.5f, 2.f, 6); }, 24},
        {"sphere", [] { return Mesh::sphere(1.f, 4, 6); }, 36},
        {"cone", [] { return Mesh::cone(0.5f, 1.f, 6); }, 12},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = c.make();
        ASSERT_EQ(mesh->triangle_count(), c.triangles);
        ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
        for (size_t t = 0; t < mesh->triangle_count(); ++t) {
            Vec3 a = mesh->positions[3 * t], b = mesh->positions[3 * t + 1], c3 = mesh->positions[3 * t + 2];
            Vec3 centroid = (a + b + c3) / 3.f;
            Vec3 winding = cross(b - a, c3 - a);
            EXPECT_GT(dot(winding, centroid), 0.f) << "triangle " << t << " is wound inwards";
            EXPECT_GT(dot(mesh->normals[3 * t], centroid), 0.f)
                << "triangle " << t << " has an inward normal";
        }
    }
}

TEST(MeshPrimitivesTest, AppendTurnsThenMovesThePartAndItsNormals) {
    Mesh model;
    auto part = Mesh::box({1.f, 1.f, 1.f});
    model.append(*part, {0.f, 0.f, 5.f}, Quat::axis_angle({0, 1, 0}, 90.f));
    model.append(*part);
    ASSERT_EQ(model.triangle_count(), 24u);
    // The first face of a box is its back (-z); turned a quarter right it faces -x.
    EXPECT_NEAR(model.normals[0].x, -1.f, 1e-5f);
    EXPECT_NEAR(model.normals[0].z, 0.f, 1e-5f);
    Vec3 centre;
    for (size_t i = 0; i < 36; ++i) centre += model.positions[i];
    centre = centre / 36.f;
    EXPECT_NEAR(centre.z, 5.f, 1e-4f);
}

// A texture drawn at scale 1 repeats every metre: each face of a box spans its own size in
// texture units, from 0, and walls stand upright (v = 0 along their top edge).
TEST(MeshPrimitivesTest, BoxFacesSpanTheirSizeInMetresAndWallsStandUpright) {
    auto box = Mesh::box({4.f, 2.f, 1.f});
    ASSERT_EQ(box->uvs.size(), box->positions.size());
    struct FaceCase {
        const char* name;
        Vec3 normal;
        Vec2 span;  // extent of u and v over the face
    };
    const FaceCase cases[] = {
        {"front", {0, 0, 1}, {4.f, 2.f}}, {"back", {0, 0, -1}, {4.f, 2.f}},
        {"right", {1, 0, 0}, {1.f, 2.f}}, {"left", {-1, 0, 0}, {1.f, 2.f}},
        {"top", {0, 1, 0}, {4.f, 1.f}},   {"bottom", {0, -1, 0}, {4.f, 1.f}},
    };
    for (const FaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
        int found = 0;
        for (size_t i = 0; i < box->positions.size(); ++i) {
            if (dot(box->normals[i], c.normal) < 0.99f) continue;
            ++found;
            Vec2 uv = box->uvs[i];
            low = {std::min(low.x, uv.x), std::min(low.y, uv.y)};
            high = {std::max(high.x, uv.x), std::max(high.y, uv.y)};
            if (c.normal.y == 0.f) {
                // The top edge of a wall is v = 0, its foot v = its height.
                EXPECT_NEAR(uv.y, 1.f - box->positions[i].y, 1e-5f);
            }
        }
        ASSERT_EQ(found, 6);
        EXPECT_NEAR(low.x, 0.f, 1e-5f);
        EXPECT_NEAR(low.y, 0.f, 1e-5f);
        EXPECT_NEAR(high.x, c.span.x, 1e-5f);
        EXPECT_NEAR(high.y, c.span.y, 1e-5f);
    }
}

TEST(MeshPrimitivesTest, EveryPrimitiveHasOneTextureCoordinatePerPosition) {
    const std::pair<const char*, std::shared_ptr<const Mesh>> cases[] = {
        {"box", Mesh::box({1, 1, 1})},   {"cylinder", Mesh::cylinder(0.5f, 1.f)},
        {"sphere", Mesh::sphere(0.5f)},  {"plane", Mesh::plane(2.f, 3.f)},
        {"cone", Mesh::cone(0.5f, 1.f)}, {"square ring", Mesh::square_ring(6.f, 2.f)},
    };
    for (const auto& [name, mesh] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(mesh->uvs.size(), mesh->positions.size());
    }
}

// The ring faces up, covers the square round the hole once and nothing of the hole, and its
// texture runs on across it as on one plane of the outer size.
TEST(MeshPrimitivesTest, SquareRingCoversItsFrameOnceAndLeavesTheHoleOpen) {
    auto ring = Mesh::square_ring(6.f, 2.f);
    auto plane = Mesh::plane(6.f, 6.f);
    float area = 0.f;
    for (size_t t = 0; t + 2 < ring->positions.size(); t += 3) {
        Vec3 a = ring->positions[t], b = ring->positions[t + 1], c = ring->positions[t + 2];
        Vec3 n = cross(b - a, c - a);
        EXPECT_GT(n.y, 0.f) << "triangle " << t / 3;
        area += n.y * 0.5f;
        Vec3 centre = (a + b + c) * (1.f / 3.f);
        EXPECT_FALSE(std::abs(centre.x) < 1.f && std::abs(centre.z) < 1.f) << "triangle " << t / 3;
    }
    EXPECT_NEAR(area, 36.f - 4.f, 1e-3f);
    for (size_t i = 0; i < ring->positions.size(); ++i) {
        Vec3 p = ring->positions[i];
        EXPECT_NEAR(ring->uvs[i].x, p.x - plane->positions[0].x, 1e-5f);
        EXPECT_NEAR(ring->uvs[i].y, p.z - plane->positions[0].z, 1e-5f);
    }
}

// Appending keeps the coordinates one per position, whichever side had them, so a renderer can
// index them with the positions.
TEST(MeshPrimitivesTest, AppendKeepsTextureCoordinatesAlignedWithPositions) {
    Mesh bare;
    bare.add_triangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    auto textured = Mesh::plane(2.f, 2.f);

    Mesh bare_first = bare;
    bare_first.append(*textured);
    ASSERT_EQ(bare_first.uvs.size(), bare_first.positions.size());
    EXPECT_EQ(bare_first.uvs[0], (Vec2{0.f, 0.f}));
    EXPECT_EQ(bare_first.uvs[3], textured->uvs[0]);

    Mesh textured_first = *textured;
    textured_first.append(bare);
    ASSERT_EQ(textured_first.uvs.size(), textured_first.positions.size());
    EXPECT_EQ(textured_first.uvs[0], textured->uvs[0]);
    EXPECT_EQ(textured_first.uvs.back(), (Vec2{0.f, 0.f}));

    Mesh neither = bare;
    neither.append(bare);
    EXPECT_TRUE(neither.uvs.empty());
}
}  // namespace
}  // namespace holdout
