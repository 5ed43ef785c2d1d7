#pragma once
// Shows the legs' clothing in two slots. Elements in _doubleMaterial own both slots with the skin:
// [skin, clothing] when also in _materialRevertIndex, else [clothing, skin]; the others wear
// [clothing, _dark] (trousers and dark shoes). Without an element the bare EmptyMesh shows:
// [skin, none]. Index -1 leaves the legs.
#include "combat/appearance/ElementChanger.h"
#include "platform/math/Color.h"

#include <vector>

namespace Game {

class LegsElementChanger final : public ElementChanger {
public:
    LegsElementChanger();
    LegsElementChanger(const LegsElementChanger& other) = default;
    static void Describe(Engine::ComponentType<LegsElementChanger>& t);

    void ChangeElement() override;
    // Slot 0 always; slot 1 too unless the element is reversed.
    void SetSkinColour(Engine::Color color);

    const Engine::MeshPtr& EmptyMesh() const { return _emptyMesh; }
    void SetEmptyMesh(Engine::MeshPtr mesh) { _emptyMesh = std::move(mesh); }
    const Engine::MaterialPtr& Dark() const { return _dark; }
    void SetDark(Engine::MaterialPtr dark) { _dark = std::move(dark); }

private:
    bool ElementDoubleMaterialChecker() const;
    bool ElementReverseChecker() const;

    Engine::MeshPtr _emptyMesh;
    Engine::MaterialPtr _dark;
    std::vector<int> _doubleMaterial;
    std::vector<int> _materialRevertIndex;
};

} // namespace Game
