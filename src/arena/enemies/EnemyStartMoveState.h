#pragma once
// A runner's jump in from the fog: from its spawn point on the player's side to the centre part's
// ring on the same ray from the fog centre, taking TimeToCenterPart seconds, untouchable (colliders
// off) while it jumps. Built by the wave module with the spawn angle `degree` it drew.
#include "arena/enemies/EnemyMovementState.h"

namespace Game {

class EnemyStartMoveState final : public EnemyMovementState {
public:
    explicit EnemyStartMoveState(float degree) : _degree(degree) {}

    void Initialize() override;
    void Dispose() override;

private:
    void RestoreSpeed();

    float _degree;
    float _speedToCenter = 0.0f;
    float _defaultSpeed = 0.0f;
    float _time = 0.0f;
};

} // namespace Game
