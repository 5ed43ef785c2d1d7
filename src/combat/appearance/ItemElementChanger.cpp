#include "combat/appearance/ItemElementChanger.h"

#include "combat/weapons/WeaponView.h"
#include "core/pool/MultiplyComponentPoolFactory.h"
#include "platform/base/Assert.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Game {

// A copy shows nothing yet: the shown weapon belongs to the original's pool.
ItemElementChanger::ItemElementChanger(const ItemElementChanger& other)
    : ElementChanger(other), _weapons(other._weapons), _componentPoolFactory(other._componentPoolFactory) {}

void ItemElementChanger::Describe(Engine::ComponentType<ItemElementChanger>& t) {
    // A weapon changer swaps pooled weapons, not meshes: it has no renderer of its own.
    t.Inherit(&ElementChanger::Describe)
        .Optional("SkinnedMeshRenderer")
        .Field("Weapons", &ItemElementChanger::_weapons)
        .Field("ComponentPoolFactory", &ItemElementChanger::_componentPoolFactory);
}

void ItemElementChanger::ChangeElement() {
    Engine::Ensure(_componentPoolFactory != nullptr, "ItemElementChanger::ChangeElement(): no weapon pool");
    _componentPoolFactory->ReleaseAllInstances();
    // What went back to the pool is no longer held: its muzzle must not be read any more.
    _weapon = nullptr;
    if (_elementIndex < 0 || static_cast<std::size_t>(_elementIndex) >= _weapons.size()) return;
    if (_elementIndex == 0 && _hasShownWeapon) return;
    WeaponView* kind = _weapons[_elementIndex];
    if (!kind) return;

    auto* weapon = static_cast<WeaponView*>(_componentPoolFactory->GetByType(kind->Kind()));
    if (!weapon) return;
    Engine::Transform* hand = _componentPoolFactory->Content();
    Engine::Ensure(hand != nullptr,
                   "ItemElementChanger::ChangeElement(): the weapon pool has no content transform");
    Engine::Transform& transform = weapon->GetTransform();
    transform.SetPositionAndRotation(hand->Position(), hand->Rotation());
    transform.SetLocalScale({kWeaponScale, kWeaponScale, kWeaponScale});
    _weapon = weapon;
    _hasShownWeapon = true;
}

} // namespace Game
