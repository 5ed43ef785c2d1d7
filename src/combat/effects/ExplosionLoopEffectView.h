#pragma once
// The helicopter's wreck: the pieces the helicopter breaks into, shown in its place when it blows
// up. The effect module spreads the pieces apart and drops them with tweens; the view only knows
// where each piece sat in the template, so a reused wreck starts whole again (ResetParts).
#include "combat/effects/Effect.h"
#include "platform/math/Vector3.h"

#include <vector>

namespace Game {

class ExplosionLoopEffectView final : public Effect {
public:
    ExplosionLoopEffectView() = default;
    ExplosionLoopEffectView(const ExplosionLoopEffectView& other);
    // Scene field "Parts": the wreck's pieces (transforms under the effect).
    static void Describe(Engine::ComponentType<ExplosionLoopEffectView>& t);

    // The pieces' local positions as the template has them, recorded once.
    void Awake() override;

    const std::vector<Engine::Transform*>& Parts() const { return _parts; }
    // Every piece back at its recorded local position.
    void ResetParts();

private:
    void RecordParts();

    std::vector<Engine::Transform*> _parts;
    std::vector<Engine::Vector3> _localPositions;
};

} // namespace Game
