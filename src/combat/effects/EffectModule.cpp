/*
 * Game events become pooled effects here: a handler calls CreateEffect, which takes a copy from
 * the view, stamps its end time and lists it in _effects, and the handler then places it.
 * TimerOnPOST_TICK walks that list and hands back whatever has expired. The helicopter's wreck
 * takes a longer way, through a delay in _timerDelayer and tweens on its pieces. Initialize must
 * run before the handlers can be reached, and Dispose takes back both the subscriptions and the
 * live effects.
 */
#include "combat/effects/EffectModule.h"

#include "arena/helicopter/HelicopterController.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitView.h"
#include "combat/effects/EffectView.h"
#include "combat/effects/EffectViews.h"
#include "combat/effects/ExplosionLoopEffectView.h"
#include "combat/weapons/WeaponView.h"
#include "core/timer/Timer.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/base/Assert.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

#include <algorithm>

namespace Game::Modules {

using Config::GameParam;
using Core::Action;
using Engine::Vector3;

namespace {

// How far below the ground the wreck's pieces fall, and how fast higher ones take longer.
constexpr float kWreckFloor = -1.0f;
// A piece's fall lasts its world height divided by this: from 10 it takes 2 seconds, from 2.5 half
// a second.
constexpr float kWreckFallHeightPerSecond = 5.0f;
constexpr float kWreckSpreadSeconds = 1.0f;

// Copies of each kind alive at once in a busy stage: a flash a shot; blood, money and splinters for
// a few kills in a row; ground hits for every bullet of two bursts; notes dropped by a full wave.
constexpr int kWarmFlash = 2;
constexpr int kWarmBlood = 4;
constexpr int kWarmDollar = 4;
constexpr int kWarmDollarMove = 8;
constexpr int kWarmStone = 6;
constexpr int kWarmItem = 4;
constexpr int kWarmExplosion = 2;
constexpr int kWarmWreck = 1;

} // namespace

EffectModule::EffectModule(EffectView* view) : Module(view) {}

EffectModule::~EffectModule() = default;

// Initialize uses these three without a null check, so they must be filled in before it runs.
void EffectModule::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_timer);
    fields.Add(_config);
}

void EffectModule::Initialize() {
    _timerDelayer.Reset();
    _effects.reserve(kReservedEffects);
    WarmPools();
    _timer->POST_TICK.Add(Action<>::Of<&EffectModule::TimerOnPOST_TICK>(this));
    _player = _gameManager->Player;
    _helicopter = _gameManager->Helicopter;
    // Player and helicopter are each optional; without one, its event is not subscribed to and
    // Dispose skips it too.
    if (_player != nullptr)
        _player->ROCKET_EXPLOSIVE.Add(Action<Vector3, bool>::Of<&EffectModule::OnExplosionRocket>(this));
    if (_helicopter != nullptr)
        _helicopter->HELICOPTER_HIT.Add(Action<>::Of<&EffectModule::OnHelicopterHit>(this));
    _gameManager->UNIT_KILLED.Add(
        Action<Vector3, Vector3, Engine::Transform*>::Of<&EffectModule::UnitHit>(this));
    _gameManager->ADD_NEW_BULLET.Add(Action<WeaponType, UnitController*>::Of<&EffectModule::Shoot>(this));
    _gameManager->FLOOR_HIT.Add(Action<Vector3>::Of<&EffectModule::OnHitFloor>(this));
    _gameManager->ITEM_HIT_EFFECT.Add(Action<Vector3>::Of<&EffectModule::OnHitItem>(this));
    _gameManager->DOLLAR_HIT.Add(Action<Vector3>::Of<&EffectModule::DollarHit>(this));
    _gameManager->DOLLAR_MOVE.Add(Action<Vector3>::Of<&EffectModule::DollarMove>(this));
}

void EffectModule::Dispose() {
    _gameManager->ADD_NEW_BULLET.Remove(Action<WeaponType, UnitController*>::Of<&EffectModule::Shoot>(this));
    // Comes before ReleaseAllInstances, so tweens keyed to live effects are killed while _effects
    // still lists them.
    ClearAllEffects();
    if (_player != nullptr)
        _player->ROCKET_EXPLOSIVE.Remove(Action<Vector3, bool>::Of<&EffectModule::OnExplosionRocket>(this));
    if (_helicopter != nullptr)
        _helicopter->HELICOPTER_HIT.Remove(Action<>::Of<&EffectModule::OnHelicopterHit>(this));
    _player = nullptr;
    // With this null, OnHelicopterDestroy returns at once if a delayed call still reaches it.
    _helicopter = nullptr;
    _gameManager->UNIT_KILLED.Remove(
        Action<Vector3, Vector3, Engine::Transform*>::Of<&EffectModule::UnitHit>(this));
    _gameManager->FLOOR_HIT.Remove(Action<Vector3>::Of<&EffectModule::OnHitFloor>(this));
    _gameManager->ITEM_HIT_EFFECT.Remove(Action<Vector3>::Of<&EffectModule::OnHitItem>(this));
    _gameManager->DOLLAR_HIT.Remove(Action<Vector3>::Of<&EffectModule::DollarHit>(this));
    _gameManager->DOLLAR_MOVE.Remove(Action<Vector3>::Of<&EffectModule::DollarMove>(this));
    _view->ReleaseAllInstances();
    _timerDelayer.Dispose();
    _timer->POST_TICK.Remove(Action<>::Of<&EffectModule::TimerOnPOST_TICK>(this));
}

