// Where soldiers walk: cells blocked around obstacles, A* paths round them, places nearest to
// a blocked point, and the grid following the scene's obstacles.

#include <gtest/gtest.h>

#include <vector>

#include "shooter_fixture.h"

namespace holdout::test {
namespace {

class ShooterNavGridTest : public ShooterTest {
  protected:
    // True when `p` lies within the obstacle's bounds grown by `margin`.
    static bool near_box(Vec3 p, Vec3 at, Vec3 size, float margin) {
        // Height is ignored, since walking is decided on the ground plane. A point exactly on the
        // grown edge counts as outside.
        return std::fabs(p.x - at.x) < size.x * 0.5f + margin &&
               std::fabs(p.z - at.z) < size.z * 0.5f + margin;
    }
    // A path does not contain its starting point, so the start is passed separately and then moved
    // along as each leg is added. Heights are dropped so that only the ground distance counts.
    static float length_of(Vec3 from, const std::vector<Vec3>& path) {
        float total = 0.f;
        for (Vec3 p : path) {
            total += distance(Vec3{from.x, 0.f, from.z}, Vec3{p.x, 0.f, p.z});
            from = p;
        }
        return total;
    }
};

TEST_F(ShooterNavGridTest, APathBendsRoundAWallAndEveryLegOfItIsWalkable) {
    Vec3 at{0.f, 1.5f, 0.f}, size{12.f, 3.f, 1.f};
    wall(at, size);
    Vec3 from{0.f, 0.f, -10.f}, to{0.f, 0.f, 10.f};
    // Proves that the wall really blocks the direct way; otherwise the path would have no reason
    // to bend.
    EXPECT_FALSE(nav().line_walkable(from, to));
    std::vector<Vec3> path;
    ASSERT_TRUE(nav().find_path(from, to, path));
    ASSERT_FALSE(path.empty());
    // The last point is the goal exactly as given, not the centre of the cell it lies in.
    EXPECT_EQ(path.back(), to);
    Vec3 leg_start = from;
    for (Vec3 p : path) {
        EXPECT_FALSE(near_box(p, at, size, NavGrid::kObstacleMargin - 0.01f)) << p.x << ", " << p.z;
        EXPECT_TRUE(nav().line_walkable(leg_start, p));
        leg_start = p;
    }
    // The straight line is 20 m. Going round an end of the 12 m wall with half a metre to spare
    // takes about 24 m, which leaves 30 m as a loose upper limit.
    EXPECT_GT(length_of(from, path), 20.f);
    EXPECT_LT(length_of(from, path), 30.f) << "smoothed, not a staircase of cells";
}

TEST_F(ShooterNavGridTest, AnOpenFieldGivesTheStraightLine) {
    // The list starts with 50 old points, and the single point expected below shows that find_path
    // replaces what it is given.
    std::vector<Vec3> path(50, Vec3{});
    ASSERT_TRUE(nav().find_path({-20.f, 0.f, -20.f}, {25.f, 0.f, 30.f}, path));
    EXPECT_EQ(path, (std::vector<Vec3>{{25.f, 0.f, 30.f}}));
}

TEST_F(ShooterNavGridTest, AnEnclosedGoalHasNoPathAndItsNearestWalkablePlaceIsOutsideTheMargin) {
    // A closed pen of four walls around (20, 20).
    wall({20.f, 1.5f, 16.f}, {9.f, 3.f, 1.f});
    wall({20.f, 1.5f, 24.f}, {9.f, 3.f, 1.f});
    wall({16.f, 1.5f, 20.f}, {1.f, 3.f, 9.f});
    wall({24.f, 1.5f, 20.f}, {1.f, 3.f, 9.f});
    std::vector<Vec3> path;
    EXPECT_FALSE(nav().find_path({0.f, 0.f, 0.f}, {20.f, 0.f, 20.f}, path));

    Vec3 in_wall{0.f, 0.f, 0.f};
    wall({0.f, 1.5f, 0.f}, {2.f, 3.f, 2.f});
    // The grid has already answered a query, so the block just added is brought in by an explicit
    // rebuild.
    nav().rebuild_from_colliders(world());
    EXPECT_FALSE(nav().walkable(in_wall));
    Vec3 out = nav().nearest_walkable(in_wall);
    EXPECT_TRUE(nav().walkable(out));
    // The block reaches 1 m from the origin on both axes. A place is outside the grown square when
    // its larger coordinate is at least 1 m plus the margin, less 1 cm for rounding.
    EXPECT_GE(std::max(std::fabs(out.x), std::fabs(out.z)), 1.f + NavGrid::kObstacleMargin - 0.01f);
    EXPECT_LT(distance(out, in_wall), 3.f);
}

// The kerb's top is at 0.3 m and the beam's underside at 3.5 m, so one is stepped over and the
// other walked under. The wall fills the height between 0 and 3 m.
TEST_F(ShooterNavGridTest, LowKerbsAndHighBeamsDoNotBlockButAWallDoes) {
    wall({10.f, 0.15f, 0.f}, {2.f, 0.3f, 2.f});  // knee-high kerb
    wall({-10.f, 4.f, 0.f}, {2.f, 1.f, 2.f});    // a beam overhead
    wall({0.f, 1.5f, 10.f}, {2.f, 3.f, 2.f});
    EXPECT_TRUE(nav().walkable({10.f, 0.f, 0.f}));
    EXPECT_TRUE(nav().walkable({-10.f, 0.f, 0.f}));
    EXPECT_FALSE(nav().walkable({0.f, 0.f, 10.f}));
    // The wall ends at x = 1 and the margin adds half a metre, so 1.4 is still blocked.
    EXPECT_FALSE(nav().walkable({1.4f, 0.f, 10.f})) << "within the margin";
}

TEST_F(ShooterNavGridTest, AGridBuiltBeforeTheSceneIsLiveTakesItsObstaclesAtTheFirstQuery) {
    // The level builder makes the grid while its obstacles are not yet running.
    World& w = world();
    // The builder runs during load, so build sees a scene that is not live yet. The obstacle must
    // therefore be picked up later, when walkable makes the first query.
    w.scenes().register_scene("level", [&w](Scene& s) {
        SceneObject& block = s.create_object("block");
        block.set_position({0.f, 1.5f, 0.f});
        block.set_layer(layers::kObstacle);
        block.add_component<BoxCollider>().size = {4.f, 3.f, 4.f};
        auto grid = std::make_shared<NavGrid>();
        grid->build(w, {-20.f, 0.f, -20.f}, {20.f, 3.f, 20.f}, 1.f);
        // The world shares ownership of the grid, which keeps it alive after the builder returns.
        w.set_service(grid);
    });
    ASSERT_TRUE(w.scenes().load("level"));
    EXPECT_FALSE(nav().walkable({0.f, 0.f, 0.f}));
    EXPECT_EQ(nav().blocked_cells(), 36);  // 4 m grown by half a metre each side: 6 × 6 cells
}

// At the requested 1 m this area would need 4000 × 4000, or 16 million, cells. The grid keeps the
// whole area and enlarges the cells until their number is within the limit.
TEST_F(ShooterNavGridTest, AHugeAreaGetsCoarserCellsInsteadOfUnboundedMemory) {
    NavGrid grid;
    grid.build(world(), {-2000.f, 0.f, -2000.f}, {2000.f, 3.f, 2000.f}, 1.f);
    EXPECT_LE(grid.width() * grid.depth(), NavGrid::kMaxCells);
    EXPECT_GT(grid.cell_size(), 1.f);
}

}  // namespace
}  // namespace holdout::test
