#pragma once
// One engine frame in a fixed order:
//   clock.BeginFrame
//   while a fixed step is due: scene fixed updates, systems' FixedStep (physics steps here)
//   scene updates, systems' AfterUpdate (animation, then normal-phase tweens)
//   scene late updates, systems' AfterLateUpdate (late-phase tweens)
//   destroyed objects are freed, systems' EndFrame, end-of-frame actions
// Rendering is the runner's business, after Frame().
#include "platform/base/FrameSystem.h"

#include <functional>
#include <vector>

namespace Engine {

class Clock;
class Scene;

class EngineLoop {
public:
    EngineLoop(Clock& clock, Scene& scene);

    // Systems run in ascending `order` within each phase; equal orders keep the order of adding.
    void AddSystem(FrameSystem& system, int order);
    void RemoveSystem(FrameSystem& system);
    // Runs at the end of every frame, after destroyed objects are freed (safe-point work).
    void AddEndOfFrame(std::function<void()> action);

    void Frame();
    int FixedStepsLastFrame() const { return _fixedStepsLastFrame; }

private:
    struct Entry {
        FrameSystem* system;
        int order;
    };
    Clock& _clock;
    Scene& _scene;
    std::vector<Entry> _systems;
    std::vector<std::function<void()>> _endOfFrame;
    int _fixedStepsLastFrame = 0;
};

} // namespace Engine
