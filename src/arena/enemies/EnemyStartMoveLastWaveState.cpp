/*
 * Brings an enemy in from the fog to a spot behind a prop and holds it there for a while. The jump
 * is timed by its speed, the wait by the base's earliest leaving time, and a hit on the prop
 * cancels the wait. Entry changes the unit's speed and colliders and subscribes to the prop;
 * Dispose undoes all three, even in mid-jump.
 */
#include "arena/enemies/EnemyStartMoveLastWaveState.h"

#include "arena/enemies/EnemyMoveState.h"
#include "arena/fog/FogController.h"
#include "arena/paths/Path.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitView.h"
#include "combat/props/ItemView.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/math/Quaternion.h"
#include "platform/random/Random.h"
#include "platform/scene/Transform.h"

namespace Game {

void EnemyStartMoveLastWaveState::Initialize() {
    EnemyMovementState::Initialize();
    const Engine::Transform& player = _gameManager->Player->View()->GetTransform();
    const Engine::Vector3 euler = player.EulerAngles();
    // The roll is dropped, so only the player's pitch and yaw decide where behind the prop the
    // enemy lands.
    const Engine::Vector3 forward =
        Engine::Quaternion::Euler(euler.x, euler.y, 0.0f) * Engine::Vector3::Forward();

    // The wait counts from the jump's start, so it overlaps the jump.
    _timerToNextState = Now() + Engine::Random::Current().Range(kMinTimer, kMaxTimer);

    const float psi = _gameManager->Player->Angle();
    const float radius = _gameManager->Fog->FogRadius() + kOffsetInFog;
    // The two candidates face each other across the circle; the one nearer the prop becomes the
    // start, and a tie goes to the first.
    const Engine::Vector3 first = GetPositionOnCircle(psi, radius);
    const Engine::Vector3 second = GetPositionOnCircle(psi - 180.0f, radius);
    const Engine::Vector3 item = _item->Position();
    const Engine::Vector3 start =
        Engine::Vector3::Distance(second, item) < Engine::Vector3::Distance(first, item) ? second : first;
    _unit->SetPosition(start);

    _unit->SetPath({start, item + forward * kForwardOffset});
    SetNextState<EnemyMoveState>();

    // Must be read before the jump speed replaces it, as both OnArrived and Dispose restore from
    // it.
    _defaultSpeed = _unit->Speed;
    _time = _config->GetValue(Config::GameParam::TimeToCenterPart);
    // A path of 12 units in 0.5 seconds needs a speed of 24. With a time of zero the unit keeps
    // its own speed.
    _speedToCenter = _time > 0.0f ? _unit->Path()->TotalDistance() / _time : _defaultSpeed;
    _unit->Speed = _speedToCenter;
    _unit->View()->PlayAnimation(AnimationType::Jump);
    _unit->View()->SetActiveColliders(false);
    _timerDelayer.DelayAction(_time, Core::Action<>::Of<&EnemyStartMoveLastWaveState::OnArrived>(this));

    _item->ITEM_HIT.Add(Core::Action<>::Of<&EnemyStartMoveLastWaveState::OnItemHit>(this));
}

// Ends the jump but not the state: with a jump of 0.5 seconds and a wait of 2.4 the enemy stands
// here for about 1.9 seconds.
void EnemyStartMoveLastWaveState::OnArrived() {
    _gameManager->FireFirstHideEnemyTap(_item);
    _unit->Speed = _defaultSpeed;
    _unit->View()->SetActiveColliders(true);
    _unit->View()->PlayAnimation(AnimationType::Idle);
}

// Zero means no wait, so the next tick at the path's end moves on. A hit during the jump still
// lets the jump finish.
void EnemyStartMoveLastWaveState::OnItemHit() {
    _timerToNextState = 0.0f;
}

void EnemyStartMoveLastWaveState::Dispose() {
    EnemyMovementState::Dispose();
    _unit->View()->SetActiveColliders(true);
    _unit->Speed = _defaultSpeed;
    _item->ITEM_HIT.Remove(Core::Action<>::Of<&EnemyStartMoveLastWaveState::OnItemHit>(this));
}

} // namespace Game
