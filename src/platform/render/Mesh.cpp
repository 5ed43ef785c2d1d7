/*
 * Takes over vertex and index data, checks it, and derives the bounding box and bone count from
 * the vertices. TransformBounds() separately carries such a box through a matrix.
 */
#include "platform/render/Mesh.h"

#include "platform/base/Assert.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Engine {

namespace {
// Atomic, so meshes built on different threads get different ids.
std::atomic<std::uint32_t> gNextMeshId{1};
}

Mesh::Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices,
           std::vector<SubMesh> submeshes, std::vector<Matrix4x4> bindPoses)
    : _id(gNextMeshId++), _name(std::move(name)), _vertices(std::move(vertices)),
      _indices(std::move(indices)), _submeshes(std::move(submeshes)), _bindPoses(std::move(bindPoses)) {
    Ensure(_indices.size() % 3 == 0, "Mesh::Mesh(): the index count is not a multiple of 3");
    for (std::uint32_t i : _indices)
        Ensure(i < _vertices.size(), "Mesh::Mesh(): an index is past the vertices");
    // Ranges count indices, not triangles, and must start and end on a triangle boundary.
    for (const SubMesh& s : _submeshes)
        Ensure(s.indexStart % 3 == 0 && s.indexCount % 3 == 0 &&
                   s.indexStart + s.indexCount <= _indices.size(),
               "Mesh::Mesh(): a submesh range is outside the indices");
    // Without vertices there is no first position to start from, so the bounds and bone count keep
    // their defaults.
    if (_vertices.empty()) return;
    Vector3 lo = _vertices[0].position;
    Vector3 hi = lo;
    for (const MeshVertex& v : _vertices) {
        lo = Vector3::Min(lo, v.position);
        hi = Vector3::Max(hi, v.position);
        // Highest bone index plus one: vertices using bones 0 and 4 give 5.
        _boneCount = std::max(_boneCount, static_cast<int>(v.bone) + 1);
    }
    _bounds = Bounds((lo + hi) * 0.5f, hi - lo);
}

Bounds TransformBounds(const Bounds& bounds, const Matrix4x4& m) {
    // Arvo's method: the extents along each world axis are sums of the absolute matrix entries.
    Vector3 center = m.MultiplyPoint3x4(bounds.center);
    // Extents (1, 2, 3) turned 90 degrees about z become (2, 1, 3); without absolute values,
    // entries of opposite sign would cancel and shrink the box.
    Vector3 e = bounds.extents;
    Vector3 extents;
    for (int row = 0; row < 3; ++row)
        extents[row] =
            std::fabs(m.Get(row, 0)) * e.x + std::fabs(m.Get(row, 1)) * e.y + std::fabs(m.Get(row, 2)) * e.z;
    Bounds result;
    result.center = center;
    result.extents = extents;
    return result;
}

} // namespace Engine
