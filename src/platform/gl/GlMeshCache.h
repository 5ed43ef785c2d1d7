#pragma once
// Meshes uploaded to the GPU, keyed by Mesh::Id() (unique for the run, so a freed mesh's address
// being reused cannot hand out stale buffers). Each entry is a vertex array with the mesh's vertex
// and index buffers; the renderer points the instance attributes at its own buffer per batch.
// Entries nobody drew for a while are released.
#include "platform/gl/GlApi.h"

#include <cstdint>
#include <unordered_map>

namespace Engine {

class Mesh;

class GlMeshCache {
public:
    struct Entry {
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        std::uint64_t lastUsedFrame = 0;
    };

    GlMeshCache() = default;
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;
    ~GlMeshCache();

    // Uploads on first use; leaves the vertex array bound.
    const Entry& Bind(const Mesh& mesh, std::uint64_t frame);
    // Drops entries unused for more than `frames` frames.
    void Trim(std::uint64_t frame, std::uint64_t frames);
    std::size_t Size() const { return _entries.size(); }

private:
    static void Release(Entry& entry);

    std::unordered_map<std::uint32_t, Entry> _entries;
};

} // namespace Engine
