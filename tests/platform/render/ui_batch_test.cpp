/*
 * Checks the triangles, texture coordinates and draw ranges that interface images and text turn
 * into. The tests add items to a batch, then measure the vertex stream by its bounds, its covered
 * area or by testing single pixels, so they depend little on how a shape is divided into
 * triangles. Round sprites are compared with the pixmaps they stand for, sampled in software.
 * Vertices are kept in the order items were added, with one range for each run of a texture, until
 * merge_runs regroups them. Screen y grows upwards while texture v grows downwards, which explains
 * the 1 - y terms.
 */
#include "platform/render/ui_batch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/procedural_sprites.h"

namespace holdout {
namespace {

constexpr unsigned kTexture = 7;
constexpr unsigned kPlainTexel = 9;  // the white texel of a plain middle
// At this screen size one reference unit is one pixel, so the rects in most tests can be compared
// directly with vertex positions.
const UiScaler kReference = UiScaler::for_screen({1280, 720});

// The rect spans x 100 to 300 and y 100 to 200, with its centre at (200, 150). Its unequal sides
// reveal a mix-up of width and height.
UiDrawItem filled(FillMethod method, float amount, int origin = 0, bool clockwise = true) {
    UiDrawItem item;
    item.rect = {100, 100, 200, 100};
    item.fill_method = method;
    item.fill_amount = amount;
    item.fill_origin = origin;
    item.fill_clockwise = clockwise;
    return item;
}

// Adds half the cross product of each triangle's edges, without sign, so the winding does not
// matter. Overlapping triangles count twice: a sum equal to the rect's area rules out a plain gap
// as well as a plain overlap.
float covered_area(const std::vector<UiVertex>& v) {
    float area = 0.f;
    for (size_t i = 0; i + 2 < v.size(); i += 3)
        area += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                          (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) *
                0.5f;
    return area;
}

// Starts inside out, so the first vertex sets both ends of every span. With no vertices the
// minimums stay above the maximums.
struct Bounds {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    float u0 = 1e9f, u1 = -1e9f, v0 = 1e9f, v1 = -1e9f;
};

Bounds bounds(const std::vector<UiVertex>& vertices) {
    Bounds b;
    for (const UiVertex& v : vertices) {
        b.x0 = std::min(b.x0, v.x), b.x1 = std::max(b.x1, v.x);
        b.y0 = std::min(b.y0, v.y), b.y1 = std::max(b.y1, v.y);
        b.u0 = std::min(b.u0, v.u), b.u1 = std::max(b.u1, v.u);
        b.v0 = std::min(b.v0, v.v), b.v1 = std::max(b.v1, v.v);
    }
    return b;
}

struct LinearFillCase {
    const char* name;
    FillMethod method;
    int origin;
    // Where the drawn part must lie, with y measured from the bottom of the screen.
    Rect kept;     // pixels
    float u0, u1;  // texture span kept horizontally
    float v0, v1;  // and vertically (v = 0 is the image's top row)
};

// A quarter of the width is 50 pixels and a quarter of the height is 25. Filling from the right
// therefore starts at 300 - 50 = 250, and from the top at 200 - 25 = 175, where v runs from 0 to
// 0.25.
const LinearFillCase kLinearFills[] = {
    {"horizontal_from_left", FillMethod::Horizontal, 0, {100, 100, 50, 100}, 0.f, 0.25f, 0.f, 1.f},
    {"horizontal_from_right", FillMethod::Horizontal, 1, {250, 100, 50, 100}, 0.75f, 1.f, 0.f, 1.f},
    {"vertical_from_bottom", FillMethod::Vertical, 0, {100, 100, 200, 25}, 0.f, 1.f, 0.75f, 1.f},
    {"vertical_from_top", FillMethod::Vertical, 1, {100, 175, 200, 25}, 0.f, 1.f, 0.f, 0.25f},
};

class LinearFills : public ::testing::TestWithParam<LinearFillCase> {};

// Checks position and texture span together: a quarter fill has to show a quarter of the image at
// its normal size, not the whole image squeezed into the smaller rect.
TEST_P(LinearFills, QuarterFillKeepsTheOriginSideAndItsTexels) {
    const LinearFillCase& c = GetParam();
    UiBatch batch;
    batch.add_image(filled(c.method, 0.25f, c.origin), kReference, {kTexture});
    Bounds b = bounds(batch.vertices());
    EXPECT_FLOAT_EQ(b.x0, c.kept.x);
    EXPECT_FLOAT_EQ(b.x1, c.kept.x + c.kept.w);
    EXPECT_FLOAT_EQ(b.y0, c.kept.y);
    EXPECT_FLOAT_EQ(b.y1, c.kept.y + c.kept.h);
    EXPECT_FLOAT_EQ(b.u0, c.u0);
    EXPECT_FLOAT_EQ(b.u1, c.u1);
    EXPECT_FLOAT_EQ(b.v0, c.v0);
    EXPECT_FLOAT_EQ(b.v1, c.v1);
}

INSTANTIATE_TEST_SUITE_P(Origins, LinearFills, ::testing::ValuesIn(kLinearFills),
                         [](const auto& info) { return std::string(info.param.name); });

struct RadialCase {
    const char* name;
    int origin;
    bool clockwise;
    // Used as signs: multiplying an offset from the centre by them makes it positive on the
    // expected side.
    int quadrant_x, quadrant_y;  // where a quarter fill lies: +1 right/top, -1 left/bottom
};

// The origins are 0 bottom, 1 right, 2 top and 3 left. A clockwise quarter from the top runs from
// twelve to three o'clock and so fills the right upper quadrant; counter-clockwise it fills the
// left upper one.
const RadialCase kRadials[] = {
    {"top_clockwise", 2, true, +1, +1},
    {"top_counter_clockwise", 2, false, -1, +1},
    {"right_clockwise", 1, true, +1, -1},
    {"bottom_clockwise", 0, true, -1, -1},
    {"bottom_counter_clockwise", 0, false, +1, -1},
    {"left_clockwise", 3, true, -1, +1},
};

class RadialFills : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialFills, QuarterFillCoversTheQuadrantAfterItsOrigin) {
    const RadialCase& c = GetParam();
    UiBatch batch;
    batch.add_image(filled(FillMethod::Radial360, 0.25f, c.origin, c.clockwise), kReference, {kTexture});
    const float cx = 200.f, cy = 150.f;
    for (const UiVertex& v : batch.vertices()) {
        // For a quadrant on the left, a vertex at x = 150 gives (150 - 200) * -1 = 50 and passes,
        // while one at 250 gives -50 and fails. The small tolerance admits vertices on the centre
        // lines.
        EXPECT_GE((v.x - cx) * c.quadrant_x, -1e-3f);
        EXPECT_GE((v.y - cy) * c.quadrant_y, -1e-3f);
    }
    // The sign checks alone would accept a smaller piece; the area of 5000 pixels shows that the
    // quadrant is filled.
    EXPECT_NEAR(covered_area(batch.vertices()), 200.f * 100.f * 0.25f, 1.f);
}

INSTANTIATE_TEST_SUITE_P(Origins, RadialFills, ::testing::ValuesIn(kRadials),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UiBatch, RadialFillEndsAtTheAngleOfItsAmount) {
    // Amounts chosen to end just before, on and past the rect's corners. The cut is by angle, as
    // seen on a square: on the eighths the pie is exactly that share of the rect.
    float previous_area = 0.f;
    for (float amount : {0.05f, 0.125f, 0.3f, 0.375f, 0.5f, 0.62f, 0.875f, 0.99f}) {
        UiBatch batch;
        batch.add_image(filled(FillMethod::Radial360, amount, 2), kReference, {kTexture});
        // The last vertex in the stream has to be the one where the pie ends, on the edge of the
        // rect. Changing the order in which the pie is built would break this reading.
        const UiVertex& end = batch.vertices().back();
        // Dividing by the half sizes, 100 and 50, turns the rect into a square before the angle is
        // taken. The top right corner, offset (100, 50), then lies at 45 degrees, which is where
        // an amount of 0.125 ends: 90 - 360 * 0.125 = 45.
        float degrees = std::atan2((end.y - 150.f) / 50.f, (end.x - 200.f) / 100.f) / kDegToRad;
        float expected = 90.f - 360.f * amount;  // from the top, clockwise
        // The two angles may differ by a full turn: for 0.875 the expected value is -225 and atan2
        // gives 135. The remainder makes that difference 0.
        EXPECT_NEAR(std::remainder(degrees - expected, 360.f), 0.f, 1e-2f) << amount;

        float area = covered_area(batch.vertices());
        // The amounts are listed in rising order, so each pie must be larger than the one before.
        EXPECT_GT(area, previous_area) << amount;
        previous_area = area;
        // Between the eighths the share of the area differs from the share of the angle, so only
        // 0.125, 0.375, 0.5 and 0.875 are compared exactly. For 0.375 that is 7500 of 20000
        // pixels.
        float eighths = amount * 8.f;
        if (std::fabs(eighths - std::round(eighths)) < 1e-4f) {
            EXPECT_NEAR(area, 200.f * 100.f * amount, 1.f) << amount;
        }

        for (const UiVertex& v : batch.vertices()) {
            // Texture coordinates follow the position, so the sprite is cut rather than squeezed.
            EXPECT_NEAR(v.u, (v.x - 100.f) / 200.f, 1e-4f);
            EXPECT_NEAR(v.v, 1.f - (v.y - 100.f) / 100.f, 1e-4f);
        }
    }
}

// The two ends are where a fill could leave triangles without area or miss a sliver, so both are
// tried with each way of filling.
TEST(UiBatch, EmptyFillDrawsNothingAndFullFillDrawsTheRect) {
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        UiBatch empty, full;
        empty.add_image(filled(m, 0.f), kReference, {kTexture});
        full.add_image(filled(m, 1.f), kReference, {kTexture});
        EXPECT_TRUE(empty.vertices().empty());
        EXPECT_NEAR(covered_area(full.vertices()), 200.f * 100.f, 1e-2f);
    }
}

