/*
 * Fixes two armour pieces in their parents' local space with physics off, and later turns them
 * loose. ArmorModule sets the parents and each piece's Pool before it builds a set, and Dispose
 * relies on that Pool.
 */
#include "combat/armour/ArmorSet.h"

#include "combat/armour/ArmorView.h"
#include "platform/scene/Transform.h"

namespace Game {

ArmorSet::ArmorSet(UnitController* unit, HelmetView* helmet, BodyArmorView* bodyArmor)
    : Helmet(helmet), BodyArmor(bodyArmor), Unit(unit) {
    SetArmorParameters(*Helmet, kHelmetPosition, kHelmetRotation, kHelmetScale);
    SetArmorParameters(*BodyArmor, kBodyArmorPosition, kBodyArmorRotation, kBodyArmorScale);
    Helmet->IsPhysic(false);
    BodyArmor->IsPhysic(false);
}

void ArmorSet::Dispose() {
    SetArmorScale(*Helmet, kHelmetScaleAfterShoot);
    Helmet->SetParent(Helmet->Pool);
    BodyArmor->SetParent(BodyArmor->Pool);
    // Physics comes on before the impulses below, because a kinematic body does not respond to
    // them.
    Helmet->IsPhysic(true);
    BodyArmor->IsPhysic(true);
    Helmet->SetImpulse(Helmet->GetTransform().Forward() * kHelmetForce);
    BodyArmor->SetImpulse(BodyArmor->GetTransform().Forward() * kBodyArmorForce);
    // With no wearer, ArmorModule's search by unit no longer finds this set, so another hit won't
    // throw the pieces again, and its tick leaves them lying.
    Unit = nullptr;
}

void ArmorSet::SetArmorPosition(ArmorView& armor, Engine::Vector3 localPosition) {
    armor.SetLocalPosition(localPosition);
}

void ArmorSet::SetArmorRotation(ArmorView& armor, Engine::Vector3 localRotation) {
    armor.SetLocalRotation(localRotation);
}

void ArmorSet::SetArmorScale(ArmorView& armor, Engine::Vector3 localScale) {
    armor.GetTransform().SetLocalScale(localScale);
}

void ArmorSet::SetArmorParameters(ArmorView& armor, Engine::Vector3 localPosition,
                                  Engine::Vector3 localRotation, Engine::Vector3 localScale) {
    SetArmorPosition(armor, localPosition);
    SetArmorRotation(armor, localRotation);
    SetArmorScale(armor, localScale);
}

} // namespace Game
