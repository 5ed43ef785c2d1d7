/*
 * Takes a running enemy out past the fog's edge and on to the point under the helicopter, where
 * the climb takes over. Entry raises the speed, lays a path of two legs and times a callback for
 * the end of the first; the inherited tick does the walking.
 */
#include "arena/enemies/EnemyEndMoveState.h"

#include "arena/enemies/UnitClimbState.h"
#include "arena/fog/FogController.h"
#include "arena/helicopter/HelicopterController.h"
#include "arena/paths/Path.h"
#include "arena/units/UnitView.h"
#include "game/manager/GameManager.h"

namespace Game {

void EnemyEndMoveState::Initialize() {
    EnemyMovementState::Initialize();
    _defaultSpeed = _unit->Speed;
    _unit->Speed *= kMultiplySpeed;
    _unit->View()->PlayAnimation(AnimationType::Jump);
    _unit->View()->SetActiveColliders(false);

    // Out of the fog centre in the direction the enemy faces.
    const Engine::Vector3 target =
        GetPositionOnCircle(kDegreeOffset - _unit->Angle(), _gameManager->Fog->FogRadius() + kOffsetInFog);
    const Engine::Vector3 position = _unit->Position();
    const Engine::Vector3 helicopter = _gameManager->Helicopter->Position();
    _unit->SetPath({position, target, {helicopter.x, target.y, helicopter.z}});

    const float fastSpeed = _unit->Speed;
    // Covers the first leg only: 20 units at a wave speed of 2 are run at 20, so OnInFog is due
    // after 1 second.
    const float delay = fastSpeed > 0.0f ? Engine::Vector3::Distance(position, target) / fastSpeed : 0.0f;
    _timerDelayer.DelayAction(delay, Core::Action<>::Of<&EnemyEndMoveState::OnInFog>(this));
    SetNextState<UnitClimbState>();
}

void EnemyEndMoveState::OnInFog() {
    _unit->SetIsEscaped(true);
    _gameManager->FireEnemyInFogOrHelicopter(Engine::Vector3::Zero(), Engine::Vector3::Zero(),
                                             &_unit->View()->GetTransform());
    // A handler of the event may have switched the state. Dispose has then restored the speed
    // already, and dividing again would leave a tenth of it.
    if (_unit->CurrentState() != this) return;
    _unit->Speed /= kMultiplySpeed;
    _unit->View()->SetActiveColliders(true);
}

// Writes back the saved speed instead of dividing, so the result is right whether or not OnInFog
// has run.
void EnemyEndMoveState::Dispose() {
    EnemyMovementState::Dispose();
    _unit->Speed = _defaultSpeed;
    _unit->View()->SetActiveColliders(true);
}

} // namespace Game
