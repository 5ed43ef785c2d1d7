/*
 * Builds a controller's list of states and the bone table they share. Adding a state maps its
 * clip's curves to indexes in that table, while transitions and the default refer to states by
 * index and so can be set only after the states they name. States are only appended here, which
 * keeps earlier indexes valid.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/base/Assert.h"

#include <algorithm>

namespace Engine {

int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    Ensure(clip != nullptr, "AnimatorController::AddState(): a state needs a clip");
    Ensure(FindState(name) < 0, "AnimatorController::AddState(): the state name is taken");
    AnimatorState state;
    state.name = std::move(name);
    state.speed = speed;
    // A bone used by several clips gets one entry: after a clip on Hip and Arm, a clip on Arm and
    // Leg gets curveBones {1, 2}. The entries must stay in the order of the clip's curves.
    for (const BoneCurve& curve : clip->Curves()) {
        auto it = std::find(_bones.begin(), _bones.end(), curve.bone);
        if (it == _bones.end()) it = _bones.insert(_bones.end(), curve.bone);
        state.curveBones.push_back(static_cast<int>(it - _bones.begin()));
    }
    state.clip = std::move(clip);
    _states.push_back(std::move(state));
    if (_default < 0) _default = 0;
    return static_cast<int>(_states.size() - 1);
}

void AnimatorController::SetTransition(std::string_view from, std::string_view to, float exitTime,
                                       float normalizedDuration) {
    int a = FindState(from);
    int b = FindState(to);
    Ensure(a >= 0 && b >= 0, "AnimatorController::SetTransition(): no such state");
    AnimatorState& state = _states[static_cast<std::size_t>(a)];
    // A state holds one built-in transition, so a second call for it replaces the first.
    state.next = b;
    state.exitTime = exitTime;
    // Negative and NaN durations both fail the comparison and become 0.
    state.transitionDuration = normalizedDuration > 0.0f ? normalizedDuration : 0.0f;
}

void AnimatorController::SetDefaultState(std::string_view name) {
    int index = FindState(name);
    Ensure(index >= 0, "AnimatorController::SetDefaultState(): no such state");
    _default = index;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace Engine