TEST(UiBatch, SlicedCornersKeepTheirSizeOnAnyRect) {
    // A border of 12 reference pixels that takes up 0.375 of the texture from each side.
    UiSprite rounded{kTexture, 12.f, 0.375f};
    UiScaler doubled = UiScaler::for_screen({2560, 1440});
    for (Rect r : {Rect{0, 0, 400, 60}, Rect{0, 0, 60, 400}, Rect{0, 0, 30, 30}}) {
        UiDrawItem item;
        item.rect = r;
        UiBatch batch;
        batch.add_image(item, doubled, rounded);
        // Taken from the first six vertices: index 0 is the outer corner of the piece and index 2
        // the one diagonally opposite. The order of the pieces and of the corners within them
        // matters here.
        const UiVertex& first = batch.vertices().front();  // the bottom-left corner piece
        const UiVertex& far = batch.vertices()[2];
        // The scaler doubles sizes, so r.w in pixels is half of the drawn width. The smallest
        // rect, 30 wide, is drawn 60 wide and could hold corners of 30, so the border stays at 24
        // in all three.
        float expected = std::min({24.f, r.w, r.h});  // 12 reference pixels, at most half the rect
        EXPECT_FLOAT_EQ(far.x - first.x, expected);
        EXPECT_FLOAT_EQ(far.y - first.y, expected);
        EXPECT_FLOAT_EQ(far.u - first.u, 0.375f);
        // The nine pieces must fill the doubled rect without gaps or overlaps.
        EXPECT_NEAR(covered_area(batch.vertices()), r.w * 2 * r.h * 2, 1e-2f);
    }
}

