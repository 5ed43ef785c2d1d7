/*
 * Relays animator state entries to the owning unit's view while the component is enabled.
 */
#include "arena/units/StateBehaviour.h"

#include "arena/units/UnitView.h"
#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Game {

void StateBehaviour::OnEnable() {
    auto* animator = GetComponent<Engine::Animator>();
    // A non-zero _listener means already registered, so enabling twice adds no second callback.
    if (!animator || _listener) return;
    _listener = animator->AddStateEnterListener([this](const Engine::AnimatorStateInfo& info) {
        // The search starts at the parent, looked up on each event, so it follows the object if it
        // is moved elsewhere.
        Engine::Transform* parent = GetTransform().Parent();
        if (!parent) return;
        if (auto* unit = parent->GetGameObject().GetComponentInParent<UnitView>()) unit->AnimationEnter(info);
    });
}

void StateBehaviour::OnDisable() {
    if (!_listener) return;
    if (auto* animator = GetComponent<Engine::Animator>()) animator->RemoveStateEnterListener(_listener);
    _listener = 0;
}

} // namespace Game
