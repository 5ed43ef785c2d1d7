/*
 * Applies the chosen accessory to its skinned mesh: the mesh if _isMeshChange is set, then
 * material slot 0.
 */
#include "combat/appearance/AccessoriesElementChanger.h"

#include "platform/render/SkinnedMeshRenderer.h"

namespace Game {

void AccessoriesElementChanger::ChangeElement() {
    if (_elementIndex == -1) return;
    // Off first, so the early return below leaves the accessory hidden.
    _skinnedMeshRenderer->SetEnabled(false);
    if (!ShowsElement()) return;
    _skinnedMeshRenderer->SetEnabled(true);
    if (_isMeshChange) _skinnedMeshRenderer->SetMesh(_meshElements[_elementIndex]);
    std::vector<Engine::MaterialPtr> materials = RendererMaterials(1);
    materials[0] = _materials[_elementIndex];
    _skinnedMeshRenderer->SetMaterials(std::move(materials));
}

} // namespace Game
