/*
 * Dresses the body mesh with two material slots, one for the chosen element and one for the skin,
 * and tints the skin slot on request. ElementReverseChecker decides which slot is which for both
 * ChangeElement and SetSkinColour, so the tint lands on the right one.
 */
#include "combat/appearance/BodyElementChanger.h"

#include "platform/render/MeshDescriptions.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneValue.h"

#include <algorithm>

namespace Game {

// Index 4 gets the swapped order {_standartSecondMaterial, element}; index 2, for example, gets
// {element, _standartSecondMaterial}.
BodyElementChanger::BodyElementChanger() : _materialRevertIndex{4} {}

void BodyElementChanger::Describe(Engine::ComponentType<BodyElementChanger>& t) {
    t.Inherit(&ElementChanger::Describe)
        .Custom("EmptyModel", [](BodyElementChanger& c, const Engine::SceneValue& v) {
            c._emptyModel = Engine::MeshDescriptions::ReadMesh(v);
        });
}

bool BodyElementChanger::ElementReverseChecker() const {
    return std::find(_materialRevertIndex.begin(), _materialRevertIndex.end(), _elementIndex) !=
           _materialRevertIndex.end();
}

void BodyElementChanger::ChangeElement() {
    if (_elementIndex == -1) return;
    std::vector<Engine::MaterialPtr> materials;
    if (ShowsElement()) {
        if (_isMeshChange) _skinnedMeshRenderer->SetMesh(_meshElements[_elementIndex]);
        if (ElementReverseChecker()) {
            materials = {_standartSecondMaterial, _materials[_elementIndex]};
        } else {
            materials = {_materials[_elementIndex], _standartSecondMaterial};
        }
    } else {
        if (_isMeshChange) _skinnedMeshRenderer->SetMesh(_emptyModel);
        materials = {_standartSecondMaterial, nullptr};
    }
    _skinnedMeshRenderer->SetMaterials(std::move(materials));
}

void BodyElementChanger::SetSkinColour(Engine::Color color) {
    // The bare layout has no slot 1: ColourSlot leaves an empty slot alone.
    ColourSlot(ElementReverseChecker() ? 0 : 1, color);
    // A body without an element has the skin in slot 0 whatever its index. Index -1 is left out,
    // because ChangeElement did not touch the renderer for it.
    if (_elementIndex >= 0 && !ShowsElement()) ColourSlot(0, color);
}

} // namespace Game
