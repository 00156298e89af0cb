#pragma once
// The hull of each distinct mesh, worked out the first time it is asked for. Meshes are shared
// and immutable, so the positions' address and size identify one; three sampled vertices guard
// against a freed mesh's address being reused by another. Pure maths, no GL.

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/render/hull_shape.h"

namespace holdout {

// What tells one mesh's positions from another's at the same address.
struct MeshFingerprint {
    std::size_t count = 0;
    Vec3 samples[3];

    static MeshFingerprint of(const std::vector<Vec3>& positions);
    friend bool operator==(const MeshFingerprint& a, const MeshFingerprint& b);
};

class HullCache {
  public:
    const HullShape& of(const std::vector<Vec3>& positions);
    std::size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        MeshFingerprint fingerprint;
        HullShape hull;
    };
    std::unordered_map<const std::vector<Vec3>*, Entry> entries_;
};

}  // namespace holdout
