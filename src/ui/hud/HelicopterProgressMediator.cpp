/*
 * Computes the flight bar's fill on each post-tick of the timer. AddStageDuration only records the
 * stage and its start time; OnTICK does the sum, so a new stage reaches the slider at the next
 * post-tick.
 */
#include "ui/hud/HelicopterProgressMediator.h"

#include "core/listeners/Action.h"
#include "core/timer/Timer.h"
#include "platform/math/Mathf.h"
#include "platform/time/Clock.h"

namespace Game::UI::Hud {

using Game::Core::Action;

HelicopterProgressMediator::HelicopterProgressMediator() = default;

HelicopterProgressMediator::~HelicopterProgressMediator() = default;

void HelicopterProgressMediator::Injections(Injection::Fields& fields) {
    fields.Add(_timer);
}

void HelicopterProgressMediator::Show() {
    _timer->POST_TICK.Add(Action<>::Of<&HelicopterProgressMediator::OnTICK>(this));
}

void HelicopterProgressMediator::Hide() {
    _timer->POST_TICK.Remove(Action<>::Of<&HelicopterProgressMediator::OnTICK>(this));
}

void HelicopterProgressMediator::AddStageDuration(float duration, int stage, int totalStages) {
    _startStageTime = Engine::Clock::Current().Time();
    _duration = duration;
    _currentStage = static_cast<float>(stage);
    _totalStages = static_cast<float>(totalStages);
}

void HelicopterProgressMediator::OnTICK() {
    // The total is zero until a stage is added, and this also guards the divisions below.
    if (_totalStages <= 0.0f) return;
    const float elapsed = Engine::Clock::Current().Time() - _startStageTime;
    // A stage of no length is done as soon as it starts.
    const float t = _duration > 0.0f ? Engine::Mathf::Clamp(elapsed / _duration, 0.0f, 1.0f) : 1.0f;
    // Halfway through stage 1 of 2 this is 1/2 + 0.5/2 = 0.75. A finished stage holds at its end,
    // as t is clamped to 1.
    _view->SetSliderValue(_currentStage / _totalStages + t / _totalStages);
}

} // namespace Game::UI::Hud
