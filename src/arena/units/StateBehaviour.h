#pragma once
// On a character's animated object, next to its Animator: tells the UnitView above it whenever the
// controller enters a state, so the last animation asked for wins over the controller's own
// transitions (UnitView::AnimationEnter).
#include "platform/scene/Component.h"

namespace Game {

class StateBehaviour final : public Engine::Component {
public:
    StateBehaviour() = default;
    // A copy listens to its own animator once enabled.
    StateBehaviour(const StateBehaviour& other) : Engine::Component(other) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    int _listener = 0;
};

} // namespace Game
