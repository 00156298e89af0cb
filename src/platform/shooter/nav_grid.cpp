/*
 * Turns a rectangle of the level into walkable and blocked cells and finds paths over them.
 * build() only sizes the arrays and sets a dirty flag; the first query marks the cells from the
 * obstacle colliders. find_path() tries the straight line first, then runs A* between the nearest
 * open cells, reduces the result to its corners and smooths those by line of walk. Places outside
 * the grid count as open. Searches share scratch arrays, so one grid runs one search at a time.
 */
#include "platform/shooter/nav_grid.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/engine/physics.h"
#include "platform/engine/world.h"
#include "platform/shooter/shooter_hooks.h"

namespace holdout {

namespace {

constexpr float kStepHeight = 0.45f;  // obstacles lower than this are walked over
constexpr float kHeadHeight = 2.0f;   // obstacles entirely higher than this are walked under
constexpr float kDiagonal = 1.41421356f;
constexpr float kTieBreak = 1.001f;
constexpr int kDx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, 1, -1};

float octile(int ax, int az, int bx, int bz) {
    float dx = static_cast<float>(std::abs(ax - bx)), dz = static_cast<float>(std::abs(az - bz));
    return std::max(dx, dz) + (kDiagonal - 1.f) * std::min(dx, dz);
}

// The standard heap functions keep the largest element in front, so the comparison is reversed to
// bring out the lowest priority first.
bool open_before(const auto& a, const auto& b) {
    return a.priority > b.priority;
}

}  // namespace

void NavGrid::build(World& world, Vec3 min, Vec3 max, float cell) {
    world_ = &world;
    min_ = {std::min(min.x, max.x), std::min(min.y, max.y), std::min(min.z, max.z)};
    max_ = {std::max(min.x, max.x), std::max(min.y, max.y), std::max(min.z, max.z)};
    // A cell size of 0.05 or less, zero and negative included, falls back to 1 m, which keeps the
    // divisions below valid.
    cell_ = cell > 0.05f ? cell : 1.f;
    auto count = [&] {
        return std::pair{std::max(1, static_cast<int>(std::ceil((max_.x - min_.x) / cell_))),
                         std::max(1, static_cast<int>(std::ceil((max_.z - min_.z) / cell_)))};
    };
    auto [w, d] = count();
    // Cells grow by a quarter until the count fits. An area of 1000 by 1000 m at 1 m goes through
    // 1.25 and 1.5625 to 1.953 m, where 512 by 512 cells just meet the limit.
    while (static_cast<long>(w) * d > kMaxCells) {
        cell_ *= 1.25f;
        std::tie(w, d) = count();
    }
    if (cell_ != cell) spdlog::warn("NavGrid: area too large for {} m cells, using {:.2f} m", cell, cell_);
    width_ = w;
    depth_ = d;
    size_t n = static_cast<size_t>(w) * d;
    blocked_.assign(n, 0);
    cost_.assign(n, 0.f);
    parent_.assign(n, -1);
    visited_.assign(n, 0);
    closed_.assign(n, 0);
    // Stamps of 0 mean "not reached", and search() increments the number before using it, so the
    // first search runs as 1 and sees every cell as fresh.
    search_number_ = 0;
    open_.clear();
    open_.reserve(1024);
    cells_.reserve(256);
    dirty_ = true;
}

void NavGrid::rebuild_from_colliders(World& world) {
    world_ = &world;
    if (!is_built()) return;
    mark_obstacles();
}

void NavGrid::ensure_cells() const {
    if (dirty_) mark_obstacles();
}

