#pragma once
// The climb up the helicopter's rope to a third of its hover height, facing the player; at the top
// the unit escapes.
#include "arena/units/UnitState.h"

namespace Game {
class GameManager;
}
namespace Game::Core {
class Timer;
}
namespace Game::Config {
class GameConfig;
}

namespace Game {

class UnitClimbState final : public UnitState {
public:
    void Initialize() override;
    void Dispose() override;
    void OnTICK();

protected:
    void Injections(Injection::Fields& fields) override;

private:
    GameManager* _gameManager = nullptr;
    Core::Timer* _timer = nullptr;
    Config::GameConfig* _config = nullptr;
};

} // namespace Game
