#pragma once
// The game's frame clock. The start-up component forwards the engine's three per-frame call-backs
// to Update, LateUpdate and FixedUpdate; everything else that needs per-frame work subscribes to
// one of the four events and unsubscribes when it is disposed:
//
//     _timer->TICK.Add(Action<>::Of<&HintModule::OnTICK>(this));
//
// The clock reads the system millisecond counter, not the engine's frame time; its own scale only
// affects its own DeltaTime and Time, which per-frame logic elsewhere does not read.
#include "core/listeners/OneListener.h"

namespace Game::Core {

class Timer {
public:
    Timer();
    virtual ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    // Once per rendered frame: advances the clock, raises TICK, then ONE_SECOND_TICK when the
    // clock's whole second changed since the previous Update.
    void Update();
    // After all per-frame scene work: raises POST_TICK.
    void LateUpdate();
    // Once per physics step: raises FIXED_TICK.
    void FixedUpdate();

    float Time() const { return _time; }
    float DeltaTime() const { return _deltaTime; }
    float UnscaladeTime() const { return _unscaledTime; }
    float TimeScale() const { return _scaleTime; }
    // Negative scales are stored as 0.
    void SetTimeScale(float scale) { _scaleTime = scale < 0.0f ? 0.0f : scale; }

private:
    static float GetTime();

    OneListener<> _tickListener;
    OneListener<> _postTickListener;
    OneListener<> _fixedTickListener;
    OneListener<> _oneSecondTickListener;
    float _unscaledTime = 0.0f;
    float _lastTime;
    float _deltaTime = 0.0f;
    float _scaleTime = 1.0f;
    float _time = 0.0f;

public:
    // Subscribe and unsubscribe only; raising is the clock's. Declared after the lists they name.
    BaseOneListener<Action<>>& TICK = _tickListener;
    BaseOneListener<Action<>>& POST_TICK = _postTickListener;
    BaseOneListener<Action<>>& FIXED_TICK = _fixedTickListener;
    BaseOneListener<Action<>>& ONE_SECOND_TICK = _oneSecondTickListener;
};

} // namespace Game::Core
