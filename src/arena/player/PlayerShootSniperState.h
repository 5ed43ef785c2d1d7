#pragma once
// The sniper's shot: the recoil animation, the shot raised as ADD_NEW_BULLET (the bullets module
// builds the ray from the touch position at that moment), and the tap counted for analytics. The
// state lasts DelayAfterShootTime of game time (at least kDelayAfterShootMin).
#include "arena/player/PlayerShootState.h"

namespace Game::Core {
class Timer;
}

namespace Game {

class PlayerShootSniperState final : public PlayerShootState {
public:
    PlayerShootSniperState() = default;

    void Initialize() override;
    void Dispose() override;

protected:
    void Injections(Injection::Fields& fields) override;

private:
    Core::Timer* _timer = nullptr;
};

} // namespace Game
