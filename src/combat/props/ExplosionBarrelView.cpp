/*
 * A barrel shows its state by material alone: SetStartParameters gives it the default one and
 * clears _isDestroy, and SetExplosionMaterial does the opposite. Neither touches colliders or
 * starts an explosion.
 */
#include "combat/props/ExplosionBarrelView.h"

#include "platform/render/MeshDescriptions.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"

namespace Game {

void ExplosionBarrelView::Describe(Engine::ComponentType<ExplosionBarrelView>& t) {
    t.Inherit(&ItemView::Describe)
        .Custom("DefaultMaterial",
                [](ExplosionBarrelView& view, const Engine::SceneValue& value) {
                    view._defaultMaterial = Engine::MeshDescriptions::ReadMaterial(value);
                })
        .Custom("ExplosionMaterial",
                [](ExplosionBarrelView& view, const Engine::SceneValue& value) {
                    view._explosionMaterial = Engine::MeshDescriptions::ReadMaterial(value);
                })
        .Field("MeshRenderer", &ExplosionBarrelView::_meshRenderer);
}

void ExplosionBarrelView::SetStartParameters() {
    ItemView::SetStartParameters();
    _itemType = Game::ItemType::ExplosionBarrel;
    _moveType = ItemMoveType::Moveable;
    _isDestroy = false;
    // A pooled barrel may come back with the explosion material on it, so it is replaced at each
    // reset. With no default material set, the renderer keeps what it has.
    if (_meshRenderer && _defaultMaterial) _meshRenderer->SetMaterial(_defaultMaterial);
}

void ExplosionBarrelView::SetExplosionMaterial() {
    // Set even when there is no renderer or explosion material, so the state does not depend on
    // the look.
    _isDestroy = true;
    if (_meshRenderer && _explosionMaterial) _meshRenderer->SetMaterial(_explosionMaterial);
}

Engine::Material* ExplosionBarrelView::CurrentMaterial() const {
    return _meshRenderer ? _meshRenderer->SharedMaterial() : nullptr;
}

} // namespace Game
