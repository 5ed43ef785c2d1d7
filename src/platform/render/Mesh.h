#pragma once
// Triangle geometry, immutable once built (MeshBuilder, Primitives) and shared through
// std::shared_ptr<const Mesh>. Vertices are interleaved for a direct upload; the index buffer holds
// every submesh back to back, each drawn with the material of the same slot.
//
// Conventions: front faces wind clockwise seen from outside (left-handed), so for a triangle
// (a, b, c) Cross(b - a, c - a) points out of the surface. Shading is flat: vertices are not
// shared between faces, and every vertex carries its face's normal.
//
// Rigid skinning: each vertex follows one bone (`bone`, an index into a skinned renderer's bones);
// BindPoses()[i] takes mesh space into bone i's space at bind time. Plain renderers ignore both.
#include "platform/math/Matrix4x4.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
    std::uint32_t bone = 0;
};

struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

class Mesh {
public:
    Mesh(std::string name, std::vector<MeshVertex> vertices, std::vector<std::uint32_t> indices,
         std::vector<SubMesh> submeshes, std::vector<Matrix4x4> bindPoses = {});
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Unique for the run; lets a renderer sort and group draws by mesh cheaply.
    std::uint32_t Id() const { return _id; }
    const std::string& Name() const { return _name; }
    const std::vector<MeshVertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    const std::vector<SubMesh>& SubMeshes() const { return _submeshes; }
    int SubMeshCount() const { return static_cast<int>(_submeshes.size()); }
    std::size_t TriangleCount() const { return _indices.size() / 3; }
    const std::vector<Matrix4x4>& BindPoses() const { return _bindPoses; }
    // Highest bone index used + 1.
    int BoneCount() const { return _boneCount; }
    // Mesh-space box around every vertex.
    const Bounds& GetBounds() const { return _bounds; }

private:
    std::uint32_t _id;
    std::string _name;
    std::vector<MeshVertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<SubMesh> _submeshes;
    std::vector<Matrix4x4> _bindPoses;
    Bounds _bounds;
    int _boneCount = 0;
};

using MeshPtr = std::shared_ptr<const Mesh>;

// The axis-aligned box around `bounds` after `transform`.
Bounds TransformBounds(const Bounds& bounds, const Matrix4x4& transform);

} // namespace Engine
