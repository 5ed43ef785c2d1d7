#pragma once
// The weapon kinds without behaviour of their own; each gives a weapon model its own component
// type, so the item changer can ask its pool for exactly that kind.
#include "combat/weapons/WeaponView.h"

namespace Game {

class AxeWeaponView final : public WeaponKind<AxeWeaponView> {};
class BitWeaponView final : public WeaponKind<BitWeaponView> {};
class CrowbarWeaponView final : public WeaponKind<CrowbarWeaponView> {};
class KalashScopeWeaponView final : public WeaponKind<KalashScopeWeaponView> {};
class KalashWeaponView final : public WeaponKind<KalashWeaponView> {};
class KatanaWeaponView final : public WeaponKind<KatanaWeaponView> {};
class KnifeWeaponView final : public WeaponKind<KnifeWeaponView> {};
class PistolWeaponView final : public WeaponKind<PistolWeaponView> {};
class ShotgunWeaponView final : public WeaponKind<ShotgunWeaponView> {};
class ShurikenWeaponView final : public WeaponKind<ShurikenWeaponView> {};

} // namespace Game
