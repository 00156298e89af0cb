/*
 * Checks how a screen size turns into one scale for both axes and a canvas size in reference
 * units. The scaler from for_screen converts points and rectangles to pixels and points back to
 * reference units, so the canvas's far corner must land on the screen's. A screen of no size must
 * still give finite numbers.
 */
#include "platform/engine/ui/ui_scaler.h"

#include <gtest/gtest.h>

#include <cmath>

namespace holdout {
namespace {

struct ScreenCase {
    const char* name;
    Vec2 screen;
    float scale;
    Vec2 canvas;
};

// The whole 1280 x 720 box always fits; the canvas grows in the screen's longer direction.
const ScreenCase kCases[] = {
    {"reference", {1280, 720}, 1.f, {1280, 720}},
    {"full hd", {1920, 1080}, 1.5f, {1280, 720}},
    {"wide phone", {2400, 1080}, 1.5f, {1600, 720}},
    {"four by three tablet", {800, 600}, 0.625f, {1280, 960}},
    {"small window", {640, 360}, 0.5f, {1280, 720}},
};

TEST(UiScaler, CanvasHoldsTheReferenceBoxOnEveryScreen) {
    for (const ScreenCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // The expected scale is the smaller of width / 1280 and height / 720: 800 x 600 gives
        // min(0.625, 0.833) = 0.625, hence a canvas of 1280 x 960.
        UiScaler s = UiScaler::for_screen(c.screen);
        EXPECT_NEAR(s.scale, c.scale, 1e-5f);
        Vec2 canvas = UiScaler::canvas_size(c.screen);
        EXPECT_NEAR(canvas.x, c.canvas.x, 1e-2f);
        EXPECT_NEAR(canvas.y, c.canvas.y, 1e-2f);
        // The canvas's far corner is the screen's far corner.
        Vec2 corner = s.to_pixels(canvas);
        EXPECT_NEAR(corner.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(corner.y, c.screen.y, 1e-2f);
        Vec2 back = s.to_reference({c.screen.x / 3, c.screen.y / 5});
        EXPECT_NEAR(back.x, canvas.x / 3, 1e-2f);
        EXPECT_NEAR(back.y, canvas.y / 5, 1e-2f);
    }
}

TEST(UiScaler, RectScalesFromTheOrigin) {
    // Height limits the scale here: 1080 / 720 = 1.5, below 2400 / 1280 = 1.875. Position and size
    // both take it, with no centring offset.
    Rect r = UiScaler::for_screen({2400, 1080}).to_pixels(Rect{100, 200, 300, 40});
    EXPECT_FLOAT_EQ(r.x, 150.f);
    EXPECT_FLOAT_EQ(r.y, 300.f);
    EXPECT_FLOAT_EQ(r.w, 450.f);
    EXPECT_FLOAT_EQ(r.h, 60.f);
}

TEST(UiScaler, MinimisedWindowStaysFinite) {
    // A scale of 0 would make to_reference divide by zero.
    UiScaler s = UiScaler::for_screen({0, 0});
    Vec2 ref = s.to_reference({10, 10});
    EXPECT_TRUE(std::isfinite(ref.x));
    EXPECT_TRUE(std::isfinite(ref.y));
    EXPECT_EQ(UiScaler::canvas_size({0, 0}), (Vec2{kReferenceWidth, kReferenceHeight}));
}

}  // namespace
}  // namespace holdout
