#include "platform/render/dynamic_mesh_batch.h"

#include <cstddef>

namespace holdout {

void DynamicMeshBatch::begin(const ViewFrustum& view) {
    view_ = view;
    vertices_.clear();
    crossing_.clear();
}

void DynamicMeshBatch::add(const MeshDrawItem& item) {
    const auto first = static_cast<std::ptrdiff_t>(vertices_.size());
    WorldBounds bounds = append_transformed(item, vertices_);
    switch (view_.classify(bounds)) {
        case FrustumSide::Inside:
            return;
        case FrustumSide::Crossing:
            crossing_.insert(crossing_.end(), vertices_.begin() + first, vertices_.end());
            break;
        case FrustumSide::Outside:
            break;
    }
    vertices_.erase(vertices_.begin() + first, vertices_.end());
}

const std::vector<MergedVertex>& DynamicMeshBatch::finish() {
    vertices_.insert(vertices_.end(), crossing_.begin(), crossing_.end());
    crossing_.clear();
    return vertices_;
}

}  // namespace holdout
