#pragma once
// A cover enemy: placed in the fog beside the arena on the prop's side, it jumps behind the prop
// (just behind it as the player sees it) and waits there 2 to 3 seconds from the jump's start, or
// until the prop is hit, then joins the run across.
#include "arena/enemies/EnemyMovementState.h"

namespace Game {

class ItemView;

class EnemyStartMoveLastWaveState final : public EnemyMovementState {
public:
    static constexpr float kForwardOffset = 0.53f;
    static constexpr float kMinTimer = 2.0f;
    static constexpr float kMaxTimer = 3.0f;

    explicit EnemyStartMoveLastWaveState(ItemView* item) : _item(item) {}

    void Initialize() override;
    void Dispose() override;

    ItemView* Item() const { return _item; }
    float TimerToNextState() const { return _timerToNextState; }

private:
    void OnArrived();
    void OnItemHit();

    float _speedToCenter = 0.0f;
    float _defaultSpeed = 0.0f;
    float _time = 0.0f;
    ItemView* _item;
};

} // namespace Game
