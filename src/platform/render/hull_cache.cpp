/*
 * Hands back a stored HullShape while both the address and the fingerprint match, and otherwise
 * works one out and overwrites that address's entry.
 */
#include "platform/render/hull_cache.h"

namespace holdout {
namespace {

constexpr std::size_t kMaxRemembered = 4096;  // beyond this, meshes come and go: start over

}  // namespace

MeshFingerprint MeshFingerprint::of(const std::vector<Vec3>& positions) {
    MeshFingerprint f;
    f.count = positions.size();
    if (f.count == 0) return f;
    f.samples[0] = positions[0];
    f.samples[1] = positions[f.count / 2];
    f.samples[2] = positions[f.count - 1];
    return f;
}

bool operator==(const MeshFingerprint& a, const MeshFingerprint& b) {
    return a.count == b.count && a.samples[0] == b.samples[0] && a.samples[1] == b.samples[1] &&
           a.samples[2] == b.samples[2];
}

const HullShape& HullCache::of(const std::vector<Vec3>& positions) {
    MeshFingerprint fingerprint = MeshFingerprint::of(positions);
    auto found = entries_.find(&positions);
    if (found != entries_.end() && found->second.fingerprint == fingerprint) return found->second.hull;
    // Only a new address can trigger the clear; refreshing a known one does not grow the map.
    // Clearing ends the life of every hull returned so far, so a reference should not be kept
    // across calls.
    if (found == entries_.end() && entries_.size() >= kMaxRemembered) entries_.clear();
    Entry& entry = entries_[&positions];
    entry.fingerprint = fingerprint;
    entry.hull = HullShape::of(positions);
    return entry.hull;
}

}  // namespace holdout
