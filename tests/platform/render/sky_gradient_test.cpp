#include "platform/render/sky_gradient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace holdout {
namespace {

DrawList sky_frame(Quat look) {
    DrawList frame;
    frame.sky = true;
    frame.camera.rotation = look;
    frame.fog_color = Color::rgba(214, 206, 186);
    frame.zenith_color = Color::rgba(70, 124, 196);
    frame.light_direction = {0.f, -0.5f, -1.f};  // the sun stands to the north, low
    return frame;
}

float blueness(Color c) {
    return c.b - c.r;
}

TEST(SkyGradientTest, TheHorizonTakesTheFogsColourAndTheSkyDeepensUpwards) {
    DrawList frame = sky_frame({});
    frame.light_direction = {0.f, -1.f, 0.f};  // overhead, out of the way
    Color horizon = SkyGradient::color_of({0, 0, 1}, frame);
    EXPECT_NEAR(horizon.r, frame.fog_color.r, 1e-3f);
    EXPECT_NEAR(horizon.b, frame.fog_color.b, 1e-3f);
    Color below = SkyGradient::color_of(Vec3{0, -1, 1}.normalized(), frame);
    EXPECT_NEAR(below.g, frame.fog_color.g, 1e-3f);
    float previous = blueness(horizon);
    for (float up : {0.1f, 0.3f, 0.6f}) {
        float b = blueness(SkyGradient::color_of(Vec3{0, up, 1}.normalized(), frame));
        EXPECT_GT(b, previous) << "at " << up;
        previous = b;
    }
}

TEST(SkyGradientTest, TheSunShowsOnlyWhenTheViewFacesIt) {
    struct Case {
        const char* name;
        Quat look;
        bool sun;
    };
    const Case cases[] = {
        {"facing the sun", Quat::euler(0, 0), true},
        {"facing away", Quat::euler(0, 180), false},
        {"facing east", Quat::euler(0, 90), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkyGradient sky;
        sky.build(sky_frame(c.look), 16.f / 9.f);
        const std::size_t grid = 6u * SkyGradient::kColumns * SkyGradient::kRows;
        ASSERT_GE(sky.vertices().size(), grid);
        EXPECT_EQ(sky.vertices().size() > grid, c.sun);
    }
}

TEST(SkyGradientTest, TheGridCoversTheWholeScreen) {
    SkyGradient sky;
    sky.build(sky_frame({}), 16.f / 9.f);
    float min_x = 2, max_x = -2, min_y = 2, max_y = -2;
    for (const SkyVertex& v : sky.vertices()) {
        min_x = std::min(min_x, v.x);
        max_x = std::max(max_x, v.x);
        min_y = std::min(min_y, v.y);
        max_y = std::max(max_y, v.y);
    }
    EXPECT_FLOAT_EQ(min_x, -1.f);
    EXPECT_FLOAT_EQ(max_x, 1.f);
    EXPECT_FLOAT_EQ(min_y, -1.f);
    EXPECT_FLOAT_EQ(max_y, 1.f);
}

}  // namespace
}  // namespace holdout
