/*
 * Throws the unit along a two-point path drawn at random when the state begins. Initialize sets
 * path, distance and speed before it subscribes to the timer, each tick then moves the unit on,
 * and Dispose ends the subscription.
 */
#include "arena/parachutists/JumpFromHelicopterState.h"

#include "arena/paths/Path.h"
#include "arena/units/UnitController.h"
#include "arena/units/UnitView.h"
#include "core/timer/Timer.h"
#include "core/utilities/MathUtil.h"
#include "platform/math/Mathf.h"
#include "platform/time/Clock.h"

#include <cmath>

namespace Game {

using ::Utilities::MathUtil;

void JumpFromHelicopterState::Injections(Injection::Fields& fields) {
    fields.Add(_timer);
    UnitState::Injections(fields);
}

void JumpFromHelicopterState::Initialize() {
    _unit->View()->PlayAnimation(AnimationType::JumpFromHelicopter);
    const float height = MathUtil::RandomSystem(kMinHeight, kMaxHeight);
    const float radius = MathUtil::RandomSystem(kMinRadius, kMaxRadius);
    const float degree = MathUtil::RandomSystem(-kMaxDegree, kMaxDegree);
    // A side of -1 turns the direction by half a circle and 0 leaves it: 20 degrees becomes -160,
    // towards -x, or stays 20, towards +x.
    const int side = MathUtil::RandomSystem(-1, 0);
    const float theta = (degree + kHalfCircle * static_cast<float>(side)) * Engine::kDeg2Rad;
    const Engine::Vector3 from = _unit->Position();
    _unit->SetPath(
        {from, from + Engine::Vector3(radius * std::cos(theta), height, radius * std::sin(theta))});
    _unit->SetDistance(0.0f);
    _unit->Speed = _unit->Path()->TotalDistance() / kTimeJump;
    _timer->TICK.Add(Core::Action<>::Of<&JumpFromHelicopterState::OnTICK>(this));
    _subscribed = true;
}

void JumpFromHelicopterState::OnTICK() {
    const Path* path = _unit->Path();
    if (path == nullptr || path->TotalDistance() <= 0.0f) return;
    // Tested before the step, so the distance may end slightly past the path's length; after that
    // this state no longer moves the unit.
    if (_unit->Distance() / path->TotalDistance() > 1.0f) return;
    _unit->SetDistance(_unit->Distance() + _unit->Speed * Engine::Clock::Current().DeltaTime());
    _unit->Move(_unit->Distance(), *path);
}

void JumpFromHelicopterState::Dispose() {
    if (!_subscribed) return;
    _timer->TICK.Remove(Core::Action<>::Of<&JumpFromHelicopterState::OnTICK>(this));
    _subscribed = false;
}

} // namespace Game
