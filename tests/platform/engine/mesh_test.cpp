// Low-poly mesh primitives: closed shapes whose faces point outwards, and models built of parts.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace holdout
