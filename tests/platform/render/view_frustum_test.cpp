/*
 * Checks how a frustum built from a camera's projection and view matrices sorts axis-aligned boxes
 * into inside, outside or crossing. A table of boxes feeds one parameterized test whose camera
 * stays fixed at the origin. A second test moves and turns the camera, to show that the planes
 * follow it in world space.
 */
#include "platform/render/view_frustum.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace holdout {
namespace {

// Looking along +z from the origin: 90 degrees high and wide, from 0.1 to 100.
ViewFrustum straight_ahead() {
    CameraView camera;
    camera.field_of_view = 90.f;
    camera.near_plane = 0.1f;
    camera.far_plane = 100.f;
    return ViewFrustum::from_view_proj(Mat4::perspective(camera, 1.f) * Mat4::view(camera));
}

struct BoxCase {
    const char* name;
    Vec3 min, max;
    FrustumSide expected;
    friend void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }
};

// At 90 degrees the half width of the view equals the depth. Over z 9 to 11 the left edge runs
// from x -9 to -11, so a box ending at -12 is outside and one from -12 to -8 crosses.
const BoxCase kBoxes[] = {
    {"ahead", {-1, -1, 9}, {1, 1, 11}, FrustumSide::Inside},
    {"behind", {-1, -1, -11}, {1, 1, -9}, FrustumSide::Outside},
    {"beyond_far", {-1, -1, 101}, {1, 1, 103}, FrustumSide::Outside},
    {"left_of_view", {-30, -1, 9}, {-12, 1, 11}, FrustumSide::Outside},
    {"above_view", {-1, 12, 9}, {1, 14, 11}, FrustumSide::Outside},
    {"across_left_edge", {-12, -1, 9}, {-8, 1, 11}, FrustumSide::Crossing},
    {"through_near_plane", {-0.2f, -0.2f, 0.05f}, {0.2f, 0.2f, 0.3f}, FrustumSide::Crossing},
    {"around_the_camera", {-200, -200, -200}, {200, 200, 200}, FrustumSide::Crossing},
    {"empty", {1e30f, 1e30f, 1e30f}, {-1e30f, -1e30f, -1e30f}, FrustumSide::Outside},
};

class FrustumBoxes : public ::testing::TestWithParam<BoxCase> {};

TEST_P(FrustumBoxes, SortsBoxesByWhatTheCameraSees) {
    const BoxCase& c = GetParam();
    EXPECT_EQ(straight_ahead().classify({c.min, c.max}), c.expected);
}

// GoogleTest takes only letters, digits and underscores in these names, and no two may be equal.
INSTANTIATE_TEST_SUITE_P(Boxes, FrustumBoxes, ::testing::ValuesIn(kBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

// The planes come from the camera, not from a fixed view: turned right, ahead is now +x.
TEST(ViewFrustum, FollowsTheCamerasTurnAndPosition) {
    CameraView camera;
    camera.position = {5, 0, 0};
    camera.rotation = Quat::euler(0, 90);
    ViewFrustum view =
        ViewFrustum::from_view_proj(Mat4::perspective(camera, 16.f / 9.f) * Mat4::view(camera));
    EXPECT_EQ(view.classify({{14, -1, -1}, {16, 1, 1}}), FrustumSide::Inside);
    // This box was ahead of the unturned camera. Now it lies 4 to 6 units behind, as the camera
    // looks along +x from x 5.
    EXPECT_EQ(view.classify({{-1, -1, 9}, {1, 1, 11}}), FrustumSide::Outside);
}

}  // namespace
}  // namespace holdout
