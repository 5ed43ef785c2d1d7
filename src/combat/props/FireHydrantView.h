#pragma once
// A fire hydrant, fixed to the pavement. A hit or a blast nearby sets it spraying water for the
// rest of the level; a reset turns the water off.
#include "combat/props/ItemView.h"

namespace Engine {
class ParticleSystem;
}

namespace Game {

class FireHydrantView final : public ItemNotMoveableView {
public:
    FireHydrantView() { _itemType = Game::ItemType::FireHydrant; }
    FireHydrantView(const FireHydrantView& other) = default;
    // Scene fields of a prop, and "Particle" (the water, on an object of its own).
    static void Describe(Engine::ComponentType<FireHydrantView>& t);

    using ItemView::SetStartParameters;
    void SetStartParameters() override;
    void SetWater(bool value);
    bool IsWater() const;

    UI::Pool::ComponentType PoolType() const override { return ExactType<FireHydrantView>(); }

private:
    Engine::ParticleSystem* _particle = nullptr;
};

} // namespace Game
