#pragma once
// The red barrel that blows up when shot, and cover for one enemy. Its look tells whether it has
// gone off: the default material while whole, the scorched one afterwards, when a bullet only
// pushes it.
#include "combat/props/ItemView.h"
#include "platform/render/Material.h"

namespace Engine {
class MeshRenderer;
}

namespace Game {

class ExplosionBarrelView final : public ItemMoveableView {
public:
    ExplosionBarrelView() { _itemType = Game::ItemType::ExplosionBarrel; }
    ExplosionBarrelView(const ExplosionBarrelView& other) = default;
    // Scene fields of a prop, and "DefaultMaterial", "ExplosionMaterial", "MeshRenderer".
    static void Describe(Engine::ComponentType<ExplosionBarrelView>& t);

    bool IsDestroy() const { return _isDestroy; }

    using ItemView::SetStartParameters;
    void SetStartParameters() override;
    void SetExplosionMaterial();

    UI::Pool::ComponentType PoolType() const override { return ExactType<ExplosionBarrelView>(); }

    Engine::Material* CurrentMaterial() const;
    const Engine::MaterialPtr& DefaultMaterial() const { return _defaultMaterial; }
    const Engine::MaterialPtr& ExplosionMaterial() const { return _explosionMaterial; }

private:
    Engine::MaterialPtr _defaultMaterial;
    Engine::MaterialPtr _explosionMaterial;
    Engine::MeshRenderer* _meshRenderer = nullptr;
    bool _isDestroy = false;
};

} // namespace Game
