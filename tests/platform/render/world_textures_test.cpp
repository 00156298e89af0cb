/*
 * Checks the scaling of an image to another size by nearest texel. Source images carry their texel
 * index as colour, so the numbers read back from the result tell which source texel each output
 * texel came from.
 */
#include "platform/render/world_textures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace holdout {
namespace {

Pixmap numbered(int width, int height) {
    Pixmap p;
    p.width = width;
    p.height = height;
    for (int i = 0; i < width * height; ++i) {
        // The cast wraps after 255, so indices are distinct only in images of up to 256 texels.
        auto v = static_cast<std::uint8_t>(i);
        p.rgba.insert(p.rgba.end(), {v, v, v, 255});
    }
    return p;
}

std::vector<int> texel_numbers(const Pixmap& p) {
    std::vector<int> out;
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) out.push_back(p.rgba[i]);
    return out;
}

TEST(WorldTexturesTest, AnImageOfAnotherSizeIsScaledToTheLayersByTheNearestTexel) {
    struct Case {
        int from_w, from_h, to_w, to_h;
        std::vector<int> texels;
    };
    // Going from 4 x 4 to 2 x 2 keeps every second column of every second row, counted from the
    // first: 0 and 2, then 8 and 10.
    const Case cases[] = {
        {2, 2, 4, 4, {0, 0, 1, 1, 0, 0, 1, 1, 2, 2, 3, 3, 2, 2, 3, 3}},
        {4, 4, 2, 2, {0, 2, 8, 10}},
        {2, 1, 2, 2, {0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        Pixmap out = WorldTextures::resized(numbered(c.from_w, c.from_h), c.to_w, c.to_h);
        EXPECT_EQ(out.width, c.to_w);
        EXPECT_EQ(out.height, c.to_h);
        EXPECT_EQ(texel_numbers(out), c.texels)
            << c.from_w << " x " << c.from_h << " to " << c.to_w << " x " << c.to_h;
    }
}

TEST(WorldTexturesTest, NothingToScaleGivesAnEmptyPixmap) {
    EXPECT_TRUE(WorldTextures::resized(Pixmap{}, 4, 4).rgba.empty());
    EXPECT_TRUE(WorldTextures::resized(numbered(2, 2), 0, 4).rgba.empty());
}

}  // namespace
}  // namespace holdout
