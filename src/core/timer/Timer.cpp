/*
 * Advances the game clock from the system millisecond counter and raises the tick events after the
 * new times are stored.
 */
#include "core/timer/Timer.h"

#include "platform/time/Clock.h"

#include <cmath>

namespace Game::Core {

Timer::Timer() : _lastTime(GetTime()) {}

Timer::~Timer() = default;

float Timer::GetTime() {
    return static_cast<float>(Engine::Clock::Current().SystemMilliseconds()) / 1000.0f;
}

void Timer::Update() {
    float now = GetTime();
    float delta = now - _lastTime;
    _unscaledTime += delta;
    float previous = _lastTime;
    _lastTime = now;
    _deltaTime = delta * _scaleTime;
    _time += _deltaTime;
    _tickListener.Invoke();
    // Whole seconds are compared, so 12.98 to 13.01 raises it, while a jump from 12.9 to 15.2
    // raises it once.
    if (std::floor(now) > std::floor(previous)) _oneSecondTickListener.Invoke();
}

void Timer::LateUpdate() {
    _postTickListener.Invoke();
}

void Timer::FixedUpdate() {
    _fixedTickListener.Invoke();
}

} // namespace Game::Core
