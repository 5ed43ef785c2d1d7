/*
 * Runs the water by switching the particle's object on and off; that object's active flag is the
 * only record of whether the hydrant sprays.
 */
#include "combat/props/FireHydrantView.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Game {

void FireHydrantView::Describe(Engine::ComponentType<FireHydrantView>& t) {
    // Fixed to the pavement: no body.
    t.Inherit(&ItemView::Describe).Optional("Rigidbody").Field("Particle", &FireHydrantView::_particle);
}

void FireHydrantView::SetStartParameters() {
    ItemView::SetStartParameters();
    // Has to follow the base call, which resets the type to None.
    _itemType = Game::ItemType::FireHydrant;
    _moveType = ItemMoveType::NotMoveable;
    SetWater(false);
}

void FireHydrantView::SetWater(bool value) {
    // A hydrant without a particle ignores the call, and IsWater then answers false.
    if (_particle == nullptr) return;
    _particle->GetGameObject().SetActive(value);
    if (value) _particle->Play();
}

bool FireHydrantView::IsWater() const {
    return _particle != nullptr && _particle->GetGameObject().ActiveSelf();
}

} // namespace Game
