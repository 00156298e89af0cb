/*
 * Streams vertices to the GPU through a ring of buffers whose GL objects are made on first use.
 * upload() picks the next slot, binds it, grows it if needed and copies the data in, leaving the
 * slot's vertex array bound for the caller's draw.
 */
#include "platform/render/dynamic_mesh_stream.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

namespace holdout {

DynamicMeshStream::~DynamicMeshStream() {
    for (Slot& slot : ring_) {
        if (slot.vbo) glDeleteBuffers(1, &slot.vbo);
        if (slot.vao) glDeleteVertexArrays(1, &slot.vao);
    }
}

// The vertex array records the buffer bound at each attribute call, so the buffer has to be bound
// before the pointers are set.
void DynamicMeshStream::create(Slot& slot) {
    glGenVertexArrays(1, &slot.vao);
    glGenBuffers(1, &slot.vbo);
    glBindVertexArray(slot.vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot.vbo);
    const GLsizei stride = sizeof(MergedVertex);
    glEnableVertexAttribArray(kPositionSlot);
    glVertexAttribPointer(kPositionSlot, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MergedVertex, x)));
    glEnableVertexAttribArray(kNormalSlot);
    glVertexAttribPointer(kNormalSlot, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MergedVertex, nx)));
    glEnableVertexAttribArray(kColorSlot);
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(MergedVertex, r)));
}

// Expects the slot's vertex array bound.
void DynamicMeshStream::reserve(Slot& slot, std::size_t vertices) {
    if (vertices <= slot.capacity) return;
    // The first store holds at least kInitialVertices; 40000 vertices go from 16384 over 32768 to
    // 65536.
    std::size_t capacity = std::max(slot.capacity, kInitialVertices);
    while (capacity < vertices) capacity *= 2;
    // Acts on whatever is bound to GL_ARRAY_BUFFER, so the slot's buffer must be bound too. The
    // buffer keeps its name, so the attribute pointers stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(MergedVertex)), nullptr,
                 GL_STREAM_DRAW);
    slot.capacity = capacity;
}

int DynamicMeshStream::upload(const std::vector<MergedVertex>& vertices) {
    Slot& slot = ring_[next_];
    next_ = (next_ + 1) % kRingSize;
    if (slot.vao == 0) {
        create(slot);
    } else {
        glBindVertexArray(slot.vao);
        // Binding a vertex array does not bring back the GL_ARRAY_BUFFER binding, which the upload
        // below writes through.
        glBindBuffer(GL_ARRAY_BUFFER, slot.vbo);
    }
    reserve(slot, vertices.size());
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(MergedVertex)),
                    vertices.data());
    return static_cast<int>(vertices.size());
}

}  // namespace holdout
