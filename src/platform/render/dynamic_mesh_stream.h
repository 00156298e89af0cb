#pragma once
// The vertex buffers behind the one draw of all small moving meshes: a ring of a few buffers,
// written one per frame, so a frame never writes into storage the GPU may still be reading
// from the frame before. Each buffer grows by doubling and never shrinks, so a warmed-up game
// allocates nothing per frame. Needs a current OpenGL ES 3 context for its whole life.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/render/merged_vertex.h"

namespace holdout {

class DynamicMeshStream {
  public:
    // Attribute slots of the per-vertex-colour mesh shader.
    static constexpr unsigned kPositionSlot = 0;
    static constexpr unsigned kNormalSlot = 1;
    static constexpr unsigned kColorSlot = 2;

    DynamicMeshStream() = default;
    DynamicMeshStream(const DynamicMeshStream&) = delete;
    DynamicMeshStream& operator=(const DynamicMeshStream&) = delete;
    ~DynamicMeshStream();

    // Uploads this frame's vertices into the next buffer of the ring and binds its vertex array;
    // returns the vertex count to draw.
    int upload(const std::vector<MergedVertex>& vertices);

  private:
    static constexpr std::size_t kRingSize = 3;
    static constexpr std::size_t kInitialVertices = 16384;

    struct Slot {
        unsigned vao = 0, vbo = 0;
        std::size_t capacity = 0;  // vertices
    };

    static void create(Slot& slot);
    static void reserve(Slot& slot, std::size_t vertices);

    std::array<Slot, kRingSize> ring_{};
    std::size_t next_ = 0;
};

}  // namespace holdout