void NavGrid::mark_obstacles() const {
    dirty_ = false;
    // Marks only ever set cells to 1, so the old ones are cleared first; otherwise an obstacle
    // that has gone would keep blocking.
    std::fill(blocked_.begin(), blocked_.end(), 0);
    PhysicsRegistry* registry = world_ ? PhysicsRegistry::find(*world_) : nullptr;
    if (!registry) return;
    for (const Collider* c : registry->colliders()) {
        if (c->is_trigger || c->object().layer() != layers::kObstacle) continue;
        Vec3 lo, hi;
        c->bounds(lo, hi);
        if (hi.y < min_.y + kStepHeight || lo.y > min_.y + kHeadHeight) continue;
        // The margin is added sideways only, after the height test. An obstacle from 2.7 to 4.3 m
        // grows to 2.2 to 4.8 m; with 1 m cells from 0, x0 = ceil(1.7) = 2 and x1 = floor(4.3) =
        // 4, the cells centred at 2.5, 3.5 and 4.5.
        lo = lo - Vec3{kObstacleMargin, 0, kObstacleMargin};
        hi = hi + Vec3{kObstacleMargin, 0, kObstacleMargin};
        // Cells whose centre lies inside the inflated bounds.
        int x0 = std::max(0, static_cast<int>(std::ceil((lo.x - min_.x) / cell_ - 0.5f)));
        int x1 = std::min(width_ - 1, static_cast<int>(std::floor((hi.x - min_.x) / cell_ - 0.5f)));
        int z0 = std::max(0, static_cast<int>(std::ceil((lo.z - min_.z) / cell_ - 0.5f)));
        int z1 = std::min(depth_ - 1, static_cast<int>(std::floor((hi.z - min_.z) / cell_ - 0.5f)));
        // For an obstacle beside the grid the clamped range is empty (start above end), so nothing
        // is marked.
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) blocked_[static_cast<size_t>(z) * width_ + x] = 1;
    }
}

int NavGrid::blocked_cells() const {
    ensure_cells();
    return static_cast<int>(std::count(blocked_.begin(), blocked_.end(), 1));
}

int NavGrid::cell_index(Vec3 p) const {
    if (!is_built()) return -1;
    // The floor matters: a plain cast rounds towards zero and would put a point just outside the
    // lower edge into cell 0.
    int x = static_cast<int>(std::floor((p.x - min_.x) / cell_));
    int z = static_cast<int>(std::floor((p.z - min_.z) / cell_));
    if (x < 0 || z < 0 || x >= width_ || z >= depth_) return -1;
    return z * width_ + x;
}

bool NavGrid::cell_open(int x, int z) const {
    return x >= 0 && z >= 0 && x < width_ && z < depth_ && !blocked_[static_cast<size_t>(z) * width_ + x];
}

Vec3 NavGrid::cell_centre(int index, float y) const {
    int x = index % width_, z = index / width_;
    return {min_.x + (x + 0.5f) * cell_, y, min_.z + (z + 0.5f) * cell_};
}

bool NavGrid::walkable(Vec3 p) const {
    ensure_cells();
    int i = cell_index(p);
    return i < 0 || !blocked_[i];
}

bool NavGrid::line_walkable(Vec3 a, Vec3 b) const {
    ensure_cells();
    if (!is_built()) return true;
    // Every cell the segment touches, once each, in order.
    float x0 = (a.x - min_.x) / cell_, z0 = (a.z - min_.z) / cell_;
    float x1 = (b.x - min_.x) / cell_, z1 = (b.z - min_.z) / cell_;
    int cx = static_cast<int>(std::floor(x0)), cz = static_cast<int>(std::floor(z0));
    const int ex = static_cast<int>(std::floor(x1)), ez = static_cast<int>(std::floor(z1));
    const float dx = x1 - x0, dz = z1 - z0;
    const int sx = dx > 0.f ? 1 : -1, sz = dz > 0.f ? 1 : -1;
    constexpr float kNever = 1e30f;
    // Positions along the segment run from 0 to 1. step_x is the share needed to cross one column
    // and next_x the share at the next column border: from x 0.25 to 4.25 the step is 0.25 and the
    // first border comes at 0.1875.
    const float step_x = dx != 0.f ? std::fabs(1.f / dx) : kNever;
    const float step_z = dz != 0.f ? std::fabs(1.f / dz) : kNever;
    float next_x = dx != 0.f ? (dx > 0.f ? (cx + 1 - x0) : (x0 - cx)) * step_x : kNever;
    float next_z = dz != 0.f ? (dz > 0.f ? (cz + 1 - z0) : (z0 - cz)) * step_z : kNever;
    // Reaching the end cell takes one move per column and row between the two, plus one pass for
    // the first cell. The count also ends the loop if rounding makes the walk miss the end cell.
    for (int left = std::abs(ex - cx) + std::abs(ez - cz) + 1; left > 0; --left) {
        bool inside = cx >= 0 && cz >= 0 && cx < width_ && cz < depth_;
        if (inside && blocked_[static_cast<size_t>(cz) * width_ + cx]) return false;
        if (cx == ex && cz == ez) break;
        if (next_x < next_z) {
            cx += sx;
            next_x += step_x;
        } else {
            // A tie, where the segment passes exactly through a cell corner, goes by z first, so
            // the cell on that side is tested as well.
            cz += sz;
            next_z += step_z;
        }
    }
    return true;
}

