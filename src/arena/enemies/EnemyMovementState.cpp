/*
 * Drives the enemies' running states from one tick: delayed actions first, then the check for the
 * path's end, then the step and the money effect. Derived states call Initialize here first and
 * then set path, speed, next state and any wait, since it resets the shared fields.
 */
#include "arena/enemies/EnemyMovementState.h"

#include "arena/paths/Path.h"
#include "arena/units/UnitView.h"
#include "core/timer/Timer.h"
#include "core/utilities/MathUtil.h"
#include "game/manager/GameManager.h"
#include "platform/base/Assert.h"
#include "platform/time/Clock.h"

namespace Game {

float EnemyMovementState::Now() {
    return Engine::Clock::Current().Time();
}

void EnemyMovementState::Initialize() {
    UnitMovementState::Initialize();
    _isAcceleration = true;
    _timerToNextState = 0.0f;
    _timerDelayer.Reset();
    _timeDollarEffect = Now() + ::Utilities::MathUtil::RandomSystem(kMinTimeDollarMove, kMaxTimeDollarMove);
}

// Emptying the delayer keeps callbacks bound to this state from firing after it is left.
void EnemyMovementState::Dispose() {
    UnitMovementState::Dispose();
    _timerDelayer.Reset();
}

// A push while the jump takes off: the first tenth of the animation's cycle.
float EnemyMovementState::JumpAcceleration() const {
    if (!_isAcceleration) return 0.0f;
    // The result is added to the speed, so the push is worth one unit per second.
    return _unit->View()->GetCurrentAnimationLength() <= kStartTimeJump ? 1.0f : 0.0f;
}

void EnemyMovementState::OnTICK() {
    // The delayed actions may switch the unit's state; nothing below may run for a state left.
    UnitController* unit = _unit;
    UnitState* self = this;
    _timerDelayer.Tick();
    if (unit->CurrentState() != self) return;

    const Game::Path* path = unit->Path();
    Engine::Ensure(path != nullptr, "EnemyMovementState::OnTICK(): the unit has no path");
    const float total = path->TotalDistance();
    // A path of no length counts as finished, which also avoids dividing by zero.
    _factor = total > 0.0f ? unit->Distance() / total : 1.0f;
    const float now = Now();
    // At the path's end the unit leaves at once if no wait is set, otherwise when the clock
    // reaches it: with a wait until 12 it stays at 11.9 and goes at 12. While it is held, the code
    // below still runs, so the money effects go on.
    if (_factor >= 1.0f && (_timerToNextState <= 0.0f || _timerToNextState <= now)) {
        SwitchToNextState();
        return;
    }
    unit->SetDistance(unit->Distance() +
                      (unit->Speed + JumpAcceleration()) * Engine::Clock::Current().DeltaTime());
    unit->Move(unit->Distance(), *path);

    if (_timeDollarEffect <= now) {
        _gameManager->FireDollarMove(unit->View()->BagPosition());
        _timeDollarEffect = now + ::Utilities::MathUtil::RandomSystem(kMinTimeDollarMove, kMaxTimeDollarMove);
    }
}

} // namespace Game
