#pragma once
// Shows the body's clothing: two slots, clothing and skin, [clothing, skin] for most elements and
// [skin, clothing] for the elements in _materialRevertIndex. Without an element (no lists, or an
// index past them) the bare EmptyModel shows, all skin: [skin, none]. Index -1 leaves the body.
#include "combat/appearance/ElementChanger.h"
#include "platform/math/Color.h"

#include <vector>

namespace Game {

class BodyElementChanger final : public ElementChanger {
public:
    BodyElementChanger();
    BodyElementChanger(const BodyElementChanger& other) = default;
    static void Describe(Engine::ComponentType<BodyElementChanger>& t);

    void ChangeElement() override;
    // The skin slot of the current layout; the bare body takes it on slot 0 as well.
    void SetSkinColour(Engine::Color color);

    const Engine::MeshPtr& EmptyModel() const { return _emptyModel; }
    void SetEmptyModel(Engine::MeshPtr mesh) { _emptyModel = std::move(mesh); }

private:
    bool ElementReverseChecker() const;

    Engine::MeshPtr _emptyModel;
    std::vector<int> _materialRevertIndex;
};

} // namespace Game
