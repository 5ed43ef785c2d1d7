/*
 * Plays out a unit's death as a chain of tweens: a wait where it lies, a sinking, then the switch
 * to the final state. Both tweens carry this state as their id, so Dispose can stop the chain
 * wherever it stands. Dispose also announces the death, so an early exit from the state reports it
 * as well.
 */
#include "arena/enemies/UnitFallUndergroundState.h"

#include "arena/enemies/UnitDieState.h"
#include "arena/helicopter/HelicopterController.h"
#include "arena/units/UnitController.h"
#include "arena/units/UnitView.h"
#include "core/timer/Timer.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace Game {

void UnitFallUndergroundState::Injections(Injection::Fields& fields) {
    fields.Add(_config);
    fields.Add(_timer);
    fields.Add(_gameManager);
    UnitState::Injections(fields);
}

void UnitFallUndergroundState::Initialize() {
    UnitView* view = _unit->View();
    // Kept in a field so that Dispose removes the tick handler exactly when it was added, even if
    // the model's flag changes meanwhile.
    _parachuteCheck = _gameManager->Model.IsEnemyParachutist;
    if (_parachuteCheck) _timer->TICK.Add(Core::Action<>::Of<&UnitFallUndergroundState::OnTICK>(this));
    // A running animator would keep posing the bones against the physics.
    view->SetActiveAnimator(false);
    view->SetLayer(kDiedUnitLayer);
    view->SetStartCollider();

    Engine::Transform& transform = view->GetTransform();
    // Lying still: a vertical tween to where the unit already is, as the wait.
    Engine::TweenManager::Current()
        .MoveY(transform, transform.Position().y,
               _config->GetValue(Config::GameParam::FadeOutKilledUnitDelay))
        .SetId(this)
        .OnComplete([this] { OnLyingOver(); });

    // After the helicopter is shot down with nobody aboard the body keeps its last pose.
    const HelicopterController* helicopter = _gameManager->Helicopter;
    // With the helicopter destroyed and no Default escape counted the pose is kept; one such
    // escape, or a helicopter still intact, lets the body go limp.
    const bool keepPose = helicopter != nullptr && helicopter->IsDestroy() &&
                          _gameManager->Model.EnemyEscapedInHelicopterDefault < 1;
    if (!keepPose) _unit->SetIsPhysic(true);
}

void UnitFallUndergroundState::OnLyingOver() {
    UnitView* view = _unit->View();
    // Physics must be off before the sinking starts, or the rigid bodies would work against the
    // tween and the ground would hold them.
    view->SetPhysicRigidBodies(false);
    Engine::TweenManager::Current()
        .MoveY(view->GetTransform(), kNewHeight, kTimeToFade)
        .SetId(this)
        .OnComplete([this] { OnSunk(); });
}

// The switch leaves this state, so Dispose runs and raises the death event from there.
void UnitFallUndergroundState::OnSunk() {
    _unit->SwitchToState<UnitDieState>();
}

void UnitFallUndergroundState::OnTICK() {
    UnitView* view = _unit->View();
    // The parachute goes once the body has slowed below a speed of 1; the second test keeps later
    // ticks from removing it again.
    if (view->GetRigidBodySpeed() < kMinSpeed && view->Parachute()) view->SetParachute(false);
}

void UnitFallUndergroundState::Dispose() {
    if (_parachuteCheck) _timer->TICK.Remove(Core::Action<>::Of<&UnitFallUndergroundState::OnTICK>(this));
    _parachuteCheck = false;
    // The completion callbacks capture this state, so tweens still pending must end here. The
    // first call stops whatever moves the transform, the second whatever carries this state's id.
    Engine::TweenManager::Current().KillTarget(&_unit->View()->GetTransform());
    Engine::TweenManager::Current().Kill(this);
    // Raised last, since a handler may dispose the unit; the tick handler and the tweens are gone
    // by then.
    _unit->FireUnitDie(_unit);
}

} // namespace Game
