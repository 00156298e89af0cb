/*
 * Checks mip level counts and the texels of a halved pixmap, using plain pixel data. Inputs are
 * grey, so one channel stands for a texel's colour.
 */
#include "platform/render/gl_texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace holdout {
namespace {

// A pixmap whose texels are all grey at the given levels, row by row, alpha opaque.
Pixmap grey(int width, int height, const std::vector<std::uint8_t>& levels) {
    Pixmap p;
    p.width = width;
    p.height = height;
    for (std::uint8_t v : levels) p.rgba.insert(p.rgba.end(), {v, v, v, 255});
    return p;
}

TEST(GlTextureTest, MipLevelsGoDownToOneTexelAlongTheLongerSide) {
    struct Case {
        int width, height, levels;
    };
    // Halving rounds down: a longer side of 5 goes 5, 2, 1, three levels, and 128 x 32 needs the
    // eight of 128.
    for (const Case& c : {Case{1, 1, 1}, Case{2, 2, 2}, Case{128, 128, 8}, Case{128, 32, 8}, Case{3, 5, 3}})
        EXPECT_EQ(GlTexture::mip_levels(c.width, c.height), c.levels) << c.width << " x " << c.height;
}

TEST(GlTextureTest, EachTexelOfTheNextLevelIsTheRoundedMeanOfFour) {
    Pixmap next = GlTexture::half_size(grey(4, 2, {0, 10, 200, 201, 20, 31, 202, 203}));
    ASSERT_EQ(next.width, 2);
    ASSERT_EQ(next.height, 1);
    EXPECT_EQ(next.rgba[0], 15) << "(0 + 10 + 20 + 31) / 4, rounded";
    // 200 + 201 + 202 + 203 = 806, and a quarter of that, 201.5, rounds up.
    EXPECT_EQ(next.rgba[4], 202) << "the right half keeps to itself";
    EXPECT_EQ(next.rgba[3], 255);
}

TEST(GlTextureTest, AThinImageHalvesOnlyWhereItCan) {
    // With a single row only the width halves: each new texel is the mean of two, (200 + 250) / 2
    // = 225.
    Pixmap next = GlTexture::half_size(grey(4, 1, {0, 100, 200, 250}));
    ASSERT_EQ(next.width, 2);
    ASSERT_EQ(next.height, 1);
    EXPECT_EQ(next.rgba[0], 50);
    EXPECT_EQ(next.rgba[4], 225);
}

}  // namespace
}  // namespace holdout
