#pragma once
// The player waiting to shoot, in the aim pose. A shot needs a fresh press on the 3D scene: it is
// seen on POST_TICK when the pointer is down, was not down at the previous check and is not over
// the on-screen UI. Holding the finger never repeats, and a press that starts on a button never
// fires, even when it slides onto the scene. A finger still down when the state is entered does
// not fire either.
#include "arena/player/PlayerStateWithShootState.h"

namespace Game::Core {
class Timer;
}

namespace Game {

class PlayerIdleState : public PlayerStateWithShootState {
public:
    PlayerIdleState() = default;

    void Initialize() override;
    void Dispose() override;

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void TimerOnPOST_TICK();

    Core::Timer* _timer = nullptr;
    bool _isPressed = false; // the pointer was down at the last check
};

} // namespace Game
