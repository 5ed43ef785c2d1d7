#pragma once
// The effect kinds without behaviour of their own. Each names what it shows; the templates in
// assets/templates/Effects.json give the look:
//
// - FlashEffectView: the sniper's muzzle flash;
// - BloodSplatterEffectView: the burst where a unit is killed, thrown towards its look-at point;
// - DollarEffectView: money bursting from a hit enemy's bag;
// - DollarMoveEffectView: the few notes a running enemy loses;
// - ImpactStoneEffectView: chips and dust where a bullet meets the ground;
// - ImpactItemEffectView: splinters where a bullet or an explosion meets a prop;
// - RocketExplosionEffectView: the fireball of a rocket or a barrel;
// - ImpactWaterEffectView: a splash, raised by no event today.
#include "combat/effects/Effect.h"

namespace Game {

class FlashEffectView final : public Effect {};
class BloodSplatterEffectView final : public Effect {};
class DollarEffectView final : public Effect {};
class DollarMoveEffectView final : public Effect {};
class ImpactStoneEffectView final : public Effect {};
class ImpactItemEffectView final : public Effect {};
class RocketExplosionEffectView final : public Effect {};
class ImpactWaterEffectView final : public Effect {};

} // namespace Game
