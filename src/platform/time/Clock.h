#pragma once
// The one clock of a run. Everything that asks "what time is it" asks this object: scaled game time,
// frame deltas, real time, the global time scale, the frame counter, the wall clock's millisecond
// and the system millisecond counter. A window run reads the machine's clocks; a headless run or a
// test uses a ManualTimeSource and decides when time moves, so runs are repeatable.
#include "platform/base/Current.h"

#include <cstdint>
#include <memory>

namespace Engine {

class TimeSource {
public:
    virtual ~TimeSource() = default;
    // Monotonic seconds since some fixed point.
    virtual double MonotonicSeconds() const = 0;
    // Milliseconds since the Unix epoch, local time, as a wall clock shows.
    virtual std::int64_t WallClockMilliseconds() const = 0;
};

// The machine's clocks.
class SystemTimeSource final : public TimeSource {
public:
    double MonotonicSeconds() const override;
    std::int64_t WallClockMilliseconds() const override;
};

// Time that moves only when told to: headless runs and tests.
class ManualTimeSource final : public TimeSource {
public:
    explicit ManualTimeSource(std::int64_t wallClockStartMs = 1'700'000'000'000)
        : _wallStart(wallClockStartMs) {}
    void Advance(double seconds) { _now += seconds; }
    void SetWallClockStart(std::int64_t ms) { _wallStart = ms; }
    double MonotonicSeconds() const override { return _now; }
    std::int64_t WallClockMilliseconds() const override {
        return _wallStart + static_cast<std::int64_t>(_now * 1000.0);
    }

private:
    double _now = 0.0;
    std::int64_t _wallStart;
};

class Clock {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    // Longest frame the game time advances by, so a stall does not teleport everything.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    explicit Clock(std::unique_ptr<TimeSource> source);
    ~Clock();

    static Clock& Current() { return Engine::Current<Clock>::Get(); }
    using Scope = Engine::Current<Clock>::Scope;

    // Scaled game time; during a fixed step, the time of that step.
    float Time() const { return _inFixedStep ? _fixedTime : _time; }
    // Scaled frame delta; during a fixed step, the fixed delta.
    float DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float UnscaledTime() const { return _unscaledTime; }
    float RealtimeSinceStartup() const;
    float TimeScale() const { return _timeScale; }
    // Negative scales are stored as 0.
    void SetTimeScale(float scale);
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds);
    float FixedTime() const { return _fixedTime; }
    int FrameCount() const { return _frameCount; }
    // The millisecond part (0..999) of the wall clock's current time: the game's seed.
    int WallClockMillisecond() const;
    std::int64_t WallClockMilliseconds() const;
    // Milliseconds since the system started, wrapping like a signed 32-bit counter.
    std::int32_t SystemMilliseconds() const;

    TimeSource& Source() { return *_source; }

    // Frame driving, used by the engine loop.
    // Starts a frame: reads the source and advances game time by the scaled delta.
    void BeginFrame();
    // True while another fixed step is due in this frame; advances fixed time by one step.
    bool NextFixedStep();
    void EndFixedSteps() { _inFixedStep = false; }

private:
    std::unique_ptr<TimeSource> _source;
    double _startSeconds;
    double _lastSeconds;
    float _time = 0.0f;
    float _deltaTime = 0.0f;
    float _unscaledTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _timeScale = 1.0f;
    float _fixedDeltaTime = kDefaultFixedDeltaTime;
    float _fixedTime = 0.0f;
    int _frameCount = 0;
    bool _inFixedStep = false;
};

} // namespace Engine