// The centre of a panel is drawn from the plain texel, after the border, in one run of its own.
TEST(UiBatch, SlicedPlainCentreComesLastFromThePlainTexture) {
    constexpr unsigned kWhite = kPlainTexel;
    UiSprite rounded{.texture = kTexture, .slice_border = 12.f, .slice_uv = 0.375f, .plain_centre = kWhite};
    UiDrawItem item;
    item.rect = {100, 100, 200, 100};
    UiBatch batch;
    batch.add_image(item, kReference, rounded);
    ASSERT_EQ(batch.ranges().size(), 2u);
    EXPECT_EQ(batch.ranges()[0].texture, kTexture);
    // Eight border pieces of two triangles each, 48 vertices, share the first range.
    EXPECT_EQ(batch.ranges()[0].count, 8 * 6);
    EXPECT_EQ(batch.ranges()[1].texture, kWhite);
    // The last six vertices are the centre quad. With a border of 12 it spans 112 to 288, and its
    // texture coordinates go on from the border, 0.375 to 0.625, although the texture is another
    // one.
    Bounds centre = bounds({batch.vertices().end() - 6, batch.vertices().end()});
    EXPECT_FLOAT_EQ(centre.x0, 112.f);
    EXPECT_FLOAT_EQ(centre.x1, 288.f);
    EXPECT_FLOAT_EQ(centre.u0, 0.375f);
    EXPECT_FLOAT_EQ(centre.u1, 0.625f);
    EXPECT_NEAR(covered_area(batch.vertices()), 200.f * 100.f, 1e-2f);
}

