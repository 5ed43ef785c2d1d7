#pragma once
// What an Animator can play: named states, each playing one clip at a speed, and optionally a
// built-in transition (once the state's normalized time reaches `exitTime`, it cross-fades to `next`
// over `transitionDuration`, a fraction of its own length: a shot handing back to aiming). The first
// state added is the default unless another is named. The controller also keeps the table of every
// bone its clips animate, which each animator binds to its own objects once.
// Controllers are shared read-only data once built; the loader makes them from the asset files.
#include "platform/animation/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    int next = -1; // built-in transition target, -1 for none
    float exitTime = 1.0f;
    float transitionDuration = 0.0f;
    std::vector<int> curveBones; // for each curve of the clip, its index in Bones()
};

class AnimatorController {
public:
    // Returns the state's index.
    int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    void SetTransition(std::string_view from, std::string_view to, float exitTime, float normalizedDuration);
    void SetDefaultState(std::string_view name);

    // -1 when there is no such state.
    int FindState(std::string_view name) const;
    int StateCount() const { return static_cast<int>(_states.size()); }
    const AnimatorState& State(int index) const { return _states[static_cast<std::size_t>(index)]; }
    // -1 while there are no states.
    int DefaultState() const { return _default; }
    const std::vector<std::string>& Bones() const { return _bones; }

private:
    std::vector<AnimatorState> _states;
    std::vector<std::string> _bones;
    int _default = -1;
};

} // namespace Engine
