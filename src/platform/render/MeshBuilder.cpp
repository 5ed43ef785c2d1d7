/*
 * Collects vertices in one common list and indices in one list per submesh, until Build() joins
 * the index lists and hands everything to a Mesh. Single faces get one normal for all their
 * corners; whole meshes are copied in with their vertices transformed and their indices shifted.
 * Build() empties the builder, so it can start on another mesh.
 */
#include "platform/render/MeshBuilder.h"

#include "platform/base/Assert.h"

#include <algorithm>

namespace Engine {

// Grows the outer list on demand, leaving empty submeshes in a gap. The reference holds only until
// a later call grows that list again, so callers fetch it once per face or part.
std::vector<std::uint32_t>& MeshBuilder::Submesh(int submesh) {
    Ensure(submesh >= 0, "MeshBuilder: a submesh index is negative");
    if (static_cast<std::size_t>(submesh) >= _submeshIndices.size()) _submeshIndices.resize(submesh + 1);
    return _submeshIndices[static_cast<std::size_t>(submesh)];
}

std::uint32_t MeshBuilder::AddVertex(Vector3 position, Vector3 normal, Vector2 uv, int bone) {
    Ensure(bone >= 0, "MeshBuilder: a bone index is negative");
    _vertices.push_back({position, normal, uv, static_cast<std::uint32_t>(bone)});
    return static_cast<std::uint32_t>(_vertices.size() - 1);
}

void MeshBuilder::AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector2 uvA, Vector2 uvB, Vector2 uvC,
                              int submesh, int bone) {
    Vector3 normal = Vector3::Cross(b - a, c - a).Normalized();
    auto& indices = Submesh(submesh);
    indices.push_back(AddVertex(a, normal, uvA, bone));
    indices.push_back(AddVertex(b, normal, uvB, bone));
    indices.push_back(AddVertex(c, normal, uvC, bone));
}

void MeshBuilder::AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, int submesh, int bone) {
    // Newell's normal: robust for a slightly uneven quad.
    Vector3 normal = (Vector3::Cross(b - a, c - a) + Vector3::Cross(c - a, d - a)).Normalized();
    auto& indices = Submesh(submesh);
    std::uint32_t ia = AddVertex(a, normal, {0, 1}, bone);
    std::uint32_t ib = AddVertex(b, normal, {1, 1}, bone);
    std::uint32_t ic = AddVertex(c, normal, {1, 0}, bone);
    std::uint32_t id = AddVertex(d, normal, {0, 0}, bone);
    // Split along a-c: both triangles reuse the vertices at a and c, so four vertices serve six
    // indices.
    indices.insert(indices.end(), {ia, ib, ic, ia, ic, id});
}

void MeshBuilder::Add(const Mesh& part, const Matrix4x4& transform, int submesh, int bone) {
    // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1),
    // a normal along (1, 1, 0) must turn towards (0.5, 1, 0), not (2, 1, 0).
    Matrix4x4 normalMatrix = transform.Inverse().Transposed();
    Vector3 x = transform.MultiplyVector(Vector3::Right());
    Vector3 y = transform.MultiplyVector(Vector3::Up());
    Vector3 z = transform.MultiplyVector(Vector3::Forward());
    // Negative when the transform flips handedness: scale (-1, 1, 1) gives -1.
    bool mirrored = Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f;

    // Must be read before the part's vertices are added, as its index 0 becomes `base`.
    auto base = static_cast<std::uint32_t>(_vertices.size());
    // Room for the part, growing geometrically: composed meshes add hundreds of parts.
    auto reserve = [](auto& list, std::size_t more) {
        if (list.capacity() < list.size() + more)
            list.reserve(std::max(list.size() + more, list.capacity() * 2));
    };
    reserve(_vertices, part.Vertices().size());
    for (const MeshVertex& v : part.Vertices()) {
        int b = bone == kKeepBones ? static_cast<int>(v.bone) : bone;
        AddVertex(transform.MultiplyPoint3x4(v.position), normalMatrix.MultiplyVector(v.normal).Normalized(),
                  v.uv, b);
    }
    auto& indices = Submesh(submesh);
    const auto& from = part.Indices();
    reserve(indices, from.size());
    for (std::size_t i = 0; i + 2 < from.size(); i += 3) {
        indices.push_back(base + from[i]);
        // Mirroring reverses the winding, so swapping the last two corners restores it.
        indices.push_back(base + from[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + from[mirrored ? i + 1 : i + 2]);
    }
}

MeshPtr MeshBuilder::Build(std::string name) {
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> submeshes;
    for (const auto& list : _submeshIndices) {
        // Lists of 6, 0 and 3 indices become the ranges (0, 6), (6, 0) and (6, 3).
        submeshes.push_back(
            {static_cast<std::uint32_t>(indices.size()), static_cast<std::uint32_t>(list.size())});
        indices.insert(indices.end(), list.begin(), list.end());
    }
    auto mesh = std::make_shared<const Mesh>(std::move(name), std::move(_vertices), std::move(indices),
                                             std::move(submeshes), std::move(_bindPoses));
    _vertices.clear();
    _submeshIndices.clear();
    _bindPoses.clear();
    return mesh;
}

} // namespace Engine
