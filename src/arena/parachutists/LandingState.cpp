/*
 * Brings a unit down by parachute onto the ring around the fog and loses the stage when it gets
 * there. Initialize places the unit, lays a straight path to the landing point, opens the
 * parachute with tweens and then subscribes OnTICK, which does the moving and detects the landing.
 * Dispose ends the tweens and the ticks, so the loss is announced only if the descent runs to its
 * end.
 */
#include "arena/parachutists/LandingState.h"

#include "analytics/AnalyticManager.h"
#include "arena/fog/FogController.h"
#include "arena/paths/Path.h"
#include "arena/units/PlayerController.h"
#include "arena/units/UnitController.h"
#include "arena/units/UnitView.h"
#include "core/timer/Timer.h"
#include "core/utilities/MathUtil.h"
#include "game/config/GameConfig.h"
#include "game/manager/GameManager.h"
#include "platform/math/Mathf.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenManager.h"

#include <cmath>

namespace Game {

using Config::GameParam;
using ::Utilities::MathUtil;

void LandingState::Injections(Injection::Fields& fields) {
    fields.Add(_timer);
    fields.Add(_config);
    fields.Add(_gameManager);
    fields.Add(_analyticManager);
    UnitState::Injections(fields);
}

// The degree shifts the point along the ring from the direction given by the player's angle, which
// counts as 0 without a player. The fog has to exist, and y goes into the result unchanged.
Engine::Vector3 LandingState::PointAcrossRing(const GameManager& hub, float degree, float y) {
    const float psi = hub.Player != nullptr ? hub.Player->Angle() : 0.0f;
    const float radius = hub.Fog->FogRadius() + kOffsetRadius;
    const Engine::Vector3 centre = hub.Fog->GetPosition(y);
    const float theta = (kAngleOffset - psi + degree) * Engine::kDeg2Rad;
    return {centre.x + radius * std::cos(theta), y, centre.z + radius * std::sin(theta)};
}

void LandingState::Initialize() {
    _landed = false;
    UnitView* view = _unit->View();
    view->PlayAnimation(AnimationType::HangingIdle);
    const float height = _unit->Position().y;
    // Only x and z change, the height is kept. This must precede SetPath below, which starts from
    // the new position.
    _unit->SetPosition(
        PointAcrossRing(*_gameManager, MathUtil::RandomSystem(-kMaxDegree, kMaxDegree), height));

    // The world-x bounds of the original landing clamp belong to another level's layout; on our
    // ring they would pull the point off the circle and, where the ring's z is 0 or below, across
    // it. The angle draw alone keeps the landing point in the player's view.
    _landingPoint = PointAcrossRing(*_gameManager, MathUtil::RandomSystem(-kMaxDegree, kMaxDegree),
                                    _config->GetValue(GameParam::UnitHeight));
    _unit->SetDistance(0.0f);
    _unit->SetPath({_unit->Position(), _landingPoint});
    _unit->Speed = _gameManager->Model.Level.LandingSpeed;

    if (Engine::GameObject* parachute = view->ParachuteObject()) {
        Engine::Transform& transform = parachute->GetTransform();
        // Size and place are reset before the parachute is shown, so it does not appear as an
        // earlier descent left it.
        transform.SetLocalScale(kStartParachuteScale);
        transform.SetLocalPosition(kStartParachutePosition);
        view->SetParachute(true);
        Engine::TweenManager& tweens = Engine::TweenManager::Current();
        tweens.Scale(transform, kEndParachuteScale, kParachuteOpenTime)
            .SetEase(Engine::Ease::Linear)
            .SetId(this);
        // Both tweens take the same time, so a callback on one of them is enough and
        // OnParachuteOpen runs once.
        tweens.LocalMove(transform, kEndParachutePosition, kParachuteOpenTime)
            .SetEase(Engine::Ease::Linear)
            .SetId(this)
            .OnComplete([this] { OnParachuteOpen(); });
    }

    _amplitudeParachute = _config->GetValue(GameParam::AmplitudeParachute);
    _timer->TICK.Add(Core::Action<>::Of<&LandingState::OnTICK>(this));
    _subscribed = true;
}

void LandingState::OnParachuteOpen() {
    _gameManager->FireFirstParachutistEnemyTap(_unit);
}

void LandingState::OnTICK() {
    if (_landed) return;
    const Path* path = _unit->Path();
    const float total = path->TotalDistance();
    // A path of no length counts as finished, which also avoids dividing by zero.
    const float f = total > 0.0f ? _unit->Distance() / total : 1.0f;
    if (f >= 1.0f) {
        // Set before the loss is announced, so that no further tick reports the escape or loses
        // the stage a second time.
        _landed = true;
        _unit->View()->SetParachute(false);
        const GameModel& model = _gameManager->Model;
        _analyticManager->EventParachutistEscaped(model.LevelIndex + 1,
                                                  static_cast<int>(model.GetArenaTime()));
        _gameManager->FireLostGame();
        return;
    }
    // f still holds the share from before this step, so reaching the end is noticed on the next
    // tick.
    _unit->SetDistance(_unit->Distance() + _unit->Speed * Engine::Clock::Current().DeltaTime());
    const Engine::Vector3 player =
        _gameManager->Player != nullptr ? _gameManager->Player->Position() : _landingPoint;
    _unit->MoveWithParachuteLookAt(_unit->Distance(), *path, player, f, kAmplitudeUnit, _amplitudeParachute,
                                   kFrequency);
}

void LandingState::Dispose() {
    // Done whether or not the subscription still stands, because the opening callback must not
    // reach a state that has ended.
    Engine::TweenManager::Current().Kill(this);
    if (!_subscribed) return;
    _timer->TICK.Remove(Core::Action<>::Of<&LandingState::OnTICK>(this));
    _subscribed = false;
}

} // namespace Game
