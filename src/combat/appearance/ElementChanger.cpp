/*
 * Loads the lists and default materials the changers share, and gives derived classes guarded
 * access to the renderer's slots. A derived ChangeElement picks materials by the element index and
 * assigns them to the renderer. Colouring has to follow that assignment, since ColourSlot reaches
 * only the instances the renderer holds at that moment.
 */
#include "combat/appearance/ElementChanger.h"

#include "platform/base/Assert.h"
#include "platform/render/MeshDescriptions.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneValue.h"

namespace Game {

void ElementChanger::Describe(Engine::FieldList<ElementChanger>& t) {
    t.Custom("StandartFirstMaterial",
             [](ElementChanger& c, const Engine::SceneValue& v) {
                 c._standartFirstMaterial = Engine::MeshDescriptions::ReadMaterial(v);
             })
        .Custom("StandartSecondMaterial",
                [](ElementChanger& c, const Engine::SceneValue& v) {
                    c._standartSecondMaterial = Engine::MeshDescriptions::ReadMaterial(v);
                })
        .Field("IsMeshChange", &ElementChanger::_isMeshChange)
        .Field("SkinnedMeshRenderer", &ElementChanger::_skinnedMeshRenderer)
        .Custom("MeshElements",
                [](ElementChanger& c, const Engine::SceneValue& v) {
                    c._meshElements = Engine::MeshDescriptions::ReadMeshList(v);
                })
        .Custom("Materials", [](ElementChanger& c, const Engine::SceneValue& v) {
            c._materials = Engine::MeshDescriptions::ReadMaterialList(v);
        });
}

// Leaves the renderer untouched: the new lists take effect at the next ChangeElement.
void ElementChanger::SetElements(std::vector<Engine::MeshPtr> meshes,
                                 std::vector<Engine::MaterialPtr> materials) {
    _meshElements = std::move(meshes);
    _materials = std::move(materials);
}

void ElementChanger::SetStandartMaterials(Engine::MaterialPtr first, Engine::MaterialPtr second) {
    _standartFirstMaterial = std::move(first);
    _standartSecondMaterial = std::move(second);
}

bool ElementChanger::ShowsElement() const {
    // The sign is tested before the cast, which would turn -1 into a huge number. The lists may
    // differ in length: with 3 meshes and 2 materials, index 2 fails here, so a caller that got
    // true can subscript both.
    return _elementIndex >= 0 && static_cast<std::size_t>(_elementIndex) < _meshElements.size() &&
           static_cast<std::size_t>(_elementIndex) < _materials.size();
}

std::vector<Engine::MaterialPtr> ElementChanger::RendererMaterials(std::size_t slots) const {
    Engine::Ensure(_skinnedMeshRenderer != nullptr,
                   "ElementChanger::RendererMaterials(): the changer has no renderer");
    // A copy of the slot list: changing its entries does nothing until the caller passes it to
    // SetMaterials.
    std::vector<Engine::MaterialPtr> materials = _skinnedMeshRenderer->Materials();
    // Only ever grows: 1 slot asked for 2 gains an empty second, while 3 slots stay 3, so
    // replacing slot 1 doesn't drop the third.
    if (materials.size() < slots) materials.resize(slots);
    return materials;
}

void ElementChanger::ColourSlot(std::size_t slot, Engine::Color color) const {
    Engine::Ensure(_skinnedMeshRenderer != nullptr,
                   "ElementChanger::ColourSlot(): the changer has no renderer");
    const std::vector<Engine::MaterialPtr>& materials = _skinnedMeshRenderer->Materials();
    if (slot < materials.size() && materials[slot]) materials[slot]->SetColor(color);
}

} // namespace Game
