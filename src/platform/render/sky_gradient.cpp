/*
 * Turns a camera view into one flat list of clip-space triangles. build() empties the list,
 * colours the grid's corners with color_of, emits two triangles for a cell that reaches high
 * enough, and then has add_sun append the disc, so the sun comes after the sky it covers. Both
 * steps use the same tan_half and aspect to go between screen points and rays, which keeps the
 * disc's rim in step with the grid. The sun flag is lowered by build() and raised by add_sun.
 */
#include "platform/render/sky_gradient.h"

#include <algorithm>
#include <cmath>

namespace holdout {
namespace {

// The clamp matters because the sun's glow can push a channel past 1: 1.2 would scale to 306 and
// wrap round to 50 in a byte.
std::uint8_t to_byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(clamp01(channel) * 255.f));
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.f};
}

Vec3 to_sun(const DrawList& frame) {
    return (-frame.light_direction).normalized();
}

}  // namespace

// The ray must have unit length, since its y is used as a height and its dot product as a cosine.
// A y of 0.25 mixes half way to the zenith; at 0 or less the fog's colour is the base.
Color SkyGradient::color_of(Vec3 ray, const DrawList& frame) {
    // The square root lifts the zenith's colour quickly off the horizon's haze.
    Color sky = mix(frame.fog_color, frame.zenith_color, std::sqrt(std::max(ray.y, 0.f)));
    // Without the floor at 0 the even powers below would light a second glow opposite the sun.
    float s = std::max(dot(ray, to_sun(frame)), 0.f);
    // A wide faint halo plus a narrow bright one: they add 0.56 straight at the sun, but at s =
    // 0.9 about 0.07, nearly all from the wide one.
    float glow = std::pow(s, 8.f) * 0.16f + std::pow(s, 64.f) * 0.4f;
    return {sky.r + kSunColor.r * glow, sky.g + kSunColor.g * glow, sky.b + kSunColor.b * glow, 1.f};
}

void SkyGradient::push(float x, float y, Color c) {
    vertices_.push_back({x, y, to_byte(c.r), to_byte(c.g), to_byte(c.b), 255});
}

void SkyGradient::build(const DrawList& frame, float aspect) {
    vertices_.clear();
    const float tan_half = std::tan(frame.camera.field_of_view * kDegToRad * 0.5f);
    const Quat q = frame.camera.rotation;
    auto ray = [&](float x, float y) {
        return (q * Vec3{x * tan_half * aspect, y * tan_half, 1.f}).normalized();
    };
    Color grid[kRows + 1][kColumns + 1];
    float height[kRows + 1][kColumns + 1];  // of each vertex's ray
    for (int row = 0; row <= kRows; ++row)
        for (int column = 0; column <= kColumns; ++column) {
            float x = -1.f + 2.f * column / kColumns, y = -1.f + 2.f * row / kRows;
            Vec3 r = ray(x, y);
            grid[row][column] = color_of(r, frame);
            height[row][column] = r.y;
        }
    sun_shown_ = false;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            // The highest corner decides, so a cell that straddles the limit is kept whole.
            float highest = std::max({height[row][column], height[row][column + 1], height[row + 1][column],
                                      height[row + 1][column + 1]});
            if (highest < -kBelowHorizon) continue;
            float x0 = -1.f + 2.f * column / kColumns, x1 = -1.f + 2.f * (column + 1) / kColumns;
            float y0 = -1.f + 2.f * row / kRows, y1 = -1.f + 2.f * (row + 1) / kRows;
            push(x0, y0, grid[row][column]);
            push(x1, y0, grid[row][column + 1]);
            push(x1, y1, grid[row + 1][column + 1]);
            push(x0, y0, grid[row][column]);
            push(x1, y1, grid[row + 1][column + 1]);
            push(x0, y1, grid[row + 1][column]);
        }
    add_sun(frame, aspect, tan_half);
}

// A fan: the full sun colour out to the disc's edge, then a thin ring fading into the sky.
void SkyGradient::add_sun(const DrawList& frame, float aspect, float tan_half) {
    Vec3 local = frame.camera.rotation.inverse() * to_sun(frame);
    if (local.z <= 0.05f) return;  // behind the viewer or on the edge of the view
    // The inverse of build()'s ray: dividing by depth gives the clip-space centre. The depth test
    // above keeps this division away from zero.
    float cx = local.x / (local.z * tan_half * aspect), cy = local.y / (local.z * tan_half);
    float radius = std::tan(kSunRadius * kDegToRad) / tan_half;  // of the view's half height
    if (std::abs(cx) > 1.f + radius || std::abs(cy) > 1.f + radius) return;
    sun_shown_ = true;
    constexpr int kSides = 16;
    constexpr float kEdge = 1.5f;  // the fade ends this many radii out
    Color sun = kSunColor;
    for (int i = 0; i < kSides; ++i) {
        float a0 = 2.f * kPi * i / kSides, a1 = 2.f * kPi * (i + 1) / kSides;
        // Dividing x by the aspect keeps the disc round on a screen that is wider than high.
        float x0 = std::cos(a0) * radius / aspect, y0 = std::sin(a0) * radius;
        float x1 = std::cos(a1) * radius / aspect, y1 = std::sin(a1) * radius;
        // The ring's outer corners take the sky's colour along their own rays, so the fade ends
        // without a visible edge.
        Color halo0 = color_of((frame.camera.rotation * Vec3{(cx + x0 * kEdge) * tan_half * aspect,
                                                             (cy + y0 * kEdge) * tan_half, 1.f})
                                   .normalized(),
                               frame);
        Color halo1 = color_of((frame.camera.rotation * Vec3{(cx + x1 * kEdge) * tan_half * aspect,
                                                             (cy + y1 * kEdge) * tan_half, 1.f})
                                   .normalized(),
                               frame);
        push(cx, cy, sun);
        push(cx + x0, cy + y0, sun);
        push(cx + x1, cy + y1, sun);
        push(cx + x0, cy + y0, sun);
        push(cx + x0 * kEdge, cy + y0 * kEdge, halo0);
        push(cx + x1 * kEdge, cy + y1 * kEdge, halo1);
        push(cx + x0, cy + y0, sun);
        push(cx + x1 * kEdge, cy + y1 * kEdge, halo1);
        push(cx + x1, cy + y1, sun);
    }
}

}  // namespace holdout