int NavGrid::nearest_open_cell(int index) const {
    if (index < 0) return -1;
    int cx = index % width_, cz = index / width_;
    if (cell_open(cx, cz)) return index;
    // Rings of growing radius; the first open cell by straight distance within a ring wins.
    int limit = std::max(width_, depth_);
    // No cell of the grid is farther than limit - 1 columns or rows from another, so these rings
    // cover the whole grid before -1 is returned.
    for (int r = 1; r < limit; ++r) {
        int best = -1;
        int best_d = 0;
        for (int dz = -r; dz <= r; ++dz)
            for (int dx = -r; dx <= r; ++dx) {
                // Only the border of the square is looked at, since the inner cells belonged to
                // smaller rings.
                if (std::max(std::abs(dx), std::abs(dz)) != r || !cell_open(cx + dx, cz + dz)) continue;
                int dist = dx * dx + dz * dz;
                if (best < 0 || dist < best_d) {
                    best = (cz + dz) * width_ + cx + dx;
                    best_d = dist;
                }
            }
        if (best >= 0) return best;
    }
    return -1;
}

Vec3 NavGrid::nearest_walkable(Vec3 p) const {
    ensure_cells();
    int i = cell_index(p);
    if (i < 0 || !blocked_[i]) return p;
    int open = nearest_open_cell(i);
    return open < 0 ? p : cell_centre(open, p.y);
}

// A* over cell indices. Returns the goal, or the expanded cell nearest to it when the goal is out
// of reach or the limit is hit, or -1 when no cell came nearer than the start. The way back is
// left in parent_.
int NavGrid::search(int start, int goal) {
    // Raising the number invalidates all stamps without clearing the arrays. When it wraps round
    // to 0, old stamps could match again, so they are wiped and counting restarts at 1.
    if (++search_number_ == 0) {
        std::fill(visited_.begin(), visited_.end(), 0);
        std::fill(closed_.begin(), closed_.end(), 0);
        search_number_ = 1;
    }
    const uint32_t n = search_number_;
    int gx = goal % width_, gz = goal / width_;
    open_.clear();
    cost_[start] = 0.f;
    parent_[start] = -1;
    visited_[start] = n;
    open_.push_back({octile(start % width_, start / width_, gx, gz), start});
    int best = start;
    float best_h = open_.front().priority;
    int expansions = 0;
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(),
                      [](const Open& a, const Open& b) { return open_before(a, b); });
        int cell = open_.back().cell;
        open_.pop_back();
        // A cell that got cheaper is pushed again rather than moved within the heap; its older
        // entries surface later and are dropped here.
        if (closed_[cell] == n) continue;
        closed_[cell] = n;
        if (cell == goal) return goal;
        int x = cell % width_, z = cell / width_;
        float h = octile(x, z, gx, gz);
        if (h < best_h) {
            best_h = h;
            best = cell;
        }
        if (++expansions > kMaxExpansions) break;
        for (int k = 0; k < 8; ++k) {
            int nx = x + kDx[k], nz = z + kDz[k];
            if (!cell_open(nx, nz)) continue;
            // No corner cutting: a diagonal step needs both side cells open.
            if (k >= 4 && (!cell_open(nx, z) || !cell_open(x, nz))) continue;
            int next = nz * width_ + nx;
            if (closed_[next] == n) continue;
            float g = cost_[cell] + (k >= 4 ? kDiagonal : 1.f);
            // Costs from earlier searches are still in cost_, so they count only if the cell
            // carries this search's stamp.
            if (visited_[next] == n && g >= cost_[next]) continue;
            visited_[next] = n;
            cost_[next] = g;
            parent_[next] = cell;
            // Among equal costs, the cell nearer the goal first: open ground has many equally
            // short ways, and without this the search widens over all of them.
            open_.push_back({g + octile(nx, nz, gx, gz) * kTieBreak, next});
            std::push_heap(open_.begin(), open_.end(),
                           [](const Open& a, const Open& b) { return open_before(a, b); });
        }
    }
    return best == start ? -1 : best;
}

