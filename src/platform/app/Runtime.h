#pragma once
// The engine of one run: the clock, the scene, the frame loop and the services that take part in
// the frame, each made current for the run's lifetime. A window runner and the headless runner
// both drive a Runtime; tests build one to get a complete engine in a few lines.
#include "platform/time/Clock.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Engine {

class EngineLoop;
class Scene;

class Runtime {
public:
    // Headless: time moves only in Step(); the wall clock starts at `wallClockStartMs`.
    static std::unique_ptr<Runtime> CreateHeadless(std::int64_t wallClockStartMs);
    // Real time, for a window.
    static std::unique_ptr<Runtime> CreateRealTime();

    explicit Runtime(std::unique_ptr<TimeSource> source);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Clock& GetClock() { return *_clock; }
    Scene& GetScene() { return *_scene; }
    EngineLoop& Loop() { return *_loop; }
    // The manual source of a headless runtime, else null.
    ManualTimeSource* ManualTime() { return _manualTime; }

    // One frame at the source's current time.
    void Frame();
    // Headless: advance virtual time by `seconds`, then run one frame.
    void Step(double seconds);

    static constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

private:
    // Scopes are declared before the services so the services go first and find themselves
    // still current while they are torn down.
    std::optional<Clock::Scope> _clockScope;
    std::optional<Current<Scene>::Scope> _sceneScope;

    ManualTimeSource* _manualTime = nullptr;
    std::unique_ptr<Clock> _clock;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<EngineLoop> _loop;
};

} // namespace Engine
