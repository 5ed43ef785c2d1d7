#pragma once
// Builds a Mesh from flat faces and from other meshes placed with a transform: characters, props and
// buildings are boxes, capsules, cylinders and spheres composed into one mesh, one submesh per
// material slot, each part following one bone if the mesh is skinned.
//
//   MeshBuilder b;
//   b.Add(*Primitives::Box({1, 1, 1}), Matrix4x4::TRS({0, 1, 0}, rotation, scale), /*submesh*/ 0, /*bone*/
//   2); MeshPtr mesh = b.Build("Crate");
#include "platform/render/Mesh.h"

namespace Engine {

class MeshBuilder {
public:
    // Pass as `bone` to keep the bones the part's vertices already carry.
    static constexpr int kKeepBones = -1;

    // One flat triangle, clockwise seen from its front; its normal follows from the winding.
    void AddTriangle(Vector3 a, Vector3 b, Vector3 c, Vector2 uvA, Vector2 uvB, Vector2 uvC, int submesh = 0,
                     int bone = 0);
    // A flat (planar) quad a-b-c-d, clockwise seen from its front.
    void AddQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, int submesh = 0, int bone = 0);
    // Every triangle of `part` (all its submeshes) moved by `transform` into `submesh`. A mirroring
    // transform keeps the faces pointing outwards.
    void Add(const Mesh& part, const Matrix4x4& transform, int submesh = 0, int bone = 0);
    void Add(const Mesh& part, Vector3 position, Quaternion rotation, Vector3 scale, int submesh = 0,
             int bone = 0) {
        Add(part, Matrix4x4::TRS(position, rotation, scale), submesh, bone);
    }
    void SetBindPoses(std::vector<Matrix4x4> bindPoses) { _bindPoses = std::move(bindPoses); }

    bool Empty() const { return _vertices.empty(); }
    // The mesh so far; the builder is left empty. Submeshes with no triangle in between stay as
    // empty slots so submesh i still pairs with material i.
    MeshPtr Build(std::string name);

private:
    std::vector<std::uint32_t>& Submesh(int submesh);
    std::uint32_t AddVertex(Vector3 position, Vector3 normal, Vector2 uv, int bone);

    std::vector<MeshVertex> _vertices;
    std::vector<std::vector<std::uint32_t>> _submeshIndices;
    std::vector<Matrix4x4> _bindPoses;
};

} // namespace Engine