void NavGrid::smooth(Vec3 from, std::vector<Vec3>& path) const {
    // Keeps only the waypoints where the straight line would cross a blocked cell.
    size_t kept = 0;
    Vec3 anchor = from;
    size_t i = 0;
    while (i < path.size()) {
        size_t farthest = i;
        while (farthest + 1 < path.size() && line_walkable(anchor, path[farthest + 1])) ++farthest;
        // The first waypoint after the anchor is accepted without a line test. That keeps the loop
        // advancing even when `from` stands in a blocked cell. Writing in place is fine because
        // kept never passes i.
        anchor = path[farthest];
        path[kept++] = anchor;
        i = farthest + 1;
    }
    path.resize(kept);
}

bool NavGrid::find_path(Vec3 from, Vec3 to, std::vector<Vec3>& out) {
    out.clear();
    ensure_cells();
    if (!is_built()) {
        out.push_back(to);
        return true;
    }
    Vec3 goal_point = nearest_walkable(to);
    if (line_walkable(from, goal_point)) {
        out.push_back(goal_point);
        return true;
    }
    // Either end may be a blocked cell, for instance a soldier pressed against an obstacle's
    // margin, so the search starts from the nearest open one.
    int start = nearest_open_cell(cell_index(from));
    int goal = nearest_open_cell(cell_index(goal_point));
    if (start < 0 || goal < 0) {
        // One end lies outside the grid: walk straight and let the edge stop nobody.
        out.push_back(goal_point);
        return true;
    }
    int reached = search(start, goal);
    if (reached < 0) return false;
    cells_.clear();
    // parent_ leads from the end back to the start, hence the reversal; the start cell is left out
    // because the walker is already there.
    for (int c = reached; c >= 0 && c != start; c = parent_[c]) cells_.push_back(c);
    std::reverse(cells_.begin(), cells_.end());
    // Only the corners of the cell path: straight runs add nothing for the smoothing to do.
    int previous = start;
    for (size_t i = 0; i < cells_.size(); ++i) {
        bool last = i + 1 == cells_.size();
        if (!last) {
            int here = cells_[i], next = cells_[i + 1];
            // Equal index differences mean equal directions: a step along x changes the index by
            // 1, a step along z by the width. Cells 5, 6, 7 run straight, so 6 is skipped.
            if (here - previous == next - here) {
                previous = here;
                continue;
            }
        }
        out.push_back(cell_centre(cells_[i], from.y));
        previous = cells_[i];
    }
    if (reached == goal) {
        // No cells remain when start and goal are the same open cell, which happens if `from` is
        // itself in a blocked cell beside it.
        if (out.empty()) {
            out.push_back(goal_point);
        } else {
            out.back() = goal_point;
        }
    }
    smooth(from, out);
    // On a partial path this is false while `out` still holds the way to the nearest cell reached,
    // so callers can tell "no path" from "part of the way" by whether it is empty.
    return reached == goal;
}

}  // namespace holdout
