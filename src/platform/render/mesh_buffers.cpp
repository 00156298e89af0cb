/*
 * Keeps vertex data on the GPU between frames and refills it only when the cached copy no longer
 * matches. bind() looks up or creates an entry, has upload() fill it when it is new or its
 * fingerprint differs, and stamps it with the current frame number. end_frame() advances that
 * number and at intervals drops entries whose stamp is too old.
 */
#include "platform/render/mesh_buffers.h"

#include <GLES3/gl3.h>

#include <functional>

namespace holdout {
namespace {

constexpr std::uint64_t kForgetAfterFrames = 1800;  // about half a minute at 60 fps
constexpr std::uint64_t kSweepEveryFrames = 120;

}  // namespace

std::size_t MeshBuffers::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>{}(k.positions);
    h ^= std::hash<const void*>{}(k.normals) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    h ^= std::hash<const void*>{}(k.uvs) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h ^ (k.count * 0x100000001b3ull);
}

MeshBuffers::~MeshBuffers() {
    for (auto& [key, entry] : entries_) release(entry);
}

MeshBuffers::Bound MeshBuffers::bind(const MeshDrawItem& mesh) {
    if (!mesh.positions || mesh.positions->size() < 3) return {};
    // A list of another length is treated as absent, since upload() indexes all three by the same
    // i. Doing this before the key is built lets the key describe what is really uploaded.
    const std::vector<Vec3>* normals =
        mesh.normals && mesh.normals->size() == mesh.positions->size() ? mesh.normals : nullptr;
    const std::vector<Vec2>* uvs =
        mesh.uvs && mesh.uvs->size() == mesh.positions->size() ? mesh.uvs : nullptr;
    Key key{mesh.positions, mesh.positions->size(), normals, uvs};
    // A missing key gets a default entry here, whose vao of 0 forces the upload below.
    Entry& entry = entries_[key];
    MeshFingerprint fingerprint = MeshFingerprint::of(*mesh.positions);
    if (entry.vao == 0 || fingerprint != entry.fingerprint) {
        MeshDrawItem checked = mesh;
        checked.normals = normals;
        checked.uvs = uvs;
        upload(checked, entry);
        entry.fingerprint = fingerprint;
    }
    entry.last_used = frame_;
    glBindVertexArray(entry.vao);
    // The hull pointer leads into the map; it survives rehashing but not the entry's removal by
    // end_frame().
    return {entry.count, &entry.hull};
}

void MeshBuffers::upload(const MeshDrawItem& mesh, Entry& entry) {
    const std::vector<Vec3>& positions = *mesh.positions;
    std::vector<float> interleaved;
    interleaved.reserve(positions.size() * 8);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Vec3 p = positions[i];
        // A mesh without normals gets "up", which lights it like the ground.
        Vec3 n = mesh.normals ? (*mesh.normals)[i] : Vec3{0.f, 1.f, 0.f};
        Vec2 uv = mesh.uvs ? (*mesh.uvs)[i] : Vec2{};
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    if (entry.vao == 0) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vbo);
    }
    // Bound before the attribute calls, which record their layout and the current array buffer in
    // the bound vertex array.
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    // Each vertex is 32 bytes: position at 0, normal at 12, uv at 24.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(kPositionSlot);
    glVertexAttribPointer(kPositionSlot, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kNormalSlot);
    glVertexAttribPointer(kNormalSlot, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(kUvSlot);
    glVertexAttribPointer(kUvSlot, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    entry.count = static_cast<int>(positions.size() / 3 * 3);
    entry.hull = HullShape::of(positions);
}

void MeshBuffers::release(Entry& entry) {
    if (entry.vbo) glDeleteBuffers(1, &entry.vbo);
    if (entry.vao) glDeleteVertexArrays(1, &entry.vao);
    entry = {};
}

void MeshBuffers::end_frame() {
    ++frame_;
    // Last used at frame 100, an entry reaches the age limit at 1900 and goes at the next sweep,
    // 1920.
    if (frame_ % kSweepEveryFrames != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.last_used < kForgetAfterFrames) {
            ++it;
            continue;
        }
        release(it->second);
        it = entries_.erase(it);
    }
}

}  // namespace holdout