// Keeps hold of what it takes, so that each request needs a further copy; the caller gives them
// back. A null from the view is skipped here, whereas CreateEffect insists on an effect.
template <class T>
void EffectModule::Warm(int count, std::vector<Effect*>& taken) {
    for (int i = 0; i < count; ++i)
        if (T* effect = _view->Get<T>()) taken.push_back(effect);
}

// All kinds are taken before the first copy goes back, up to 31 at once. Were each returned
// straight away, one copy could serve all four blood requests and the pool would stay at one.
void EffectModule::WarmPools() {
    std::vector<Effect*> taken;
    Warm<FlashEffectView>(kWarmFlash, taken);
    Warm<BloodSplatterEffectView>(kWarmBlood, taken);
    Warm<DollarEffectView>(kWarmDollar, taken);
    Warm<DollarMoveEffectView>(kWarmDollarMove, taken);
    Warm<ImpactStoneEffectView>(kWarmStone, taken);
    Warm<ImpactItemEffectView>(kWarmItem, taken);
    Warm<RocketExplosionEffectView>(kWarmExplosion, taken);
    Warm<ExplosionLoopEffectView>(kWarmWreck, taken);
    // One by one rather than all at once, so each kind keeps its list of handed-out copies.
    for (Effect* effect : taken) _view->ReleaseComponent(effect);
}

// With a duration of 0.5 at game time 12, EndTime is 12.5. Placing the effect is left to the
// caller, which gets the concrete type back for that.
template <class T>
T* EffectModule::CreateEffect(float duration) {
    T* effect = _view->Get<T>();
    Engine::Ensure(effect != nullptr,
                   "EffectModule::CreateEffect(): the effect pools have no template for this kind");
    effect->EndTime = Engine::Clock::Current().Time() + duration;
    _effects.push_back(effect);
    return effect;
}

