/*
 * Derives game time from a time source that is read at the start of each frame. BeginFrame moves
 * the scaled and unscaled times forward, after which NextFixedStep is called until it returns
 * false, letting fixed time catch up with game time. The real-time and wall-clock queries read the
 * source directly, so they move on even within a frame.
 */
#include "platform/time/Clock.h"

#include <chrono>
#include <ctime>

namespace Engine {

double SystemTimeSource::MonotonicSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemTimeSource::WallClockMilliseconds() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Clock::Clock(std::unique_ptr<TimeSource> source) : _source(std::move(source)) {
    Ensure(_source != nullptr, "Clock::Clock(): a time source is required");
    // Both marks share one reading, so the first frame's delta counts from construction.
    _startSeconds = _source->MonotonicSeconds();
    _lastSeconds = _startSeconds;
}

Clock::~Clock() = default;

float Clock::RealtimeSinceStartup() const {
    return static_cast<float>(_source->MonotonicSeconds() - _startSeconds);
}

void Clock::SetTimeScale(float scale) {
    _timeScale = scale < 0.0f ? 0.0f : scale;
}

void Clock::SetFixedDeltaTime(float seconds) {
    Ensure(seconds > 0.0f, "Clock::SetFixedDeltaTime(): the step must be positive");
    _fixedDeltaTime = seconds;
}

int Clock::WallClockMillisecond() const {
    return static_cast<int>(WallClockMilliseconds() % 1000);
}

std::int64_t Clock::WallClockMilliseconds() const {
    return _source->WallClockMilliseconds();
}

std::int32_t Clock::SystemMilliseconds() const {
    // A counter since the system started, in a signed 32-bit register that wraps.
    auto ms = static_cast<std::int64_t>(_source->MonotonicSeconds() * 1000.0);
    // Keeps the low 32 bits: 2147483648 ms reads as -2147483648, so callers should expect negative
    // values.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms & 0xFFFFFFFF));
}

void Clock::BeginFrame() {
    double now = _source->MonotonicSeconds();
    float unscaled = static_cast<float>(now - _lastSeconds);
    // Stores the true reading, not the capped one, so time beyond the cap is dropped rather than
    // made up later. After a 2 second stall at scale 0.5 the unscaled delta is 1/3 and the scaled
    // one 1/6.
    _lastSeconds = now;
    if (unscaled < 0.0f) unscaled = 0.0f;
    if (unscaled > kMaximumDeltaTime) unscaled = kMaximumDeltaTime;
    _unscaledDeltaTime = unscaled;
    _unscaledTime += unscaled;
    _deltaTime = unscaled * _timeScale;
    _time += _deltaTime;
    ++_frameCount;
}

bool Clock::NextFixedStep() {
    // A step is due once game time has reached its end; comparing with a small slack keeps float
    // round-off from dropping a step at exact multiples.
    if (_fixedTime + _fixedDeltaTime > _time + 1e-6f) {
        _inFixedStep = false;
        return false;
    }
    _fixedTime += _fixedDeltaTime;
    _inFixedStep = true;
    return true;
}

} // namespace Engine
