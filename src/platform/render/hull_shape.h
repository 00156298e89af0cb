#pragma once
// Whether a mesh's back faces may be skipped: a closed surface whose triangles all wind the same
// way, seen from outside, shows only the faces turned towards the eye, so the rasteriser need not
// fill and depth-test the far side (the underside of the ground, the backs of walls and crates).
// Worked out once per mesh from its positions; pure maths, no GL.

#include <vector>

#include "platform/engine/math.h"

namespace holdout {

struct HullShape {
    // Every edge is met once in each direction: the surface is watertight and wound one way.
    bool closed = false;
    // The cross products of the triangles' edges point out of the solid (a positive volume).
    bool outward = false;
    Vec3 min, max;  // local bounds of the positions

    static HullShape of(const std::vector<Vec3>& positions);

    // True when the eye stands clear of the mesh's bounds by `margin` world units, so that the near
    // plane cannot cut into the solid and open its inside to view. `model` is column-major.
    bool seen_from_outside(const float* model, Vec3 eye, float margin) const;
    // The model matrix turns the mesh inside out (a negative scale): its winding reverses on screen.
    static bool mirrors(const float* model);
    // Whether the faces turned towards the eye wind clockwise on screen under `model`. The world is
    // left-handed, so a triangle wound counter-clockwise about its outward cross product appears
    // clockwise from outside; a mirroring model turns that round.
    bool front_faces_clockwise(const float* model) const { return outward != mirrors(model); }
};

}  // namespace holdout