struct TextCase {
    const char* name;
    TextAlign align;
    Vec2 text;  // rendered size in pixels
    float x0, x1;
    // The defaults suit an unscaled line: 20 pixels centred in a box from y 100 to 160 lie between
    // 120 and 140.
    float y0 = 120.f, y1 = 140.f;
};

const TextCase kTexts[] = {
    {"left", TextAlign::Left, {80, 20}, 100, 180},
    {"centre", TextAlign::Center, {80, 20}, 160, 240},
    {"right", TextAlign::Right, {80, 20}, 220, 300},
    {"a_little_too_wide_is_narrowed_into_the_box", TextAlign::Left, {220, 20}, 100, 300},
    // Narrowed to 0.85 of its width at most; beyond that the whole line shrinks, here to 0.4 / 0.85.
    {"much_too_wide_shrinks_into_the_box",
     TextAlign::Left,
     {500, 20},
     100,
     300,
     125.f,
     125.f + 20.f * 0.4f / 0.85f},
};

class TextPlacement : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextPlacement, AlignsWithinTheBoxAndCentresVertically) {
    const TextCase& c = GetParam();
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.rect = {100, 100, 200, 60};
    item.align = c.align;
    UiBatch batch;
    batch.add_text(item, kReference, kTexture, c.text);
    Bounds b = bounds(batch.vertices());
    EXPECT_FLOAT_EQ(b.x0, c.x0);
    EXPECT_FLOAT_EQ(b.x1, c.x1);
    EXPECT_FLOAT_EQ(b.y0, c.y0);
    EXPECT_FLOAT_EQ(b.y1, c.y1);
    // Text drawn at its rendered size maps texel to pixel; once it is narrowed or shrunk to fit
    // the 200 pixels, the range must no longer be marked as exact.
    EXPECT_EQ(batch.ranges().front().pixel_exact, c.text.x <= 200.f);
}

