#pragma once
// The sprint across: to a point on the far side of the fog circle, within 35 degrees of straight
// across, at the wave's speed. On entry it tells the tutorial about the first enemy of a kind and
// schedules the warning icon TimeToAddIcon seconds before the expected arrival.
#include "arena/enemies/EnemyMovementState.h"

namespace Game {

class EnemyMoveState final : public EnemyMovementState {
public:
    static constexpr int kMaxTries = 100;

    void Initialize() override;

private:
    void AddIcon(float arrival);

    float _degree = 0.0f;
};

} // namespace Game
