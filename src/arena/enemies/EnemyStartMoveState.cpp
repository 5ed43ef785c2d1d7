/*
 * Brings a runner from its spawn point to the ring of the centre part in a fixed time, then starts
 * the sprint across. Speed is derived from distance and time, and both the timed callback and
 * Dispose restore the old one, because either the timer or the path's end may come first.
 */
#include "arena/enemies/EnemyStartMoveState.h"

#include "arena/enemies/EnemyMoveState.h"
#include "arena/fog/FogController.h"
#include "arena/paths/Path.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitView.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"

namespace Game {

void EnemyStartMoveState::Initialize() {
    EnemyMovementState::Initialize();
    // On the same ray from the fog centre as the spawn point.
    const float angle = -kDegreeOffset - _gameManager->Player->Angle() + _degree;
    // With the player at angle 0 and a drawn degree of 10 the angle is -80, which lies on the -z
    // side, opposite the sprint's targets.
    const Engine::Vector3 target =
        GetPositionOnCircle(angle, _config->GetValue(Config::GameParam::AreaCenterPart));

    _defaultSpeed = _unit->Speed;
    _time = _config->GetValue(Config::GameParam::TimeToCenterPart);
    const Engine::Vector3 start = _unit->Position();
    // A distance of 6 units in 0.5 seconds gives a speed of 12; a time of zero keeps the wave's
    // speed.
    _speedToCenter = _time > 0.0f ? Engine::Vector3::Distance(start, target) / _time : _defaultSpeed;
    _unit->Speed = _speedToCenter;

    _unit->View()->PlayAnimation(AnimationType::Jump);
    _timerDelayer.DelayAction(_time, Core::Action<>::Of<&EnemyStartMoveState::RestoreSpeed>(this));

    _unit->SetPath({start, target});
    SetNextState<EnemyMoveState>();
    _unit->View()->SetActiveColliders(false);
}

void EnemyStartMoveState::RestoreSpeed() {
    _unit->Speed = _defaultSpeed;
}

// The colliders come back on here and not in RestoreSpeed, so the runner stays untouchable until
// the state is left.
void EnemyStartMoveState::Dispose() {
    EnemyMovementState::Dispose();
    _unit->View()->SetActiveColliders(true);
    _unit->Speed = _defaultSpeed;
}

} // namespace Game
