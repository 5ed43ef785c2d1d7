#pragma once
// The base of the player's idle and shooting states: the services they share and the tap rule.
// A tap is refused until the game time has passed _endTime; the bazooka sets it on the idle state
// so that its next shot waits DelayAfterBazookaShootTime, while the sniper's rate is only limited
// by how long its shooting state lasts. The states are entered by type, so each one lives as long
// as the player and keeps its _endTime between visits.
#include "arena/units/UnitState.h"

namespace Game::Config {
class GameConfig;
}
namespace Game::Managers {
class InputManager;
}
namespace Game::UI {
class GameView;
}

namespace Game {

class GameManager;
class PlayerController;

class PlayerStateWithShootState : public UnitState {
public:
    static constexpr float kDelayAfterShootMin = 0.01f; // seconds

    // Game time before which a new shot is refused.
    float EndTime() const { return _endTime; }

protected:
    PlayerStateWithShootState() = default;

    // Refused unless the game time is past _endTime; otherwise enters the shooting state of the
    // player's current weapon.
    void OnShootClicked();

    void Injections(Injection::Fields& fields) override;

    PlayerController* _unit = nullptr; // UnitState::_unit, as the player
    UI::GameView* _gameView = nullptr;
    GameManager* _gameManager = nullptr;
    Config::GameConfig* _config = nullptr;
    Managers::InputManager* _inputManager = nullptr;
    float _endTime = 0.0f;
};

} // namespace Game
