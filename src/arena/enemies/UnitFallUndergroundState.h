#pragma once
// A killed unit: it goes limp under physics (the rag-doll), lies for FadeOutKilledUnitDelay
// seconds, sinks to height -2 over a second and ends in UnitDieState. Leaving this state raises
// the unit's UNIT_DIE, so its owner removes and disposes it; an owner disposing the unit itself
// removes its handler first, since the disposal leaves this state too.
#include "arena/units/UnitState.h"

#include <string_view>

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

class UnitFallUndergroundState final : public UnitState {
public:
    static constexpr float kMinSpeed = 1.0f;
    static constexpr float kTimeToFade = 1.0f;
    static constexpr float kNewHeight = -2.0f;
    static constexpr std::string_view kDiedUnitLayer = "DiedUnit";

    void Initialize() override;
    void Dispose() override;

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void OnTICK();
    void OnLyingOver();
    void OnSunk();

    Config::GameConfig* _config = nullptr;
    Core::Timer* _timer = nullptr;
    GameManager* _gameManager = nullptr;
    bool _parachuteCheck = false;
};

} // namespace Game
