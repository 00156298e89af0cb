#pragma once
// Where soldiers can walk: a 2D grid of cells over a rectangle of the level, cells blocked by
// the obstacles, and A* paths between points. A World service: the level scene builds one.

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace holdout {

class World;

class NavGrid {
  public:
    static constexpr float kObstacleMargin = 0.5f;  // metres kept clear around each obstacle
    static constexpr int kMaxCells = 512 * 512;     // larger areas get coarser cells
    static constexpr int kMaxExpansions = 20000;    // a search stops here with its best partial path

    // The area from `min` to `max` (min.y is the ground) in cells of `cell` metres. The cells are
    // computed from the Obstacle-layer colliders running at the first query, so a scene builder
    // may call this before its objects are live.
    void build(World& world, Vec3 min, Vec3 max, float cell = 1.f);
    // Marks the blocked cells again from the Obstacle-layer colliders running now.
    void rebuild_from_colliders(World& world);

    // Waypoints from `from` to `to`, after `from` and ending at `to` (or the walkable place
    // nearest to it). `out` is cleared first and keeps its capacity. False when no path exists.
    bool find_path(Vec3 from, Vec3 to, std::vector<Vec3>& out);
    // True when the straight segment crosses only walkable cells (outside the grid counts as open).
    bool line_walkable(Vec3 a, Vec3 b) const;
    bool walkable(Vec3 p) const;
    // The centre of the walkable cell nearest to `p` (p itself when it is walkable).
    Vec3 nearest_walkable(Vec3 p) const;

    bool is_built() const { return width_ > 0; }
    int width() const { return width_; }
    int depth() const { return depth_; }
    float cell_size() const { return cell_; }
    int blocked_cells() const;

  private:
    void ensure_cells() const;
    void mark_obstacles() const;
    int cell_index(Vec3 p) const;  // -1 outside the grid
    bool cell_open(int x, int z) const;
    Vec3 cell_centre(int index, float y) const;
    int nearest_open_cell(int index) const;
    int search(int start, int goal);
    void smooth(Vec3 from, std::vector<Vec3>& path) const;

    World* world_ = nullptr;
    Vec3 min_, max_;
    float cell_ = 1.f;
    int width_ = 0, depth_ = 0;
    mutable bool dirty_ = false;
    mutable std::vector<uint8_t> blocked_;

    // Search scratch, kept between searches so that a path costs no allocation.
    std::vector<float> cost_;
    std::vector<int> parent_;
    std::vector<uint32_t> visited_;  // search number that reached the cell
    std::vector<uint32_t> closed_;
    uint32_t search_number_ = 0;
    struct Open {
        float priority;
        int cell;
    };
    std::vector<Open> open_;
    std::vector<int> cells_;
};

}  // namespace holdout
