/*
 * Keeps a renderer joined to the RenderWorld between OnEnable() and OnDisable(), and derives its
 * world box from the mesh's own.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderWorld.h"
#include "platform/scene/Transform.h"

namespace Engine {

MeshRenderer::MeshRenderer(MeshPtr mesh, std::vector<MaterialPtr> materials) : _mesh(std::move(mesh)) {
    SetMaterials(std::move(materials));
}

// Shares the mesh, but `_slot` starts at its default and is not copied.
MeshRenderer::MeshRenderer(const MeshRenderer& other) : Renderer(other), _mesh(other._mesh) {}

MeshRenderer::~MeshRenderer() {
    RenderWorld::Leave(*this);
}

void MeshRenderer::OnEnable() {
    RenderWorld::Join(*this);
}
void MeshRenderer::OnDisable() {
    RenderWorld::Leave(*this);
}

Bounds MeshRenderer::WorldBounds() const {
    // Without a mesh, a box of no size at the object's position.
    if (!_mesh) return Bounds(GetTransform().Position(), Vector3::Zero());
    return TransformBounds(_mesh->GetBounds(), GetTransform().LocalToWorldMatrix());
}

} // namespace Engine
