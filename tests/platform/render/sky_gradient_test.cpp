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
        EXPECT_EQ(sky.sun_shown(), c.sun);
    }
}

// The part of the screen the grid covers, in clip space; empty when it has no cell.
struct Covered {
    float min_x = 2, max_x = -2, min_y = 2, max_y = -2;
};

Covered covered_by_grid(Quat look) {
    DrawList frame = sky_frame(look);
    frame.light_direction = {0.f, -0.2f, 1.f};  // low behind the viewer: no disc in view
    SkyGradient sky;
    sky.build(frame, 16.f / 9.f);
    Covered c;
    for (const SkyVertex& v : sky.vertices()) {
        c.min_x = std::min(c.min_x, v.x);
        c.max_x = std::max(c.max_x, v.x);
        c.min_y = std::min(c.min_y, v.y);
        c.max_y = std::max(c.max_y, v.y);
    }
    return c;
}

TEST(SkyGradientTest, TheGridCoversTheScreenDownToJustBelowTheHorizon) {
    // Looking level, the horizon runs across the middle: the grid keeps the row of cells that
    // reaches below it and leaves out the rows under that.
    Covered level = covered_by_grid({});
    EXPECT_FLOAT_EQ(level.min_x, -1.f);
    EXPECT_FLOAT_EQ(level.max_x, 1.f);
    EXPECT_FLOAT_EQ(level.max_y, 1.f);
    EXPECT_LT(level.min_y, 0.f);
    EXPECT_GE(level.min_y, -2.f / SkyGradient::kRows - 1e-5f);

    Covered up = covered_by_grid(Quat::euler(-60, 0));  // the horizon below the screen
    EXPECT_FLOAT_EQ(up.min_y, -1.f);
    EXPECT_FLOAT_EQ(up.max_y, 1.f);

    Covered down = covered_by_grid(Quat::euler(70, 0));  // nothing but ground in view
    EXPECT_GT(down.min_y, down.max_y);
}

}  // namespace
}  // namespace holdout
