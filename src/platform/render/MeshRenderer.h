#pragma once
// Draws a mesh at its object's transform: submesh i with material slot i (submeshes without a
// material are not drawn).
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace Engine {

class MeshRenderer final : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshPtr mesh, std::vector<MaterialPtr> materials = {});
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    static void Describe(ComponentType<MeshRenderer>& t);

    const MeshPtr& GetMesh() const { return _mesh; }
    void SetMesh(MeshPtr mesh) { _mesh = std::move(mesh); }
    Bounds WorldBounds() const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;
    MeshPtr _mesh;
    RenderSlot _slot;
};

} // namespace Engine
