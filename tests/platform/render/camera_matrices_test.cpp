#include "platform/render/camera_matrices.h"

#include <gtest/gtest.h>

#include <string>

namespace holdout {
namespace {

struct Ndc {
    float x, y, z;
};

Ndc project(const CameraView& camera, Vec3 world, float aspect = 16.f / 9.f) {
    Mat4 m = Mat4::perspective(camera, aspect) * Mat4::view(camera);
    auto c = m.transform(world);
    return {c[0] / c[3], c[1] / c[3], c[2] / c[3]};
}

struct CameraCase {
    const char* name;
    Vec3 position;
    Quat rotation;
};

const CameraCase kCameras[] = {
    {"at origin", {0, 0, 0}, Quat::identity()},
    {"moved", {5, 2, -7}, Quat::identity()},
    {"turned right", {1, 1.7f, 3}, Quat::euler(0, 90)},
    {"looking down and left", {-4, 10, 2}, Quat::euler(35, -120)},
    {"rolled", {0, 2, 0}, Quat::euler(10, 30, 20)},
};

class CameraCases : public ::testing::TestWithParam<CameraCase> {};

// The world is left-handed: what is ahead is centred, what is to the camera's right shows on
// the right of the screen and what is above it shows higher, with no mirror.
TEST_P(CameraCases, AheadIsCentredRightIsRightUpIsUp) {
    CameraView camera;
    camera.position = GetParam().position;
    camera.rotation = GetParam().rotation;
    Vec3 ahead = camera.position + camera.rotation.forward() * 10.f;

    Ndc centre = project(camera, ahead);
    EXPECT_NEAR(centre.x, 0.f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.f, 1e-4f);
    EXPECT_GT(centre.z, -1.f);
    EXPECT_LT(centre.z, 1.f);

    EXPECT_GT(project(camera, ahead + camera.rotation.right()).x, 0.05f);
    EXPECT_LT(project(camera, ahead - camera.rotation.right()).x, -0.05f);
    EXPECT_GT(project(camera, ahead + camera.rotation.up()).y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraCases, ::testing::ValuesIn(kCameras), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (ch == ' ') ch = '_';
    return n;
});

TEST(CameraMatrices, NearAndFarPlanesBoundTheDepthRange) {
    CameraView camera;
    camera.near_plane = 0.5f;
    camera.far_plane = 200.f;
    EXPECT_NEAR(project(camera, {0, 0, 0.5f}).z, -1.f, 1e-4f);
    EXPECT_NEAR(project(camera, {0, 0, 200.f}).z, 1.f, 1e-4f);
    EXPECT_LT(project(camera, {0, 0, 20.f}).z, project(camera, {0, 0, 40.f}).z);
}

TEST(CameraMatrices, FieldOfViewIsVertical) {
    CameraView camera;
    camera.field_of_view = 90.f;
    // At 45° above the axis the point sits on the top edge, whatever the aspect.
    EXPECT_NEAR(project(camera, {0, 10, 10}, 2.f).y, 1.f, 1e-4f);
    EXPECT_NEAR(project(camera, {20, 0, 10}, 2.f).x, 1.f, 1e-4f);
}

TEST(CameraMatrices, NormalsStayPerpendicularUnderNonUniformScale) {
    // A slope in x/y scaled by 4 in x: the transformed normal must stay at right angles to it.
    float model[16] = {4, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 3, 0, 0, 1};
    Mat4 m = Mat4::from_column_major(model);
    auto n = m.normal_matrix();
    Vec3 normal{1, 1, 0}, along{1, -1, 0};
    Vec3 tn{n[0] * normal.x + n[3] * normal.y + n[6] * normal.z,
            n[1] * normal.x + n[4] * normal.y + n[7] * normal.z,
            n[2] * normal.x + n[5] * normal.y + n[8] * normal.z};
    auto a = m.transform(along);
    auto o = m.transform({0, 0, 0});
    Vec3 ta{a[0] - o[0], a[1] - o[1], a[2] - o[2]};
    EXPECT_NEAR(dot(tn, ta), 0.f, 1e-5f);
}

}  // namespace
}  // namespace holdout