INSTANTIATE_TEST_SUITE_P(Alignments, TextPlacement, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// Six quads give runs of 12, 18 and 6 vertices. The last quad does not join the first run although
// it has the same texture, because adding items keeps their drawing order.
TEST(UiBatch, RunsSplitOnlyWhereTheTextureChanges) {
    UiBatch batch;
    UiDrawItem item;
    item.rect = {0, 0, 10, 10};
    for (unsigned texture : {1u, 1u, 2u, 2u, 2u, 1u}) batch.add_image(item, kReference, {texture});
    ASSERT_EQ(batch.ranges().size(), 3u);
    EXPECT_EQ(batch.ranges()[0].texture, 1u);
    EXPECT_EQ(batch.ranges()[0].count, 12);
    EXPECT_EQ(batch.ranges()[1].first, 12);
    EXPECT_EQ(batch.ranges()[1].count, 18);
    EXPECT_EQ(batch.ranges()[2].texture, 1u);
}

// One item is fully transparent and the other has no height. The ranges must stay empty too, or a
// draw call without vertices would be left behind.
TEST(UiBatch, InvisibleItemsAddNothing) {
    UiBatch batch;
    UiDrawItem clear;
    clear.rect = {0, 0, 10, 10};
    clear.color.a = 0.f;
    UiDrawItem flat;
    flat.rect = {0, 0, 10, 0};
    batch.add_image(clear, kReference, {kTexture});
    batch.add_image(flat, kReference, {kTexture});
    EXPECT_TRUE(batch.vertices().empty());
    EXPECT_TRUE(batch.ranges().empty());
}

// Alpha of a pixmap at (u, v) as the GPU samples it: bilinear, clamped to the edge, v = 0 on top.
float bilinear_alpha(const Pixmap& p, float u, float v) {
    // Texel centres lie at half positions, hence the 0.5. At u = 0.5 on a width of 128, tx is
    // 63.5: the sample lies midway between texels 63 and 64.
    float tx = u * p.width - 0.5f, ty = v * p.height - 0.5f;
    // Floor rather than a plain cast, because tx is negative near the left edge and a cast would
    // round it towards zero.
    int x0 = static_cast<int>(std::floor(tx)), y0 = static_cast<int>(std::floor(ty));
    float fx = tx - x0, fy = ty - y0;
    auto at = [&](int x, int y) {
        // The four neighbours can lie one texel outside the image; clamping repeats the edge texel
        // there.
        x = std::clamp(x, 0, p.width - 1);
        y = std::clamp(y, 0, p.height - 1);
        return p.rgba[(static_cast<size_t>(y) * p.width + x) * 4 + 3] / 255.f;
    };
    float top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
    float bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
    return top * (1 - fy) + bottom * fy;
}

// A point is inside when it is not on opposite sides of two edges. Either winding passes, and a
// point exactly on an edge counts as inside, so pixels on a seam between triangles are not
// reported as missed.
bool inside_any_triangle(const std::vector<UiVertex>& v, float x, float y) {
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        auto side = [&](const UiVertex& a, const UiVertex& b) {
            return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        };
        float d0 = side(v[i], v[i + 1]), d1 = side(v[i + 1], v[i + 2]), d2 = side(v[i + 2], v[i]);
        bool has_negative = d0 < 0 || d1 < 0 || d2<0, has_positive = d0> 0 || d1 > 0 || d2 > 0;
        if (!(has_negative && has_positive)) return true;
    }
    return false;
}

struct RoundCase {
    const char* name;
    Pixmap pixels;
    UiSprite sprite;
    Rect rect;
    // A disc that touches the sides covers about 0.785 of its rect, so a limit of 0.85 leaves room
    // for straight-edged outlines but not for drawing the whole rect.
    float most_area;  // share of the rect drawn at most
};

