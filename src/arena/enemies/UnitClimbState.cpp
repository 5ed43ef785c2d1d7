/*
 * Moves a unit straight up a path below the helicopter and switches it to the escape at the top.
 * It has its own tick handler rather than the one of the movement states, so it also resets the
 * travelled distance and subscribes to the timer itself.
 */
#include "arena/enemies/UnitClimbState.h"

#include "arena/enemies/UnitEscapeState.h"
#include "arena/helicopter/HelicopterController.h"
#include "arena/paths/Path.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitView.h"
#include "core/timer/Timer.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/time/Clock.h"

#include <memory>

namespace Game {

void UnitClimbState::Injections(Injection::Fields& fields) {
    fields.Add(_gameManager);
    fields.Add(_timer);
    fields.Add(_config);
    UnitState::Injections(fields);
}

void UnitClimbState::Initialize() {
    _unit->View()->PlayAnimation(AnimationType::RopeClimbing);
    const Engine::Vector3 helicopter = _gameManager->Helicopter->Position();
    // A configured height of 9 puts the top of the climb at 3.
    const float top = _config->GetValue(Config::GameParam::MinHelicopterHeight) / 3.0f;
    _unit->SetPath({_unit->Position(), {helicopter.x, top, helicopter.z}});
    // The climb speed replaces the unit's own and is not put back on leaving.
    _unit->Speed = _config->GetValue(Config::GameParam::UnitClimbSpeed);
    // The distance still holds what the last path left; unless it is cleared, the first tick could
    // take the climb as finished.
    _unit->SetDistance(0.0f);
    _unit->IsClimb = true;
    _timer->TICK.Add(Core::Action<>::Of<&UnitClimbState::OnTICK>(this));
}

void UnitClimbState::OnTICK() {
    const Game::Path& path = *_unit->Path();
    const float total = path.TotalDistance();
    // The length is tested first, so a unit already at the top escapes without a division by zero.
    // The return matters: after the switch this state is no longer current and must not move the
    // unit.
    if (total <= 0.0f || _unit->Distance() / total >= 1.0f) {
        _unit->SwitchToState(std::make_unique<UnitEscapeState>());
        return;
    }
    _unit->SetDistance(_unit->Distance() + Engine::Clock::Current().DeltaTime() * _unit->Speed);
    _unit->MoveLookAt(_unit->Distance(), path, _gameManager->Player->Position());
}

// Removes the same action that Initialize added, so no tick reaches a state that was left.
void UnitClimbState::Dispose() {
    _timer->TICK.Remove(Core::Action<>::Of<&UnitClimbState::OnTICK>(this));
    _unit->IsClimb = false;
}

} // namespace Game
