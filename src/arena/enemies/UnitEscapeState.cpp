/*
 * Settles an enemy's escape in a single call on entry, with no tick of its own. The bookkeeping
 * comes before the event, so its handlers find the unit gone from the enemy list and the counters
 * raised; the disposal comes last because the steps before it still need the unit's view.
 */
#include "arena/enemies/UnitEscapeState.h"

#include "analytics/AnalyticManager.h"
#include "arena/units/UnitController.h"
#include "arena/units/UnitView.h"
#include "game/manager/GameManager.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace Game {

void UnitEscapeState::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_analyticManager);
    UnitState::Injections(fields);
}

void UnitEscapeState::Initialize() {
    UnitController* unit = _unit;
    std::vector<UnitController*>& enemies = _gameManager->Enemies;
    // A unit that is not in the list is left alone, and its escape is counted all the same.
    if (auto it = std::find(enemies.begin(), enemies.end(), unit); it != enemies.end()) enemies.erase(it);
    unit->View()->PlayAnimation(AnimationType::Idle);

    GameModel& model = _gameManager->Model;
    // Every kind other than Tank goes into the Default counter, which UnitFallUndergroundState
    // reads to choose a body's pose.
    if (unit->Type == EnemyType::Tank)
        ++model.EnemyEscapedInHelicopterTank;
    else
        ++model.EnemyEscapedInHelicopterDefault;

    // The level index counts from zero, so index 4 is reported as 5; the arena time loses its
    // fraction, 12.9 becoming 12.
    _analyticManager->EventTargetEscaped(model.LevelIndex + 1, static_cast<int>(model.GetArenaTime()));
    _gameManager->FireEnemyInFogOrHelicopter(Engine::Vector3::Zero(), Engine::Vector3::Zero(),
                                             &unit->View()->GetTransform());
    model.SetChanged();
    // This state goes with the unit's state machine; both are freed at the end of the frame.
    unit->Dispose();
}

} // namespace Game
