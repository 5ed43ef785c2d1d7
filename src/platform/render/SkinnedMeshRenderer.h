#pragma once
// Draws a mesh whose vertices follow bones (rigid skinning: one bone a vertex). The mesh can be
// swapped at run time (appearance changes); bones are transforms of the character, index i
// matching the mesh's bone i. A vertex of bone i lands at bones[i] * BindPoses()[i] * position;
// a missing bind pose is the identity (the part is modelled in its bone's space) and a missing
// bone falls back to this renderer's own transform. Bones must live as long as the renderer: they
// are the character's own children.
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace Engine {

class SkinnedMeshRenderer final : public Renderer {
public:
    SkinnedMeshRenderer() = default;
    SkinnedMeshRenderer(const SkinnedMeshRenderer& other);
    ~SkinnedMeshRenderer() override;

    static void Describe(ComponentType<SkinnedMeshRenderer>& t);

    const MeshPtr& GetMesh() const { return _mesh; }
    void SetMesh(MeshPtr mesh) { _mesh = std::move(mesh); }
    const std::vector<Transform*>& Bones() const { return _bones; }
    void SetBones(std::vector<Transform*> bones) { _bones = std::move(bones); }
    // The transform the character's bounds follow; this renderer's own when unset.
    Transform* RootBone() const { return _rootBone; }
    void SetRootBone(Transform* root) { _rootBone = root; }

    // One world matrix per bone of the mesh (at least one), appended to `out`.
    void AppendBoneMatrices(std::vector<Matrix4x4>& out) const;
    // The mesh's bounds at the root bone: good enough to cull a character.
    Bounds WorldBounds() const override;

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const ReferenceMap& map) override;

private:
    friend class RenderWorld;
    MeshPtr _mesh;
    std::vector<Transform*> _bones;
    Transform* _rootBone = nullptr;
    RenderSlot _slot;
};

} // namespace Engine
