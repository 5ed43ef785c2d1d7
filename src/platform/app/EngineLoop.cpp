/*
 * Runs a frame by driving the clock, the scene and the registered systems phase by phase. Systems
 * are sorted as they are added, so each phase simply walks the list. The loop owns none of them: a
 * system must be removed before it dies if more frames follow.
 */
#include "platform/app/EngineLoop.h"

#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"

#include <algorithm>

namespace Engine {

EngineLoop::EngineLoop(Clock& clock, Scene& scene) : _clock(clock), _scene(scene) {}

void EngineLoop::AddSystem(FrameSystem& system, int order) {
    // upper_bound lands behind equal orders: adding 100 to {100, 200} puts the new entry between
    // the two.
    auto at = std::upper_bound(_systems.begin(), _systems.end(), order,
                               [](int o, const Entry& e) { return o < e.order; });
    _systems.insert(at, Entry{&system, order});
}

void EngineLoop::RemoveSystem(FrameSystem& system) {
    std::erase_if(_systems, [&](const Entry& e) { return e.system == &system; });
}

void EngineLoop::AddEndOfFrame(std::function<void()> action) {
    _endOfFrame.push_back(std::move(action));
}

void EngineLoop::Frame() {
    _clock.BeginFrame();
    _fixedStepsLastFrame = 0;
    // A frame may get no fixed step or several; the systems finish one step before the scene
    // starts the next.
    while (_clock.NextFixedStep()) {
        ++_fixedStepsLastFrame;
        _scene.RunFixedUpdate();
        for (const Entry& e : _systems) e.system->FixedStep(_clock.FixedDeltaTime());
    }
    _clock.EndFixedSteps();

    _scene.RunUpdate();
    for (const Entry& e : _systems) e.system->AfterUpdate();
    _scene.RunLateUpdate();
    for (const Entry& e : _systems) e.system->AfterLateUpdate();

    _scene.FlushDestroyed();
    for (const Entry& e : _systems) e.system->EndFrame();
    for (auto& action : _endOfFrame) action();
}

} // namespace Engine
