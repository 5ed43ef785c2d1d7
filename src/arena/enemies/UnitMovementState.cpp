/*
 * Walks a unit along its path by adding speed times frame time to a travelled distance and placing
 * the unit at that distance. Entering clears the distance and subscribes to the timer, leaving
 * unsubscribes. A derived state must set a path and a next state before the first tick needs them,
 * otherwise the checks here fail.
 */
#include "arena/enemies/UnitMovementState.h"

#include "arena/fog/FogController.h"
#include "arena/paths/Path.h"
#include "core/timer/Timer.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/base/Assert.h"
#include "platform/math/Mathf.h"
#include "platform/time/Clock.h"
#include "ui/GameView.h"
#include "ui/InputManager.h"

#include <cmath>

namespace Game {

// The pointers have to be filled before Initialize, which already uses the timer.
void UnitMovementState::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_timer);
    fields.Add(_config);
    fields.Add(_gameView);
    fields.Add(_inputManager);
    UnitState::Injections(fields);
}

void UnitMovementState::Initialize() {
    _unit->SetDistance(0.0f);
    _factor = 0.0f;
    // OnTICK is virtual, so this one subscription also serves a derived class that overrides it,
    // and Dispose removes it for both.
    _timer->TICK.Add(Core::Action<>::Of<&UnitMovementState::OnTICK>(this));
}

void UnitMovementState::Dispose() {
    _timer->TICK.Remove(Core::Action<>::Of<&UnitMovementState::OnTICK>(this));
}

void UnitMovementState::OnTICK() {
    const Game::Path* path = _unit->Path();
    Engine::Ensure(path != nullptr, "UnitMovementState::OnTICK(): the unit has no path");
    const float total = path->TotalDistance();
    _factor = total > 0.0f ? _unit->Distance() / total : 1.0f;
    // The end is tested before the step: on a path of 10, a step from 9.9 to 10.1 still moves the
    // unit, and the switch follows on the next tick.
    if (_factor >= 1.0f) {
        SwitchToNextState();
        return;
    }
    _unit->SetDistance(_unit->Distance() + _unit->Speed * Engine::Clock::Current().DeltaTime());
    _unit->Move(_unit->Distance(), *path);
}

// Leaves the current state, so callers return right after it and touch nothing more.
void UnitMovementState::SwitchToNextState() {
    Engine::Ensure(_nextState.has_value(), "UnitMovementState::SwitchToNextState(): no next state is set");
    _unit->SwitchToState(*_nextState);
}

// Around a centre at x 0 and z 0 with radius 10, 0 degrees gives x 10 and 90 degrees gives z 10.
// Any degree works, negative ones included.
Engine::Vector3 UnitMovementState::GetPositionOnCircle(float degree, float radius) const {
    const Engine::Vector3 centre = _gameManager->Fog->GetPositionWithUnitHeight(0.0f);
    const float angle = degree * Engine::kDeg2Rad;
    return {centre.x + radius * std::cos(angle), centre.y, centre.z + radius * std::sin(angle)};
}

} // namespace Game
