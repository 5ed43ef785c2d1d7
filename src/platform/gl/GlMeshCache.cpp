/*
 * Gives each mesh its own vertex array and static buffers, filled the first time the mesh is bound
 * and reused afterwards. Bind stamps the entry with the caller's frame number, and Trim compares
 * those stamps with the current frame to free idle entries. Per-instance attributes are only
 * enabled here; the caller must point them at its own buffer before drawing.
 */
#include "platform/gl/GlMeshCache.h"

#include "platform/gl/ShaderSources.h"
#include "platform/render/Mesh.h"

#include <cstddef>

namespace Engine {

GlMeshCache::~GlMeshCache() {
    for (auto& [id, entry] : _entries) Release(entry);
}

void GlMeshCache::Release(Entry& entry) {
    glDeleteVertexArrays(1, &entry.vertexArray);
    glDeleteBuffers(1, &entry.vertices);
    glDeleteBuffers(1, &entry.indices);
}

// Vertex and index data are read only when the id is new, so later changes to a mesh under the
// same id are not uploaded. The returned reference holds until Trim erases the entry.
const GlMeshCache::Entry& GlMeshCache::Bind(const Mesh& mesh, std::uint64_t frame) {
    auto [it, added] = _entries.try_emplace(mesh.Id());
    Entry& e = it->second;
    e.lastUsedFrame = frame;
    if (!added) {
        glBindVertexArray(e.vertexArray);
        return e;
    }
    glGenVertexArrays(1, &e.vertexArray);
    glGenBuffers(1, &e.vertices);
    glGenBuffers(1, &e.indices);
    glBindVertexArray(e.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, e.vertices);
    const auto& vertices = mesh.Vertices();
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is recorded in the vertex array, so that array must already be
    // bound here.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.indices);
    const auto& indices = mesh.Indices();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);

    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    using namespace ShaderSources;
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(kBone);
    glVertexAttribIPointer(kBone, 1, GL_UNSIGNED_INT, stride,
                           reinterpret_cast<const void*>(offsetof(MeshVertex, bone)));
    // A matrix attribute takes four consecutive locations, one per column. Divisor 1 advances them
    // per instance instead of per vertex.
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(static_cast<GLuint>(kWorld + i));
        glVertexAttribDivisor(static_cast<GLuint>(kWorld + i), 1);
    }
    glEnableVertexAttribArray(kColor);
    glVertexAttribDivisor(kColor, 1);
    glEnableVertexAttribArray(kBoneBase);
    glVertexAttribDivisor(kBoneBase, 1);
    return e;
}

void GlMeshCache::Trim(std::uint64_t frame, std::uint64_t frames) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // With `frames` 600, an entry last used in frame 100 survives frame 700 and goes in frame
        // 701.
        if (frame - it->second.lastUsedFrame > frames) {
            Release(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine
