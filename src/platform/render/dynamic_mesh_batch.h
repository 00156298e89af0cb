#pragma once
// Gathers a frame's solid dynamic meshes into the vertices of one draw. Meshes wholly out of view
// are left out. Those crossing the view's edges go last: a software rasteriser clips in chunks
// of vertices and sends a whole chunk down its slow path for one vertex outside, so keeping them
// together keeps every other chunk on the fast path. Solid meshes are depth-tested, so their
// order within the draw does not change the picture. Pure maths, no GL.

#include <vector>

#include "platform/engine/draw_list.h"
#include "platform/render/merged_vertex.h"
#include "platform/render/view_frustum.h"

namespace holdout {

class DynamicMeshBatch {
  public:
    void begin(const ViewFrustum& view);
    void add(const MeshDrawItem& item);
    // The vertices of the meshes added since begin(): those wholly in view, then the rest.
    const std::vector<MergedVertex>& finish();
    // What the last finish() returned, until the next begin().
    const std::vector<MergedVertex>& vertices() const { return vertices_; }

  private:
    ViewFrustum view_;
    // Both kept between frames for their capacity, so a warmed-up game allocates nothing here.
    std::vector<MergedVertex> vertices_;
    std::vector<MergedVertex> crossing_;
};

}  // namespace holdout
