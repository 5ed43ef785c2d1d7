/*
 * Holds the aim pose and turns a fresh press into a shot by comparing the touch with the one seen
 * at the previous POST_TICK. The tick subscription lasts from Initialize to Dispose.
 */
#include "arena/player/PlayerIdleState.h"

#include "arena/units/PlayerController.h"
#include "arena/units/UnitView.h"
#include "core/timer/Timer.h"
#include "platform/ui/Canvas.h"
#include "ui/InputManager.h"

namespace Game {

void PlayerIdleState::Injections(Injection::Fields& fields) {
    fields.Add(_timer);
    PlayerStateWithShootState::Injections(fields);
}

void PlayerIdleState::Initialize() {
    UnitView* view = _unit->View();
    view->PlayAnimation(AnimationType::Aim, 0.0f);
    view->AnimatorForceUpdater();
    _isPressed = _inputManager->IsPressedTouch();
    _timer->POST_TICK.Add(Core::Action<>::Of<&PlayerIdleState::TimerOnPOST_TICK>(this));
}

void PlayerIdleState::Dispose() {
    _timer->POST_TICK.Remove(Core::Action<>::Of<&PlayerIdleState::TimerOnPOST_TICK>(this));
}

void PlayerIdleState::TimerOnPOST_TICK() {
    // A press that begins over the canvas is refused here and then recorded as held below, so
    // sliding off the canvas cannot turn it into a fresh one.
    if (_inputManager->IsPressedTouch() && !_isPressed && !_inputManager->IsTouchedByView<Engine::Canvas>()) {
        _isPressed = true;
        OnShootClicked();
    }
    // Also after a shot: the state object outlives its visit, and the next visit starts from here.
    _isPressed = _inputManager->IsPressedTouch();
}

} // namespace Game