std::vector<RoundCase> round_cases() {
    // These limits come from the same generator, size and ring thickness as the pixmaps below, so
    // that the geometry is compared with the image it was meant for. Change them together.
    const float beyond = ProceduralSprites::round_clear_beyond(128);
    const float within = ProceduralSprites::ring_clear_within(128, 0.2f);
    return {
        {"disc",
         ProceduralSprites::disc(128),
         {.texture = kTexture, .round_outer = beyond},
         {100, 100, 230, 230},
         0.85f},
        {"small_disc",
         ProceduralSprites::disc(128),
         {.texture = kTexture, .round_outer = beyond},
         {100, 100, 11, 11},
         0.9f},
        {"disc_with_plain_middle",
         ProceduralSprites::disc(128),
         {.texture = kTexture,
          .plain_centre = kPlainTexel,
          .round_outer = beyond,
          .round_plain = ProceduralSprites::disc_plain_within(128)},
         {100, 100, 230, 230},
         0.85f},
        {"ring",
         ProceduralSprites::ring(128, 0.2f),
         {.texture = kTexture, .round_outer = beyond, .round_inner = within},
         {100, 100, 230, 230},
         0.4f},
        {"squashed_ring",
         ProceduralSprites::ring(128, 0.2f),
         {.texture = kTexture, .round_outer = beyond, .round_inner = within},
         {50, 80, 300, 120},
         0.4f},
    };
}

// Every pixel where the sampled image is not clear must still be drawn, with the texture mapped
// as over the whole rect; the clear corners and a ring's hole are what is saved.
TEST(UiBatch, RoundSpritesDrawAllTheyShowAndLeaveOutTheirClearParts) {
    for (const RoundCase& c : round_cases()) {
        SCOPED_TRACE(c.name);
        UiDrawItem item;
        item.rect = c.rect;
        UiBatch batch;
        batch.add_image(item, kReference, c.sprite);
        const std::vector<UiVertex>& v = batch.vertices();
        ASSERT_FALSE(v.empty());
        // Holds for the vertices of the plain middle as well: their texture coordinates follow the
        // position just like those of the rim.
        for (const UiVertex& vertex : v) {
            EXPECT_NEAR(vertex.u, (vertex.x - c.rect.x) / c.rect.w, 1e-4f);
            EXPECT_NEAR(vertex.v, 1.f - (vertex.y - c.rect.y) / c.rect.h, 1e-4f);
        }
        int missed = 0;
        // Steps through the pixel centres, the points where a GPU without multisampling decides
        // whether a triangle covers a pixel.
        for (float y = c.rect.y + 0.5f; y < c.rect.y + c.rect.h; y += 1.f)
            for (float x = c.rect.x + 0.5f; x < c.rect.x + c.rect.w; x += 1.f) {
                float u = (x - c.rect.x) / c.rect.w, tv = 1.f - (y - c.rect.y) / c.rect.h;
                // The alpha has to be above 0, not some visible threshold, so cutting off even the
                // faintest edge pixel counts as a miss.
                if (bilinear_alpha(c.pixels, u, tv) > 0.f && !inside_any_triangle(v, x, y)) ++missed;
            }
        EXPECT_EQ(missed, 0);
        // Without this bound a sprite drawn as its full rect would pass, since it misses no pixel.
        EXPECT_LT(covered_area(v), c.most_area * c.rect.w * c.rect.h);
    }
}

// The white texel stands in for the image only where the image is wholly white, and then the
// image is sampled on a thin rim alone.
TEST(UiBatch, DiscsDrawTheirPlainMiddleWithoutSampling) {
    const Pixmap disc = ProceduralSprites::disc(128);
    UiSprite sprite{.texture = kTexture,
                    .plain_centre = kPlainTexel,
                    .round_outer = ProceduralSprites::round_clear_beyond(128),
                    .round_plain = ProceduralSprites::disc_plain_within(128)};
    // A large, a small and a stretched rect; in the last one the disc becomes an ellipse.
    for (Rect rect : {Rect{100, 100, 230, 230}, Rect{40, 60, 64, 64}, Rect{50, 80, 300, 120}}) {
        SCOPED_TRACE(rect.w);
        UiDrawItem item;
        item.rect = rect;
        UiBatch batch;
        batch.add_image(item, kReference, sprite);
        // Asserted rather than expected, because the split below takes the first range as the
        // middle and the rest as the rim. Unlike a sliced panel, a disc puts its plain part first.
        ASSERT_EQ(batch.ranges().size(), 2u);
        ASSERT_EQ(batch.ranges()[0].texture, kPlainTexel);
        std::vector<UiVertex> middle(batch.vertices().begin(),
                                     batch.vertices().begin() + batch.ranges()[0].count);
        std::vector<UiVertex> rim(batch.vertices().begin() + batch.ranges()[0].count, batch.vertices().end());
        int not_plain = 0;
        for (float y = rect.y + 0.5f; y < rect.y + rect.h; y += 1.f)
            for (float x = rect.x + 0.5f; x < rect.x + rect.w; x += 1.f) {
                float u = (x - rect.x) / rect.w, v = 1.f - (y - rect.y) / rect.h;
                // Any alpha below 1 inside the middle is an error: the white texel would draw that
                // pixel more solid than the image does.
                if (inside_any_triangle(middle, x, y) && bilinear_alpha(disc, u, v) < 1.f) ++not_plain;
            }
        EXPECT_EQ(not_plain, 0);
        // At 230 by 230 the sampled rim may cover at most 10580 of 52900 pixels.
        EXPECT_LT(covered_area(rim), 0.2f * rect.w * rect.h);
    }
}

