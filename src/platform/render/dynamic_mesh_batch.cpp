/*
 * Sorts each mesh of a frame into one of two parts, cullable or open, and joins both into one
 * vertex array. The calls run begin(), add() per mesh, then finish(), which empties the parts
 * again. Until finish() has run, vertices() and the cullable count hold nothing of the new frame.
 */
#include "platform/render/dynamic_mesh_batch.h"

#include <cstddef>
#include <utility>

namespace holdout {
namespace {

// Swaps the last two corners of every triangle from `first` on: each then winds the other way.
void reverse_winding(std::vector<MergedVertex>& vertices, std::size_t first) {
    for (std::size_t i = first; i + 2 < vertices.size(); i += 3) std::swap(vertices[i + 1], vertices[i + 2]);
}

}  // namespace

void DynamicMeshBatch::Part::clear() {
    inside.clear();
    crossing.clear();
}

void DynamicMeshBatch::begin(const ViewFrustum& view, Vec3 eye, float outside_margin) {
    view_ = view;
    eye_ = eye;
    outside_margin_ = outside_margin;
    cullable_.clear();
    open_.clear();
    vertices_.clear();
    cullable_count_ = 0;
}

void DynamicMeshBatch::add(const MeshDrawItem& item) {
    bool cullable = false, reverse = false;
    if (item.positions) {
        const HullShape& hull = hulls_.of(*item.positions);
        cullable = hull.closed && hull.seen_from_outside(item.model, eye_, outside_margin_);
        // Only read for cullable meshes: the open part is drawn without culling, where winding
        // does not matter.
        reverse = !hull.front_faces_clockwise(item.model);
    }
    Part& part = cullable ? cullable_ : open_;
    // Kept as an index because appending may reallocate the vector; the iterator is taken only
    // afterwards.
    const std::size_t first = part.inside.size();
    WorldBounds bounds = append_transformed(item, part.inside);
    if (cullable && reverse) reverse_winding(part.inside, first);
    const auto from = part.inside.begin() + static_cast<std::ptrdiff_t>(first);
    // The mesh is already at the end of `inside`. Wholly visible, it simply stays; crossing, it is
    // copied over first; in both other cases the tail is then cut off.
    switch (view_.classify(bounds)) {
        case FrustumSide::Inside:
            return;
        case FrustumSide::Crossing:
            part.crossing.insert(part.crossing.end(), from, part.inside.end());
            break;
        case FrustumSide::Outside:
            break;
    }
    part.inside.erase(from, part.inside.end());
}

const std::vector<MergedVertex>& DynamicMeshBatch::finish() {
    vertices_.clear();
    for (const Part* part : {&cullable_, &open_}) {
        vertices_.insert(vertices_.end(), part->inside.begin(), part->inside.end());
        vertices_.insert(vertices_.end(), part->crossing.begin(), part->crossing.end());
        // Relies on the cullable part being first in the list: the size at this moment is exactly
        // its vertex count.
        if (part == &cullable_) cullable_count_ = static_cast<int>(vertices_.size());
    }
    cullable_.clear();
    open_.clear();
    return vertices_;
}

}  // namespace holdout
