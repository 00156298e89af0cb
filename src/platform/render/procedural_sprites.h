#pragma once
// The built-in interface shapes, drawn into premultiplied RGBA pixels once at startup.
// Row 0 is the top of the image, as with image files.

#include <cstdint>
#include <vector>

namespace holdout {

struct Pixmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // premultiplied, width * height * 4
};

struct ProceduralSprites {
    static constexpr int kRoundedSize = 64;
    static constexpr int kRoundedRadius = 24;  // texels; the 9-slice border

    static Pixmap disc(int size);
    static Pixmap ring(int size, float thickness);  // thickness as a fraction of the radius
    static Pixmap rounded_rect(int size, int radius);
    static Pixmap vertical_gradient(int height);  // white at the top, fading to clear at the bottom

    // Radii beyond which disc() and ring() are wholly clear, and within which ring() is, as
    // fractions of the half size; they include the texels a bilinear sample may reach.
    static float round_clear_beyond(int size);
    static float ring_clear_within(int size, float thickness);
    // The radius within which disc() is plain white, on the same terms.
    static float disc_plain_within(int size);
};

}  // namespace holdout