// Cutting away the clear parts must not replace the fill. Half of the 200 pixel width ends at x =
// 200 with u = 0.5, whatever outline the ring itself gets.
TEST(UiBatch, RoundSpritesFilledPartlyKeepTheirFill) {
    UiSprite ring{.texture = kTexture,
                  .round_outer = ProceduralSprites::round_clear_beyond(128),
                  .round_inner = ProceduralSprites::ring_clear_within(128, 0.2f)};
    UiBatch batch;
    batch.add_image(filled(FillMethod::Horizontal, 0.5f), kReference, ring);
    Bounds b = bounds(batch.vertices());
    EXPECT_FLOAT_EQ(b.x1, 200.f);
    EXPECT_FLOAT_EQ(b.u1, 0.5f);
}

// A fade is drawn untextured, so its vertex alpha must follow the ramp an image would give: the
// vertical ramp read down for Down, up for Up, and along the width for Left and Right.
TEST(UiBatch, FadesCarryTheRampInVertexAlphaTowardTheirSide) {
    using Fade = UiSprite::Fade;
    // The reference image: sampling it at a vertex gives the alpha that a textured fade would show
    // there.
    const Pixmap ramp = ProceduralSprites::vertical_gradient(256);
    struct Case {
        Fade fade;
        // The cases use lambdas without captures, which convert to this plain function pointer.
        float (*ramp_at)(float u, float v);  // where on the ramp a point (u, v) of the image lies
    };
    const Case cases[] = {
        {Fade::Down, [](float, float v) { return v; }},
        {Fade::Up, [](float, float v) { return 1.f - v; }},
        {Fade::Left, [](float u, float) { return 1.f - u; }},
        {Fade::Right, [](float u, float) { return u; }},
    };
    for (const Case& c : cases) {
        UiSprite fade{kTexture};
        fade.fade = c.fade;
        // Partial fills put vertices inside the image and not just at its corners. The vertical
        // fill of 0.6 ends at v = 0.4, so a downward fade is compared with the ramp at 0.4 there
        // and an upward one at 0.6.
        for (FillMethod method : {FillMethod::None, FillMethod::Vertical, FillMethod::Radial360}) {
            UiDrawItem item = filled(method, method == FillMethod::None ? 1.f : 0.6f);
            item.color = Color::rgba(200, 100, 50, 200);
            UiBatch batch;
            batch.add_image(item, kReference, fade);
            ASSERT_FALSE(batch.vertices().empty());
            for (const UiVertex& v : batch.vertices()) {
                EXPECT_EQ(v.r, 200);
                // The item's own alpha of 200 scales the ramp. The tolerance covers rounding to
                // whole bytes in both the ramp and the vertex.
                EXPECT_NEAR(v.a, 200.f * bilinear_alpha(ramp, 0.5f, c.ramp_at(v.u, v.v)), 1.5f)
                    << "fade " << static_cast<int>(c.fade) << " at u " << v.u << " v " << v.v;
            }
        }
    }
}

