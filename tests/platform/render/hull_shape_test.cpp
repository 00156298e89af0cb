// Which meshes may skip their back faces: only closed surfaces wound one way, and only while the
// eye is outside them.

#include "platform/render/hull_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/engine/mesh.h"

namespace holdout {
namespace {

std::vector<Vec3> reversed_winding(std::vector<Vec3> positions) {
    for (std::size_t i = 0; i + 2 < positions.size(); i += 3) std::swap(positions[i + 1], positions[i + 2]);
    return positions;
}

std::vector<Vec3> without_last_triangle(std::vector<Vec3> positions) {
    positions.resize(positions.size() - 3);
    return positions;
}

// One triangle of the box turned round: still watertight, no longer wound one way.
std::vector<Vec3> one_triangle_flipped(std::vector<Vec3> positions) {
    std::swap(positions[1], positions[2]);
    return positions;
}

TEST(HullShape, ClosedAndOutwardOnlyForWatertightMeshesWoundOneWay) {
    const std::vector<Vec3> box = Mesh::box({2, 1, 3})->positions;
    struct Case {
        std::string name;
        std::vector<Vec3> positions;
        bool closed, outward;
    } cases[] = {
        {"box", box, true, true},
        {"box wound the other way", reversed_winding(box), true, false},
        {"box with a hole", without_last_triangle(box), false, false},
        {"box with one face turned", one_triangle_flipped(box), false, false},
        {"plane", Mesh::plane(10, 10)->positions, false, false},
        {"nothing", {}, false, false},
    };
    for (const Case& c : cases) {
        HullShape hull = HullShape::of(c.positions);
        EXPECT_EQ(hull.closed, c.closed) << c.name;
        EXPECT_EQ(hull.outward, c.outward) << c.name;
    }
}

TEST(HullShape, BoundsSpanThePositions) {
    HullShape hull = HullShape::of(Mesh::box({2, 1, 3})->positions);
    EXPECT_EQ(hull.min, (Vec3{-1, -0.5f, -1.5f}));
    EXPECT_EQ(hull.max, (Vec3{1, 0.5f, 1.5f}));
}

TEST(HullShape, SeenFromOutsideOnlyWhenTheEyeClearsTheBoundsByTheMargin) {
    HullShape hull = HullShape::of(Mesh::box({2, 2, 2})->positions);
    // A box of 2 m scaled by 10 along x and moved to x = 100: it spans x 90..110 in the world.
    const float stretched[16] = {10, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 100, 0, 0, 1};
    const float turned[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};  // a quarter turn about y
    struct Case {
        std::string name;
        const float* model;
        Vec3 eye;
        bool outside;
    } cases[] = {
        {"inside the stretched box", stretched, {95, 0, 0}, false},
        {"beside it, clear of the margin", stretched, {100, 0, 1.5f}, true},
        {"beside it, within the margin", stretched, {100, 0, 1.1f}, false},
        {"past its stretched end", stretched, {111, 0, 0}, true},
        {"past its end, within the margin", stretched, {110.1f, 0, 0}, false},
        {"above the turned box", turned, {0, 2, 0}, true},
        {"inside the turned box", turned, {0.5f, 0, -0.5f}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(hull.seen_from_outside(c.model, c.eye, 0.2f), c.outside) << c.name;
}

TEST(HullShape, ANegativeScaleMirrors) {
    const float plain[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    const float flipped[16] = {-2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    EXPECT_FALSE(HullShape::mirrors(plain));
    EXPECT_TRUE(HullShape::mirrors(flipped));
}

}  // namespace
}  // namespace holdout
