#pragma once
// One vertex array per distinct mesh, uploaded the first time the mesh is drawn. Meshes are
// shared and immutable, so the positions pointer and its size identify one; a few sampled
// vertices guard against a freed mesh's address being reused by another. Arrays unused for a
// while are released. Needs a current OpenGL ES 3 context for its whole life.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/draw_list.h"
#include "platform/render/hull_cache.h"
#include "platform/render/hull_shape.h"

namespace holdout {

class MeshBuffers {
  public:
    // Attribute slots of the mesh shader.
    static constexpr unsigned kPositionSlot = 0;
    static constexpr unsigned kNormalSlot = 1;
    static constexpr unsigned kUvSlot = 2;

    MeshBuffers() = default;
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;
    ~MeshBuffers();

    struct Bound {
        int count = 0;  // vertices; 0 when there is nothing to draw
        const HullShape* hull = nullptr;
    };
    // Binds the mesh's vertex array.
    Bound bind(const MeshDrawItem& mesh);
    // Called once a frame: forgets meshes not drawn for a while.
    void end_frame();
    std::size_t size() const { return entries_.size(); }

  private:
    struct Key {
        const std::vector<Vec3>* positions;
        std::size_t count;
        const std::vector<Vec3>* normals;
        const std::vector<Vec2>* uvs;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        unsigned vao = 0, vbo = 0;
        int count = 0;
        HullShape hull;
        MeshFingerprint fingerprint;
        std::uint64_t last_used = 0;
    };

    void upload(const MeshDrawItem& mesh, Entry& entry);
    static void release(Entry& entry);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace holdout
