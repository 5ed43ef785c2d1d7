#pragma once
// Evaluates every active Animator once a frame, after the scene's updates and before the normal-phase
// tweens, on the clock's scaled frame time (slow motion slows animation too). Animators join it when
// they become active and leave when they stop, so inactive characters cost nothing.
#include "platform/base/FrameSystem.h"
#include "platform/base/Current.h"

#include <cstddef>
#include <vector>

namespace Engine {

class Animator;
class Clock;

class AnimationSystem final : public FrameSystem {
public:
    explicit AnimationSystem(Clock& clock);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    static AnimationSystem& Current() { return Engine::Current<AnimationSystem>::Get(); }
    using Scope = Engine::Current<AnimationSystem>::Scope;

    void AfterUpdate() override;
    // Evaluates every active animator by `deltaTime`; animators that join meanwhile wait for the next call.
    void Evaluate(float deltaTime);
    std::size_t AnimatorCount() const { return _animators.size() - _holes; }

private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Compact();

    Clock& _clock;
    std::vector<Animator*> _animators; // null where one left during an evaluation
    std::size_t _holes = 0;
    bool _evaluating = false;
};

} // namespace Engine
