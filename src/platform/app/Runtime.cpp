#include "platform/app/Runtime.h"

#include "platform/app/EngineLoop.h"
#include "platform/scene/Scene.h"

namespace Engine {

std::unique_ptr<Runtime> Runtime::CreateHeadless(std::int64_t wallClockStartMs) {
    return std::make_unique<Runtime>(std::make_unique<ManualTimeSource>(wallClockStartMs));
}

std::unique_ptr<Runtime> Runtime::CreateRealTime() {
    return std::make_unique<Runtime>(std::make_unique<SystemTimeSource>());
}

Runtime::Runtime(std::unique_ptr<TimeSource> source) {
    _manualTime = dynamic_cast<ManualTimeSource*>(source.get());
    _clock = std::make_unique<Clock>(std::move(source));
    _clockScope.emplace(*_clock);
    _scene = std::make_unique<Scene>();
    _sceneScope.emplace(*_scene);
    _loop = std::make_unique<EngineLoop>(*_clock, *_scene);
}

Runtime::~Runtime() {
    // The scene goes first: its components may still reach the other services while they go.
    _scene.reset();
    _loop.reset();
    _clock.reset();
}

void Runtime::Frame() {
    _loop->Frame();
}

void Runtime::Step(double seconds) {
    Ensure(_manualTime != nullptr, "Runtime::Step(): only a headless runtime moves time by hand");
    _manualTime->Advance(seconds);
    _loop->Frame();
}

} // namespace Engine
