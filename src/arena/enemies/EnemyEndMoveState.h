#pragma once
// The leap into the fog at ten times the speed, untouchable; once in the fog the enemy counts as
// escaped (UNIT_IN_FOG) and walks at the wave's speed to below the helicopter, then climbs.
#include "arena/enemies/EnemyMovementState.h"

namespace Game {

class EnemyEndMoveState final : public EnemyMovementState {
public:
    static constexpr float kMultiplySpeed = 10.0f;

    void Initialize() override;
    void Dispose() override;

private:
    void OnInFog();

    float _defaultSpeed = 0.0f;
};

} // namespace Game
