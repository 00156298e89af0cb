// Layout of a RectTransform inside its parent's rectangle.

#include <gtest/gtest.h>

#include "platform/engine/ui/rect_transform.h"

namespace holdout {
namespace {

// Feeds a table of layouts through RectTransform::compute and compares the resulting rectangle
// with one worked out by hand. Each row supplies a parent, the transform's fields and a scale; the
// parameterized test copies them into a fresh transform, so no row depends on another. Rectangles
// are given by their lower left corner, with y growing upwards, which is why an anchor of 1 in y
// means the top edge. A last test covers the helpers that fill in the same fields, using the same
// screen.
struct LayoutCase {
    // Becomes the end of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    // Its x and y count as well as its size: anchors are fractions of this rectangle, measured
    // from its own corner rather than from the origin.
    Rect parent;
    // The size is the anchor span times the parent's size, plus size_delta. With equal anchors
    // size_delta is therefore the whole size; with anchors 0 and 1 it is a difference, so -20 on a
    // 1280 wide parent gives 1260. The pivot is a fraction of the rectangle itself, and it lands
    // on the point that lies the same fraction of the way between the anchors, moved by
    // anchored_position.
    Vec2 anchor_min, anchor_max, pivot, anchored_position, size_delta;
    // Multiplies the finished size while the pivot stays where it is. Around a centre pivot, 100
    // by 50 at scale 2 grows to 200 by 100 and its corner moves from 590, 335 to 540, 310.
    Vec2 scale;
    // Lower left corner, then width and height, after scaling and in the same space as the parent.
    Rect expected;
};

class RectTransformComputeTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectTransformComputeTest, PlacesTheRectangleByAnchorsPivotAndSize) {
    const LayoutCase& c = GetParam();
    RectTransform rt;
    rt.anchor_min = c.anchor_min;
    rt.anchor_max = c.anchor_max;
    rt.pivot = c.pivot;
    rt.anchored_position = c.anchored_position;
    rt.size_delta = c.size_delta;
    // The scale is an argument and not a field of the transform, so a caller has to pass it with
    // each call.
    Rect r = rt.compute(c.parent, c.scale);
    // Compared field by field with a tolerance of a few float steps, so that rounding in the
    // anchor arithmetic does not fail a row and a failure shows which side is off.
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.w, c.expected.w);
    EXPECT_FLOAT_EQ(r.h, c.expected.h);
}

// Starts at the origin, so a mistake in adding the parent's offset would not show with it; the two
// rows with an offset parent are there for that.
constexpr Rect kScreen{0, 0, 1280, 720};
constexpr Vec2 kOne{1, 1};

// The rows go from equal anchors to stretched ones, then to an offset parent and to scaling. To
// check a row by hand, place the pivot first. For top_bar_stretched_across the size is 1280 - 40
// by 0 + 80, the pivot sits at 640, 720 - 10, and the corner is 640 - 620 = 20 and 710 - 80 = 630.
// In scaled_about_a_corner_pivot the position stays 10, 10 although the scale is a half:
// anchored_position is not scaled.
INSTANTIATE_TEST_SUITE_P(Layouts, RectTransformComputeTest,
                         ::testing::Values(LayoutCase{"centred_box",
                                                      kScreen,
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {100, 50},
                                                      kOne,
                                                      {590, 335, 100, 50}},
                                           LayoutCase{"centred_box_moved",
                                                      kScreen,
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {30, -20},
                                                      {100, 50},
                                                      kOne,
                                                      {620, 315, 100, 50}},
                                           LayoutCase{"top_left_corner",
                                                      kScreen,
                                                      {0, 1},
                                                      {0, 1},
                                                      {0, 1},
                                                      {20, -30},
                                                      {200, 100},
                                                      kOne,
                                                      {20, 590, 200, 100}},
                                           LayoutCase{"bottom_right_corner",
                                                      kScreen,
                                                      {1, 0},
                                                      {1, 0},
                                                      {1, 0},
                                                      {-10, 10},
                                                      {50, 50},
                                                      kOne,
                                                      {1220, 10, 50, 50}},
                                           LayoutCase{"pivot_not_at_anchor",
                                                      kScreen,
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      {100, 50},
                                                      kOne,
                                                      {640, 360, 100, 50}},
                                           LayoutCase{"stretched_with_margin",
                                                      kScreen,
                                                      {0, 0},
                                                      {1, 1},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {-20, -20},
                                                      kOne,
                                                      {10, 10, 1260, 700}},
                                           LayoutCase{"top_bar_stretched_across",
                                                      kScreen,
                                                      {0, 1},
                                                      {1, 1},
                                                      {.5f, 1},
                                                      {0, -10},
                                                      {-40, 80},
                                                      kOne,
                                                      {20, 630, 1240, 80}},
                                           LayoutCase{"left_column_stretched_down",
                                                      kScreen,
                                                      {0, 0},
                                                      {0, 1},
                                                      {0, .5f},
                                                      {15, 0},
                                                      {120, -100},
                                                      kOne,
                                                      {15, 50, 120, 620}},
                                           LayoutCase{"inside_an_offset_parent",
                                                      {100, 50, 400, 200},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {10, 20},
                                                      {40, 30},
                                                      kOne,
                                                      {310, 170, 40, 30}},
                                           LayoutCase{"stretched_in_an_offset_parent",
                                                      {100, 50, 400, 200},
                                                      {.25f, 0},
                                                      {.75f, 1},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {0, 0},
                                                      kOne,
                                                      {200, 50, 200, 200}},
                                           LayoutCase{"scaled_about_a_centre_pivot",
                                                      kScreen,
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {.5f, .5f},
                                                      {0, 0},
                                                      {100, 50},
                                                      {2, 2},
                                                      {540, 310, 200, 100}},
                                           LayoutCase{"scaled_about_a_corner_pivot",
                                                      kScreen,
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {10, 10},
                                                      {100, 50},
                                                      {.5f, .5f},
                                                      {10, 10, 50, 25}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RectTransformTest, PlaceAndStretchSetTheirFields) {
    RectTransform rt;
    rt.place(anchor::top_right, {-5, -5}, {64, 32});
    Rect placed = rt.compute(kScreen, kOne);
    // place() puts the pivot at the anchor as well: the box's top right corner lies 5 inside the
    // screen's, so x is 1280 - 5 - 64 = 1211 and y is 720 - 5 - 32 = 683.
    EXPECT_EQ(placed, (Rect{1211, 683, 64, 32}));
    // Called on the transform that was just placed, so stretch() has to replace the old offset and
    // size too; a leftover -5 would shift the result.
    rt.stretch(8);
    // A margin of 8 on each side takes 16 off both dimensions: 1280 - 16 = 1264 and 720 - 16 =
    // 704.
    EXPECT_EQ(rt.compute(kScreen, kOne), (Rect{8, 8, 1264, 704}));
}

}  // namespace
}  // namespace holdout
