#pragma once
// Turns the helicopter's passengers into parachutists when the rocket strikes it
// (ESCAPE_FROM_HELICOPTER): armoured ones first, then plain ones, at most MaxEscaped in all (the
// first always jumps). Each comes from the enemy pool at the helicopter, leaps out
// (JumpFromHelicopterState) and waits there for the rockets module to send it down (LandingState).
// The model's escape counters then hold the number in the air, and the bullets module counts them
// down as they are shot.
//
// Parachutists are drawn above the fog: they fall far outside the ring, and the player has to see
// them to shoot them. The module owns the parachutists it made: one that dies is removed and
// disposed when it leaves its falling state (UNIT_DIE), the rest go with the module.
#include "core/modules/Module.h"
#include "game/manager/GameEnums.h"

#include <string_view>
#include <vector>

namespace Game {
class GameManager;
class UnitController;
class UnitFactory;
class UnitView;
} // namespace Game
namespace Game::Config {
class GameConfig;
}
namespace Game::Core {
class Timer;
}

namespace Game::Modules {

class ParachuteModule final : public Level::Module<> {
public:
    static constexpr std::string_view kEnemy = "enemy";

    ParachuteModule();
    ~ParachuteModule() override;

    void Initialize() override;
    void Dispose() override;

    // How many jumped, of each kind, at the last ESCAPE_FROM_HELICOPTER.
    int JumpedTank() const { return _jumpedTank; }
    int JumpedDefault() const { return _jumpedDefault; }

protected:
    void Injections(Injection::Fields& fields) override;

private:
    void OnEscapeFromHelicopter();
    void CreateParachutist(EnemyType type);
    void OnUnitDie(UnitController* unit);
    void Release(UnitController* unit);

    GameManager* _gameManager = nullptr;
    UnitFactory* _factory = nullptr;
    Core::Timer* _timer = nullptr;
    Config::GameConfig* _config = nullptr;

    int _escapedDefault = 0;
    int _escapedTank = 0;
    int _jumpedDefault = 0;
    int _jumpedTank = 0;
    // Views this module lifted above the fog; the wave module may dispose their units first.
    std::vector<UnitView*> _aboveFog;
};

} // namespace Game::Modules