// Merging moves runs of one texture together only past runs they do not overlap, so the picture
// is the same with fewer draws. Each case lays out plain quads by texture; every quad carries
// its index in the red channel, so that the order of overlapping quads can be checked after.
TEST(UiBatch, MergingDrawsRunsOfATextureTogetherOnlyPastRunsTheyDoNotOverlap) {
    struct Quad {
        unsigned texture;
        Rect rect;  // reference pixels
    };
    struct Case {
        const char* what;
        std::vector<Quad> quads;
        size_t draws;
    };
    // The first three lie side by side with gaps between them. over_right spans x 550 to 650 and y
    // 120 to 170, so it covers part of right but touches neither of the others.
    const Rect left{100, 100, 100, 50}, middle{300, 100, 100, 50}, right{500, 100, 100, 50};
    const Rect over_right{550, 120, 100, 50};
    // In the first case the last panel can move back past the text, as they do not overlap. In the
    // second the text overlaps it, so the three runs stay. In the third the panel on the right
    // passes the text on the left, which brings both panels and then both texts together.
    const Case cases[] = {
        {"a panel, a text apart, a panel apart", {{1, left}, {2, middle}, {1, right}}, 2},
        {"the second panel under the text", {{1, left}, {2, over_right}, {1, right}}, 3},
        {"panels and texts on them, in pairs", {{1, left}, {2, left}, {1, right}, {2, right}}, 2},
        {"a third texture over the way back", {{1, left}, {2, middle}, {3, over_right}, {1, right}}, 4},
        {"two textures alternating apart",
         {{1, left}, {2, middle}, {1, right}, {2, {700, 100, 50, 50}}, {1, {900, 100, 50, 50}}},
         2},
        {"too few runs to merge", {{1, left}, {2, middle}}, 2},
    };
    for (const Case& c : cases) {
        UiBatch batch;
        std::vector<Rect> pixels;
        for (size_t i = 0; i < c.quads.size(); ++i) {
            UiDrawItem item;
            item.rect = c.quads[i].rect;
            // The red byte names the quad. Merging moves whole vertices, so the number stays with
            // its quad.
            item.color = Color::rgba(static_cast<int>(i), 0, 0, 255);
            batch.add_image(item, kReference, {c.quads[i].texture});
            // Kept in pixels, the units in which the quads are drawn, for the overlap test below.
            pixels.push_back(kReference.to_pixels(item.rect));
        }
        const size_t vertices = batch.vertices().size();
        batch.merge_runs();
        EXPECT_EQ(batch.ranges().size(), c.draws) << c.what;
        // Merging may reorder vertices but must not drop or repeat them.
        EXPECT_EQ(batch.vertices().size(), vertices) << c.what;
        // Where each quad now lies in the stream, and that every range holds one texture's quads.
        std::vector<int> position(c.quads.size(), -1);
        for (const UiDrawRange& range : batch.ranges())
            for (int v = range.first; v < range.first + range.count; ++v) {
                int quad = batch.vertices()[v].r;
                EXPECT_EQ(c.quads[quad].texture, range.texture) << c.what;
                // Keeps the first place where a vertex of the quad appears in the stream; later
                // vertices of the same quad leave it unchanged.
                if (position[quad] < 0) position[quad] = v;
            }
        auto overlap = [](const Rect& a, const Rect& b) {
            // Strict comparisons: rects that merely share an edge do not overlap and may change
            // places.
            return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
        };
        for (size_t i = 0; i < c.quads.size(); ++i) {
            for (size_t j = i + 1; j < c.quads.size(); ++j) {
                if (!overlap(pixels[i], pixels[j])) continue;
                // For overlapping quads, the one added later must still be drawn later. Pairs that
                // do not overlap are skipped above, since their order does not show.
                EXPECT_LT(position[i], position[j]) << c.what << ": quad " << j << " went under quad " << i;
            }
        }
    }
}

}  // namespace
}  // namespace holdout
