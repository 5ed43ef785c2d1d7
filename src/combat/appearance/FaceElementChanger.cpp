#include "combat/appearance/FaceElementChanger.h"

#include "platform/render/SkinnedMeshRenderer.h"

namespace Game {

void FaceElementChanger::ChangeElement() {
    if (_elementIndex == -1) return;
    // The features' slot may be empty on a fresh renderer: there is nothing to blank then.
    const std::vector<Engine::MaterialPtr>& current = _skinnedMeshRenderer->Materials();
    if (current.size() > 1 && current[1]) {
        current[1]->ClearMainTexture();
        current[1]->SetColor(Engine::Color::Clear());
    }
    // A face swaps materials only, so its mesh list may be empty.
    if (_elementIndex < 0 || static_cast<std::size_t>(_elementIndex) >= _materials.size()) return;
    std::vector<Engine::MaterialPtr> materials = RendererMaterials(2);
    materials[1] = _materials[_elementIndex];
    _skinnedMeshRenderer->SetMaterials(std::move(materials));
    ColourSlot(1, Engine::Color::White());
}

void FaceElementChanger::SetSkinColour(Engine::Color color) {
    ColourSlot(0, color);
}

} // namespace Game