void EffectModule::TimerOnPOST_TICK() {
    // Delays run first, so a wreck created in this tick is already listed when the loop below
    // starts.
    _timerDelayer.Tick();
    const float now = Engine::Clock::Current().Time();
    // Goes backwards, so an erase shifts only entries already visited and the rest keep their
    // creation order. The test reads i before lowering it, so an empty list ends the loop at once
    // without using a wrapped index.
    for (std::size_t i = _effects.size(); i-- > 0;) {
        Effect* effect = _effects[i];
        if (!(now > effect->EndTime)) continue;
        // The wreck's tweens carry the effect as their id. Left running, they would go on moving
        // the pieces of a copy that is already back in its pool.
        Engine::TweenManager::Current().Kill(effect);
        _view->ReleaseComponent(effect);
        _effects.erase(_effects.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Ends effects whatever their end time, with the same two steps in the same order as
// TimerOnPOST_TICK. The list is emptied after the loop, so no released pointer stays in it.
void EffectModule::ClearAllEffects() {
    for (Effect* effect : _effects) {
        Engine::TweenManager::Current().Kill(effect);
        _view->ReleaseComponent(effect);
    }
    _effects.clear();
}

// The effect must already be in its place, since LookAt aims from where the transform stands.
void EffectModule::LookAtPlayer(Effect& effect) const {
    if (_gameManager->Player == nullptr) return;
    effect.GetTransform().LookAt(_gameManager->Player->View()->GetTransform().Position());
}

void EffectModule::Shoot(WeaponType type, UnitController*) {
    if (type != WeaponType::Sniper) return;
    const PlayerController* player = _gameManager->Player;
    const WeaponView* weapon = player != nullptr ? player->WeaponView() : nullptr;
    // Leaves before CreateEffect, so no copy is taken that could not be placed.
    if (weapon == nullptr) return;
    auto* flash = CreateEffect<FlashEffectView>(_config->GetValue(GameParam::ShootEffectTime));
    Engine::Transform& transform = flash->GetTransform();
    // Along the barrel, so the flash leaves the muzzle forwards.
    const Engine::Transform* muzzle = weapon->MuzzleTransform();
    // A weapon without a muzzle transform still gives a muzzle position; the flash then takes the
    // rotation of the weapon itself.
    transform.SetPositionAndRotation(weapon->GetMuzzlePosition(), muzzle != nullptr
                                                                      ? muzzle->Rotation()
                                                                      : weapon->GetTransform().Rotation());
}

void EffectModule::UnitHit(Vector3 position, Vector3 killedPosition, Engine::Transform*) {
    auto* blood = CreateEffect<BloodSplatterEffectView>(_config->GetValue(GameParam::ShootEffectTime));
    Engine::Transform& transform = blood->GetTransform();
    transform.SetPosition(position);
    // Follows SetPosition because the direction is worked out from the new place: from (0, 1, 0)
    // towards (0, 1, 5) the burst faces along +Z.
    transform.LookAt(killedPosition);
}

// Sets the position only; the rotation stays as the pool hands it out.
void EffectModule::DollarHit(Vector3 position) {
    CreateEffect<DollarEffectView>(_config->GetValue(GameParam::DollarEffectTime))
        ->GetTransform()
        .SetPosition(position);
}

void EffectModule::DollarMove(Vector3 position) {
    CreateEffect<DollarMoveEffectView>(_config->GetValue(GameParam::DollarEffectTime))
        ->GetTransform()
        .SetPosition(position);
}

void EffectModule::OnHitFloor(Vector3 position) {
    CreateEffect<ImpactStoneEffectView>(_config->GetValue(GameParam::ShootEffectTime))
        ->GetTransform()
        .SetPosition(position);
}

void EffectModule::OnHitItem(Vector3 position) {
    auto* impact = CreateEffect<ImpactItemEffectView>(_config->GetValue(GameParam::ShootEffectTime));
    impact->GetTransform().SetPosition(position);
    LookAtPlayer(*impact);
}

// The flag makes no difference here: either value gives the same fireball, turned to the player.
void EffectModule::OnExplosionRocket(Vector3 position, bool) {
    auto* explosion = CreateEffect<RocketExplosionEffectView>(_config->GetValue(GameParam::ShootEffectTime));
    explosion->GetTransform().SetPosition(position);
    LookAtPlayer(*explosion);
}

// The delay runs down only through TimerOnPOST_TICK, which ticks _timerDelayer.
void EffectModule::OnHelicopterHit() {
    _timerDelayer.DelayAction(_config->GetValue(GameParam::HelicopterDestroyDelay),
                              Action<>::Of<&EffectModule::OnHelicopterDestroy>(this));
}

void EffectModule::OnHelicopterDestroy() {
    if (_helicopter == nullptr) return;
    auto* wreck = CreateEffect<ExplosionLoopEffectView>(_config->GetValue(GameParam::ExplosionEffectTime));
    // A reused copy may still have its pieces spread out and on the ground. They go back before
    // their positions are read below as the start of the new flight.
    wreck->ResetParts();
    Engine::Transform& transform = wreck->GetTransform();
    const Engine::Transform& helicopter = _helicopter->HelicopterTransform();
    // The wreck is posed before the tweens are made, because their targets are world positions
    // worked out from where the pieces stand at that moment.
    transform.SetPosition(helicopter.Position());
    transform.SetEulerAngles(helicopter.EulerAngles());
    _helicopter->SetVisibleHelicopter(false);

    // The pieces fly apart to twice the wreck's size and drop to just below the ground, the higher
    // ones taking longer.
    const Effect* id = wreck;
    const Vector3 centre = transform.Position();
    Engine::TweenManager& tweens = Engine::TweenManager::Current();
    for (Engine::Transform* part : wreck->Parts()) {
        if (part == nullptr) continue;
        const Vector3 p = part->Position();
        // Adds the piece's offset from the centre once more: with the centre at x 10, a piece at
        // 12 goes to 14 and one at 9 goes to 8. A piece level with the centre keeps its x.
        tweens.MoveX(*part, p.x + (p.x - centre.x), kWreckSpreadSeconds)
            .SetEase(Engine::Ease::Linear)
            .SetId(id);
        tweens.MoveZ(*part, p.z + (p.z - centre.z), kWreckSpreadSeconds)
            .SetEase(Engine::Ease::Linear)
            .SetId(id);
        // A piece at height 10 falls for 2 seconds; one at or below zero gets a duration of 0
        // instead of a negative one. InBack draws the piece slightly the other way before it
        // drops.
        tweens.MoveY(*part, kWreckFloor, std::max(0.0f, p.y / kWreckFallHeightPerSecond))
            .SetEase(Engine::Ease::InBack)
            .SetId(id);
    }
}

} // namespace Game::Modules
