#pragma once
// The base of the player's two shooting states. Entry gives the state a provisional end one second
// ahead (each kind sets its own) and puts the model's weapon back in the view's hand if the
// strategy and the model disagree; exit returns to the aim pose of the current weapon. The kinds
// subscribe ProcessEndTime to POST_TICK, which goes back to idle once the game time is past _endTime.
#include "arena/player/PlayerStateWithShootState.h"

namespace Game {

class PlayerShootState : public PlayerStateWithShootState {
public:
    void Initialize() override;
    void Dispose() override;

protected:
    PlayerShootState() = default;

    void ProcessEndTime();
};

} // namespace Game
