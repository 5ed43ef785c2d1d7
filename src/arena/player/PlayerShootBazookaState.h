#pragma once
// The bazooka's shot: the rocket is raised as ADD_NEW_ROCKET with the muzzle of the held tube, the
// ray through the touch point and that point; the rockets module flies it. The state lasts
// DelayAfterBazookaShootTime of game time.
#include "arena/player/PlayerShootState.h"

namespace Game::Core {
class Timer;
}

namespace Game {

class PlayerShootBazookaState final : public PlayerShootState {
public:
    PlayerShootBazookaState() = default;

    void Initialize() override;
    void Dispose() override;

protected:
    void Injections(Injection::Fields& fields) override;

private:
    Core::Timer* _timer = nullptr;
};

} // namespace Game
