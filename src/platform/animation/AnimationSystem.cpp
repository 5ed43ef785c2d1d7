/*
 * Steps the joined animators by the frame's time. An animator remembers its slot in the list, so
 * leaving needs no search: the slot is nulled, and the gaps are closed at once or, during an
 * evaluation, when it ends.
 */
#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/base/Assert.h"
#include "platform/time/Clock.h"

namespace Engine {

AnimationSystem::AnimationSystem(Clock& clock) : _clock(clock) {}

AnimationSystem::~AnimationSystem() {
    // An animator may outlive the system; clearing its pointer keeps its destructor from calling
    // Remove on a destroyed object.
    for (Animator* a : _animators)
        if (a) a->_system = nullptr;
}

void AnimationSystem::Add(Animator& animator) {
    if (animator._system == this) return;
    if (animator._system) animator._system->Remove(animator);
    animator._system = this;
    animator._systemSlot = _animators.size();
    _animators.push_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    if (animator._system != this) return;
    _animators[animator._systemSlot] = nullptr;
    ++_holes;
    animator._system = nullptr;
    // Closing gaps during the loop would move animators to slots already passed, and they would
    // miss this step.
    if (!_evaluating) Compact();
}

void AnimationSystem::Compact() {
    if (_holes == 0) return;
    std::size_t w = 0;
    for (Animator* a : _animators) {
        if (!a) continue;
        a->_systemSlot = w;
        _animators[w++] = a;
    }
    _animators.resize(w);
    _holes = 0;
}

void AnimationSystem::AfterUpdate() {
    Evaluate(_clock.DeltaTime());
}

void AnimationSystem::Evaluate(float deltaTime) {
    Ensure(!_evaluating, "AnimationSystem::Evaluate(): called from inside a state-enter listener");
    _evaluating = true;
    // Indices survive a reallocation when an animator joins during the loop.
    const std::size_t n = _animators.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Animator* a = _animators[i]) a->Evaluate(deltaTime);
    _evaluating = false;
    Compact();
}

} // namespace Engine
