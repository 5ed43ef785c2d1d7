/*
 * Chooses the legs' mesh and a two-slot material list from the element index, then replaces the
 * renderer's whole list at once. SetSkinColour works from the same index and on the instances now
 * in the renderer, so it belongs after ChangeElement.
 */
#include "combat/appearance/LegsElementChanger.h"

#include "platform/render/MeshDescriptions.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneValue.h"

#include <algorithm>

namespace Game {

// Index 4 is only in the first list and gives [clothing, skin]; 10 is in both and gives [skin,
// clothing]; 2 is in neither and gets _dark. ChangeElement consults the second list only for
// members of the first, so a new reversed index must go into both.
LegsElementChanger::LegsElementChanger()
    : _doubleMaterial{1, 4, 5, 7, 9, 10, 14}, _materialRevertIndex{1, 10, 14} {}

void LegsElementChanger::Describe(Engine::ComponentType<LegsElementChanger>& t) {
    t.Inherit(&ElementChanger::Describe)
        .Custom("EmptyMesh",
                [](LegsElementChanger& c, const Engine::SceneValue& v) {
                    c._emptyMesh = Engine::MeshDescriptions::ReadMesh(v);
                })
        .Custom("Dark", [](LegsElementChanger& c, const Engine::SceneValue& v) {
            c._dark = Engine::MeshDescriptions::ReadMaterial(v);
        });
}

bool LegsElementChanger::ElementDoubleMaterialChecker() const {
    return std::find(_doubleMaterial.begin(), _doubleMaterial.end(), _elementIndex) != _doubleMaterial.end();
}

bool LegsElementChanger::ElementReverseChecker() const {
    return std::find(_materialRevertIndex.begin(), _materialRevertIndex.end(), _elementIndex) !=
           _materialRevertIndex.end();
}

void LegsElementChanger::ChangeElement() {
    if (_elementIndex == -1) return;
    std::vector<Engine::MaterialPtr> materials;
    // Only -1 returned above: -2, or an index past either list, fails this test and takes the bare
    // branch.
    if (ShowsElement()) {
        if (_isMeshChange) _skinnedMeshRenderer->SetMesh(_meshElements[_elementIndex]);
        const Engine::MaterialPtr& clothing = _materials[_elementIndex];
        if (!ElementDoubleMaterialChecker()) {
            materials = {clothing, _dark};
        } else if (ElementReverseChecker()) {
            materials = {_standartSecondMaterial, clothing};
        } else {
            materials = {clothing, _standartSecondMaterial};
        }
    } else {
        if (_isMeshChange) _skinnedMeshRenderer->SetMesh(_emptyMesh);
        materials = {_standartSecondMaterial, nullptr};
    }
    _skinnedMeshRenderer->SetMaterials(std::move(materials));
}

void LegsElementChanger::SetSkinColour(Engine::Color color) {
    ColourSlot(0, color);
    // For 1, 10 and 14 slot 1 holds the clothing, which must not take the skin colour.
    if (ElementReverseChecker()) return;
    // Empty in the bare layout: ColourSlot leaves it alone.
    ColourSlot(1, color);
}

} // namespace Game
