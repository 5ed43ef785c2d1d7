#pragma once
// A glass bottle on the pavement (and its cola variant). A hit shatters it: the intact bottle and
// its colliders go, and the shards (children with bodies of their own, kinematic and inactive until
// then) fall free, carrying on the bottle's motion. The bottle's own body only holds the shards from
// then on, so it stops. Its uniform scale is Size, set by whoever places it.
#include "combat/props/ItemView.h"

#include <vector>

namespace Engine {
class MeshRenderer;
class Rigidbody;
} // namespace Engine

namespace Game {

class BottleView : public ItemMoveableView {
public:
    BottleView() { _itemType = Game::ItemType::Bottle; }
    BottleView(const BottleView& other) = default;
    // Scene fields of a prop, and "PartOfBottle", "MeshRenderer".
    static void Describe(Engine::ComponentType<BottleView>& t);

    using ItemView::SetStartParameters;
    void SetStartParameters() override;
    void SetBottlePart();

    UI::Pool::ComponentType PoolType() const override { return ExactType<BottleView>(); }

    const std::vector<Engine::Rigidbody*>& Parts() const { return _partOfBottle; }
    bool IsBroken() const;

private:
    std::vector<Engine::Rigidbody*> _partOfBottle;
    Engine::MeshRenderer* _meshRenderer = nullptr;
    std::vector<Engine::Vector3> _startPositions;
    std::vector<Engine::Vector3> _startRotations;
    bool _isSave = false;
};

class ColaBottleView final : public BottleView {
public:
    ColaBottleView() { _itemType = Game::ItemType::ColaBottle; }
    ColaBottleView(const ColaBottleView& other) = default;
    static void Describe(Engine::ComponentType<ColaBottleView>& t);

    using ItemView::SetStartParameters;
    void SetStartParameters() override;

    UI::Pool::ComponentType PoolType() const override { return ExactType<ColaBottleView>(); }
};

} // namespace Game
