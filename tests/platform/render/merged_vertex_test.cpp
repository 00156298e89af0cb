#include "platform/render/merged_vertex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

namespace holdout {
namespace {

// The model matrix of a translation, a rotation and a scale applied in that order outward.
void write_model(Vec3 translation, Quat rotation, Vec3 scale, float out[16]) {
    Vec3 x = rotation * Vec3{scale.x, 0, 0}, y = rotation * Vec3{0, scale.y, 0},
         z = rotation * Vec3{0, 0, scale.z};
    const float m[16] = {x.x, x.y, x.z, 0, y.x,           y.y,           y.z,           0,
                         z.x, z.y, z.z, 0, translation.x, translation.y, translation.z, 1};
    std::copy(m, m + 16, out);
}

// One slanted triangle: its face normal is not along an axis, so a normal moved by the model
// matrix itself (instead of its inverse transpose) tilts off the face under non-uniform scale.
const std::vector<Vec3> kPositions = {{0, 0, 0}, {1, -1, 0}, {0, 0, 1}};
const Vec3 kSlantedNormal = Vec3{1, 1, 0}.normalized();
const std::vector<Vec3> kNormals(3, kSlantedNormal);

struct TransformCase {
    const char* name;
    Vec3 translation;
    Quat rotation;
    Vec3 scale;
    Vec3 expected[3];      // world positions
    Vec3 expected_normal;  // world, unit
    friend void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }
};

const float kInvSqrt2 = 1.f / std::sqrt(2.f);
const float kInvSqrt5 = 1.f / std::sqrt(5.f);

const TransformCase kCases[] = {
    {"identity",
     {},
     Quat::identity(),
     {1, 1, 1},
     {{0, 0, 0}, {1, -1, 0}, {0, 0, 1}},
     {kInvSqrt2, kInvSqrt2, 0}},
    {"translation",
     {3, -2, 5},
     Quat::identity(),
     {1, 1, 1},
     {{3, -2, 5}, {4, -3, 5}, {3, -2, 6}},
     {kInvSqrt2, kInvSqrt2, 0}},
    // A quarter turn about +y takes +x to -z and +z to +x.
    {"quarter_turn_about_y",
     {},
     Quat::axis_angle({0, 1, 0}, 90),
     {1, 1, 1},
     {{0, 0, 0}, {0, -1, -1}, {1, 0, 0}},
     {0, kInvSqrt2, -kInvSqrt2}},
    {"uniform_scale",
     {},
     Quat::identity(),
     {2, 2, 2},
     {{0, 0, 0}, {2, -2, 0}, {0, 0, 2}},
     {kInvSqrt2, kInvSqrt2, 0}},
    // Stretching x by 2 turns the face's in-plane direction (1, -1, 0) into (2, -1, 0), so its
    // normal becomes (1, 2, 0) / sqrt 5, not the (2, 1, 0) / sqrt 5 of the matrix itself.
    {"non_uniform_scale",
     {},
     Quat::identity(),
     {2, 1, 1},
     {{0, 0, 0}, {2, -1, 0}, {0, 0, 1}},
     {kInvSqrt5, 2 * kInvSqrt5, 0}},
    {"scaled_turned_and_moved",
     {1, 0, 0},
     Quat::axis_angle({0, 1, 0}, 90),
     {2, 1, 1},
     {{1, 0, 0}, {1, -1, -2}, {2, 0, 0}},
     {0, 2 * kInvSqrt5, -kInvSqrt5}},
    // A mirror flips the winding, but the normal must still leave the face on the same side.
    {"mirror_in_x",
     {},
     Quat::identity(),
     {-1, 1, 1},
     {{0, 0, 0}, {-1, -1, 0}, {0, 0, 1}},
     {-kInvSqrt2, kInvSqrt2, 0}},
};

void expect_near(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

class MergedVertexTransforms : public ::testing::TestWithParam<TransformCase> {};

TEST_P(MergedVertexTransforms, PositionsByTheModelNormalsStayPerpendicularToTheFace) {
    const TransformCase& c = GetParam();
    MeshDrawItem item;
    item.positions = &kPositions;
    item.normals = &kNormals;
    write_model(c.translation, c.rotation, c.scale, item.model);
    std::vector<MergedVertex> out;
    WorldBounds bounds = append_transformed(item, out);
    ASSERT_EQ(out.size(), 3u);
    Vec3 world[3];
    for (int i = 0; i < 3; ++i) world[i] = {out[i].x, out[i].y, out[i].z};
    for (int i = 0; i < 3; ++i) {
        expect_near(world[i], c.expected[i], "position " + std::to_string(i));
        // The shader normalises, so only the direction counts here.
        Vec3 n = Vec3{out[i].nx, out[i].ny, out[i].nz}.normalized();
        expect_near(n, c.expected_normal, "normal " + std::to_string(i));
        EXPECT_NEAR(dot(n, world[1] - world[0]), 0.f, 1e-5f) << "normal " << i << " off the face";
        EXPECT_NEAR(dot(n, world[2] - world[0]), 0.f, 1e-5f) << "normal " << i << " off the face";
    }
    auto lowest = [&](float Vec3::*axis) {
        return std::min({c.expected[0].*axis, c.expected[1].*axis, c.expected[2].*axis});
    };
    auto highest = [&](float Vec3::*axis) {
        return std::max({c.expected[0].*axis, c.expected[1].*axis, c.expected[2].*axis});
    };
    expect_near(bounds.min, {lowest(&Vec3::x), lowest(&Vec3::y), lowest(&Vec3::z)}, "bounds min");
    expect_near(bounds.max, {highest(&Vec3::x), highest(&Vec3::y), highest(&Vec3::z)}, "bounds max");
}

INSTANTIATE_TEST_SUITE_P(Models, MergedVertexTransforms, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MergedVertex, AppendsAfterWhatIsThereWithTheItemsColourAndLighting) {
    MeshDrawItem lit;
    lit.positions = &kPositions;
    lit.normals = &kNormals;
    write_model({0, 0, 10}, Quat::identity(), {1, 1, 1}, lit.model);
    lit.color = Color::rgba(255, 128, 0);
    MeshDrawItem unlit = lit;
    unlit.unlit = true;
    unlit.color = {0.2f, 1.5f, -1.f, 1.f};  // out-of-range channels clamp instead of wrapping
    std::vector<MergedVertex> out;
    append_transformed(lit, out);
    append_transformed(unlit, out);
    ASSERT_EQ(out.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(out[i].r, 255);
        EXPECT_EQ(out[i].g, 128);
        EXPECT_EQ(out[i].b, 0);
        EXPECT_EQ(out[i].lit, 255);
        EXPECT_EQ(out[i + 3].r, 51);
        EXPECT_EQ(out[i + 3].g, 255);
        EXPECT_EQ(out[i + 3].b, 0);
        EXPECT_EQ(out[i + 3].lit, 0);
    }
    EXPECT_FLOAT_EQ(out[3].z, 10.f);
}

// Only whole triangles are drawn, and a mesh whose normals do not match its positions is lit
// as if facing up in its own space, as the per-mesh path does.
TEST(MergedVertex, DropsAPartTriangleAndFacesUpWithoutMatchingNormals) {
    const std::vector<Vec3> positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {5, 5, 5}};
    const std::vector<Vec3> too_few_normals = {{1, 0, 0}};
    MeshDrawItem item;
    item.positions = &positions;
    item.normals = &too_few_normals;
    write_model({}, Quat::axis_angle({0, 0, 1}, 90), {1, 1, 1}, item.model);  // up turns to -x
    std::vector<MergedVertex> out;
    append_transformed(item, out);
    ASSERT_EQ(out.size(), 3u);
    for (const MergedVertex& v : out)
        expect_near(Vec3{v.nx, v.ny, v.nz}.normalized(), {-1, 0, 0}, "up, turned");

    const std::vector<Vec3> two = {{0, 0, 0}, {1, 0, 0}};
    item.positions = &two;
    append_transformed(item, out);
    item.positions = nullptr;
    EXPECT_TRUE(append_transformed(item, out).empty());
    EXPECT_EQ(out.size(), 3u);
}

}  // namespace
}  // namespace holdout
