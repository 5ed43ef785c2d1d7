/*
 * Sends an enemy across the fog circle to a randomly drawn point and then hands over to the leap
 * into the fog. Entry does all the planning: it raises the first-enemy event, draws the target,
 * sets the path and times the warning icon. The inherited tick then moves the unit.
 */
#include "arena/enemies/EnemyMoveState.h"

#include "arena/enemies/EnemyEndMoveState.h"
#include "arena/fog/FogController.h"
#include "arena/paths/Path.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitView.h"
#include "core/utilities/MathUtil.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"

#include <algorithm>

namespace Game {

void EnemyMoveState::Initialize() {
    EnemyMovementState::Initialize();
    switch (_unit->DefinitionEnemyType) {
    case EnemyType::Tank:
        _gameManager->FireFirstArmorEnemyTap(_unit);
        break;
    case EnemyType::Default:
        _gameManager->FireFirstEnemyTap(_unit);
        break;
    default:
        break;
    }
    // A tutorial handler may have stopped or killed the unit.
    if (_unit->CurrentState() != this) return;

    _unit->View()->PlayAnimation(AnimationType::FastRun);
    _unit->View()->AnimatorForceUpdater();
    // The base Initialize has just switched the jump push on; a sprint runs at plain speed, so
    // this must come after it.
    _isAcceleration = false;

    const float minDistance = _config->GetValue(Config::GameParam::UnitMinRunDistance);
    const float psi = _gameManager->Player->Angle();
    const float radius = _gameManager->Fog->FogRadius();
    const Engine::Vector3 position = _unit->Position();
    Engine::Vector3 target;
    // The last draw is taken whatever its distance.
    for (int tries = 1; tries <= kMaxTries; ++tries) {
        _degree = ::Utilities::MathUtil::RandomSystem(-kMaxDegree, kMaxDegree);
        // With the player at angle 0 the draw falls between 55 and 125 degrees, centred on +z.
        // Draws closer to the enemy than the minimum distance are repeated.
        target = GetPositionOnCircle(kDegreeOffset - psi + _degree, radius);
        if (Engine::Vector3::Distance(target, position) >= minDistance) break;
    }
    _unit->SetPath({position, target});
    SetNextState<EnemyEndMoveState>();

    const float timeToAddIcon = _config->GetValue(Config::GameParam::TimeToAddIcon);
    const float travel =
        _unit->Speed > 0.0f ? Engine::Vector3::Distance(position, target) / _unit->Speed : 0.0f;
    // A run of 5 seconds with a lead of 2 gives a delay of 3 and an arrival 5 seconds from now. A
    // run shorter than the lead is announced without delay, with the full lead as its arrival
    // time.
    const float delay = std::max(travel - timeToAddIcon, 0.0f);
    const float arrival = Now() + delay + timeToAddIcon;
    _timerDelayer.DelayAction(delay, Core::Action<float>::Of<&EnemyMoveState::AddIcon>(this), arrival);
}

// Runs from the state's delayer, which is emptied on leaving, so an enemy stopped before the delay
// is up gets no icon.
void EnemyMoveState::AddIcon(float arrival) {
    _gameManager->FireAddNewIcon(arrival, &_unit->View()->GetTransform());
}

} // namespace Game
