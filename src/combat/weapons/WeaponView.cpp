/*
 * Binds the two scene fields common to the weapon kinds and falls back to the weapon's own object
 * when either is unset, so both getters work on a model without them.
 */
#include "combat/weapons/WeaponView.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Game {

void WeaponView::Describe(Engine::FieldList<WeaponView>& t) {
    t.Field("MuzzleTransform", &WeaponView::_muzzleTransform).Field("ModelWeapon", &WeaponView::_modelWeapon);
}

Engine::Vector3 WeaponView::GetMuzzlePosition() const {
    return _muzzleTransform ? _muzzleTransform->Position() : GetTransform().Position();
}

Engine::GameObject* WeaponView::GetModelWeapon() const {
    return _modelWeapon ? _modelWeapon : &GetGameObject();
}

} // namespace Game
