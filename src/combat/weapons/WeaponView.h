#pragma once
// The scene component on a weapon model a unit holds: where its muzzle is (bullets and the muzzle
// flash start there) and which object is the model (it takes the unit's layer). Each kind of
// weapon has its own component type so the item changer's pool can hand out one kind by type;
// Kind() gives that type.
#include "core/pool/ComponentType.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Game {

class WeaponView : public Engine::Component {
public:
    WeaponView() = default;
    WeaponView(const WeaponView& other) = default;
    // Scene fields "MuzzleTransform" and "ModelWeapon", for the kinds' Describe.
    static void Describe(Engine::FieldList<WeaponView>& t);

    // World position of the muzzle; the weapon's own position when it has no muzzle.
    Engine::Vector3 GetMuzzlePosition() const;
    Engine::Transform* MuzzleTransform() const { return _muzzleTransform; }
    // The model object; the weapon's own object when none is set.
    Engine::GameObject* GetModelWeapon() const;

    // This weapon's exact component type, as the pools key it.
    virtual UI::Pool::ComponentType Kind() const = 0;

private:
    Engine::Transform* _muzzleTransform = nullptr;
    Engine::GameObject* _modelWeapon = nullptr;
};

// A weapon kind with no fields of its own: it only names its component type.
template <class Self>
class WeaponKind : public WeaponView {
public:
    static void Describe(Engine::ComponentType<Self>& t) { t.Inherit(&WeaponView::Describe); }
    UI::Pool::ComponentType Kind() const override { return UI::Pool::ComponentType::Of<Self>(); }
};

} // namespace Game
