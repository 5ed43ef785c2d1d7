#pragma once
// The base of an enemy's running states: it walks the path (with a push while the jump animation
// takes off), sheds money effects every 0.5 to 2 seconds, and may hold the enemy at the path's end
// until a given time (_timerToNextState, 0 for no wait). Each state's delayer runs on the frame
// clock's TICK while the state is current and is emptied when it is left.
#include "arena/enemies/UnitMovementState.h"
#include "core/timer/TimerDelayer.h"

namespace Game {

class EnemyMovementState : public UnitMovementState {
public:
    static constexpr float kMinTimeDollarMove = 0.5f;
    static constexpr float kMaxTimeDollarMove = 2.0f;

    void Initialize() override;
    void Dispose() override;
    void OnTICK() override;

protected:
    EnemyMovementState() = default;
    // The scaled game time.
    static float Now();
    float JumpAcceleration() const;

    bool _isAcceleration = false;
    float _timeDollarEffect = 0.0f; // time of the next money effect
    float _timerToNextState = 0.0f; // earliest time to leave; 0 = no wait
    Utilities::TimerDelayer _timerDelayer;
};

} // namespace Game
