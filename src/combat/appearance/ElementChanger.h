#pragma once
// Base of the appearance changers: scene components on a character that show one element of a
// list on their skinned renderer (hair, face, body, legs, accessories; the item changer holds a
// weapon instead). The unit view sets ElementIndex and calls ChangeElement.
//
// Materials are swapped by assigning shared materials to the renderer and coloured on the
// renderer's own instances (Renderer::Materials()), so one unit's colours never reach another's.
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Engine {
class SkinnedMeshRenderer;
}

namespace Game {

class ElementChanger : public Engine::Component {
public:
    ElementChanger() = default;
    ElementChanger(const ElementChanger& other) = default;
    // Scene fields "StandartFirstMaterial", "StandartSecondMaterial", "IsMeshChange",
    // "SkinnedMeshRenderer", "MeshElements" and "Materials", for the kinds' Describe.
    static void Describe(Engine::FieldList<ElementChanger>& t);

    virtual void ChangeElement() = 0;

    int ElementIndex() const { return _elementIndex; }
    void SetElementIndex(int index) { _elementIndex = index; }

    Engine::SkinnedMeshRenderer* Renderer() const { return _skinnedMeshRenderer; }
    const std::vector<Engine::MeshPtr>& MeshElements() const { return _meshElements; }
    const std::vector<Engine::MaterialPtr>& Materials() const { return _materials; }
    const Engine::MaterialPtr& StandartFirstMaterial() const { return _standartFirstMaterial; }
    const Engine::MaterialPtr& StandartSecondMaterial() const { return _standartSecondMaterial; }
    bool IsMeshChange() const { return _isMeshChange; }

    // For code that builds characters by hand (tests, tools).
    void SetRenderer(Engine::SkinnedMeshRenderer* renderer) { _skinnedMeshRenderer = renderer; }
    void SetElements(std::vector<Engine::MeshPtr> meshes, std::vector<Engine::MaterialPtr> materials);
    void SetStandartMaterials(Engine::MaterialPtr first, Engine::MaterialPtr second);

protected:
    bool HasElements() const { return !_meshElements.empty() && !_materials.empty(); }
    // The index names an entry of both lists.
    bool ShowsElement() const;
    // The renderer's own material instances, at least `slots` long (new slots empty).
    std::vector<Engine::MaterialPtr> RendererMaterials(std::size_t slots) const;
    // Colours the renderer's own instance in `slot`; an empty or missing slot is left alone.
    void ColourSlot(std::size_t slot, Engine::Color color) const;

    Engine::MaterialPtr _standartFirstMaterial;
    Engine::MaterialPtr _standartSecondMaterial;
    bool _isMeshChange = true;
    Engine::SkinnedMeshRenderer* _skinnedMeshRenderer = nullptr;
    std::vector<Engine::MeshPtr> _meshElements;
    std::vector<Engine::MaterialPtr> _materials;
    int _elementIndex = 0;
};

} // namespace Game
