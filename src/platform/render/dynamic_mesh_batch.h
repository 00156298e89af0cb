#pragma once
// Gathers a frame's solid dynamic meshes into the vertices of one stream. Meshes wholly out of
// view are left out. Closed solids seen from outside come first, each turned so that its faces
// wind the same way on screen: that part may be drawn with back faces culled, which spares the
// rasteriser the far side of every soldier and of the weapon. Within each part, meshes crossing
// the view's edges go last: a software rasteriser clips in chunks of vertices and sends a whole
// chunk down its slow path for one vertex outside, so keeping them together keeps every other
// chunk on the fast path. Solid meshes are depth-tested, so their order within the stream does
// not change the picture. Pure maths, no GL.

#include <vector>

#include "platform/engine/draw_list.h"
#include "platform/render/hull_cache.h"
#include "platform/render/merged_vertex.h"
#include "platform/render/view_frustum.h"

namespace holdout {

class DynamicMeshBatch {
  public:
    // `eye` is the camera's position; a solid counts as seen from outside while the eye stands
    // clear of its bounds by `outside_margin`, so that the near plane cannot open it.
    void begin(const ViewFrustum& view, Vec3 eye, float outside_margin);
    void add(const MeshDrawItem& item);
    // The vertices of the meshes added since begin(): the cullable part, then the rest.
    const std::vector<MergedVertex>& finish();
    // What the last finish() returned, until the next begin().
    const std::vector<MergedVertex>& vertices() const { return vertices_; }
    // The first this many vertices are closed solids seen from outside, their front faces wound
    // clockwise on screen.
    int cullable_count() const { return cullable_count_; }

  private:
    // Meshes of one part: those wholly in view, and those crossing its edges.
    struct Part {
        std::vector<MergedVertex> inside;
        std::vector<MergedVertex> crossing;
        void clear();
    };

    ViewFrustum view_;
    Vec3 eye_;
    float outside_margin_ = 0.f;
    HullCache hulls_;
    // All kept between frames for their capacity, so a warmed-up game allocates nothing here.
    Part cullable_, open_;
    std::vector<MergedVertex> vertices_;
    int cullable_count_ = 0;
};

}  // namespace holdout
