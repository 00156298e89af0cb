#pragma once
// The sky as coloured vertices over the whole screen: a grid whose vertices carry the colour of
// their view ray (the fog's colour at the horizon rising to the zenith's, brighter towards the
// sun) and a soft disc of the sun where it stands in view. Drawn with a shader that only passes
// the colour on, it costs a software rasteriser little more than a clear; a per-pixel sky shader
// costs it several times more. Cells that lie wholly below the horizon are left out: the ground
// covers them (the clear, in the fog's colour, shows where it does not), and each of their pixels
// would still cost a depth test. Pure maths, no GL.

#include <cstdint>
#include <vector>

#include "platform/engine/draw_list.h"

namespace holdout {

struct SkyVertex {
    float x = 0.f, y = 0.f;  // clip space, -1 … 1
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

class SkyGradient {
  public:
    static constexpr int kColumns = 10, kRows = 12;  // cells of the grid
    static constexpr float kSunRadius = 2.2f;        // degrees
    static constexpr Color kSunColor{1.f, 0.95f, 0.82f, 1.f};
    // A cell whose rays all point further down than this (the sine of about 1.1°) is left out;
    // from eye height such a ray meets the ground within a hundred metres.
    static constexpr float kBelowHorizon = 0.02f;

    // The sky's colour along a unit view ray.
    static Color color_of(Vec3 ray, const DrawList& frame);
    // Triangles of the grid and, when the sun is in view, of its disc; `aspect` is width / height.
    void build(const DrawList& frame, float aspect);
    const std::vector<SkyVertex>& vertices() const { return vertices_; }
    bool sun_shown() const { return sun_shown_; }  // by the last build

  private:
    void add_sun(const DrawList& frame, float aspect, float tan_half);
    void push(float x, float y, Color c);

    std::vector<SkyVertex> vertices_;  // kept between frames for its capacity
    bool sun_shown_ = false;
};

}  // namespace holdout
