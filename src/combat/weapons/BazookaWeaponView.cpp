/*
 * Binds the bazooka's scene fields and switches its rocket model on or off.
 */
#include "combat/weapons/BazookaWeaponView.h"

#include "core/pool/ComponentPoolFactory.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Game {

void BazookaWeaponView::Describe(Engine::ComponentType<BazookaWeaponView>& t) {
    // This Describe hides the one from WeaponKind, so the shared weapon fields must be inherited
    // here.
    t.Inherit(&WeaponView::Describe)
        .Field("BackMuzzle", &BazookaWeaponView::_backMuzzle)
        .Field("Rocket", &BazookaWeaponView::_rocket)
        .Field("Factory", &BazookaWeaponView::_factory)
        .Optional();
}

void BazookaWeaponView::SetRocket(bool visible) {
    if (_rocket) _rocket->SetActive(visible);
}

} // namespace Game
