#include "platform/render/procedural_sprites.h"

#include <algorithm>
#include <cmath>

namespace holdout {
namespace {

std::uint8_t to_byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// White at the given coverage, premultiplied.
void put_white(Pixmap& p, int x, int y, float coverage) {
    std::uint8_t a = to_byte(coverage);
    std::uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
    px[0] = px[1] = px[2] = px[3] = a;
}

Pixmap blank(int w, int h) {
    Pixmap p;
    p.width = w;
    p.height = h;
    p.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    return p;
}

// Coverage of a pixel by a shape whose signed distance (negative inside) is d, one pixel wide edge.
float edge_coverage(float d) {
    return std::clamp(0.5f - d, 0.f, 1.f);
}

template <typename Distance>
Pixmap shade(int w, int h, Distance distance) {
    Pixmap p = blank(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) put_white(p, x, y, edge_coverage(distance(x + 0.5f, y + 0.5f)));
    return p;
}

}  // namespace

Pixmap ProceduralSprites::disc(int size) {
    float c = size * 0.5f, r = size * 0.5f - 1.f;
    return shade(size, size, [=](float x, float y) { return std::hypot(x - c, y - c) - r; });
}

Pixmap ProceduralSprites::ring(int size, float thickness) {
    float c = size * 0.5f, outer = size * 0.5f - 1.f;
    float half_width = outer * thickness * 0.5f, middle = outer - half_width;
    return shade(size, size,
                 [=](float x, float y) { return std::fabs(std::hypot(x - c, y - c) - middle) - half_width; });
}

namespace {

// A bilinear sample reads texels up to one texel away on each axis.
constexpr float kFilterReach = 1.5f;

}  // namespace

float ProceduralSprites::round_clear_beyond(int size) {
    float half = size * 0.5f, outer = half - 1.f;
    return (outer + 0.5f + kFilterReach) / half;  // edge_coverage() reaches half a texel out
}

float ProceduralSprites::ring_clear_within(int size, float thickness) {
    float half = size * 0.5f, outer = half - 1.f;
    float inner = outer * (1.f - thickness);
    return std::max(inner - 0.5f - kFilterReach, 0.f) / half;
}

float ProceduralSprites::disc_plain_within(int size) {
    float half = size * 0.5f, outer = half - 1.f;
    return std::max(outer - 0.5f - kFilterReach, 0.f) / half;  // full coverage starts half a texel in
}

Pixmap ProceduralSprites::rounded_rect(int size, int radius) {
    float r = static_cast<float>(radius);
    float lo = r, hi = size - r;
    return shade(size, size, [=](float x, float y) {
        float dx = std::max({lo - x, 0.f, x - hi});
        float dy = std::max({lo - y, 0.f, y - hi});
        // Half a texel inset keeps the outer edge anti-aliased instead of cut by the texture border.
        return std::hypot(dx, dy) - (r - 0.5f);
    });
}

Pixmap ProceduralSprites::vertical_gradient(int height) {
    Pixmap p = blank(1, height);
    for (int y = 0; y < height; ++y) put_white(p, 0, y, 1.f - (y + 0.5f) / height);
    return p;
}

}  // namespace holdout
