#pragma once
// An engine service that takes part in the frame (physics, animation, tweens, ...). The loop calls
// the phases in the frame order: fixed steps (scene fixed updates, then each system's FixedStep),
// scene updates, each system's AfterUpdate, scene late updates, each system's AfterLateUpdate,
// then EndFrame once the frame's destroyed objects are gone.
namespace Engine {

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    // Once per fixed step, after the scene's fixed updates; `step` is the fixed delta in game time.
    virtual void FixedStep(float step) {}
    virtual void AfterUpdate() {}
    virtual void AfterLateUpdate() {}
    virtual void EndFrame() {}
};

} // namespace Engine
