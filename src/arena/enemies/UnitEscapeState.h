#pragma once
// The escape into the helicopter: the enemy leaves the list, the escape is counted by kind and
// reported, UNIT_IN_FOG is raised and the unit is disposed (its view goes back to the pool).
#include "arena/units/UnitState.h"

namespace Game {
class GameManager;
}
namespace Game::Managers::Analytic {
class AnalyticManager;
}

namespace Game {

class UnitEscapeState final : public UnitState {
public:
    void Initialize() override;
    void Dispose() override {}

protected:
    void Injections(Injection::Fields& fields) override;

private:
    GameManager* _gameManager = nullptr;
    Managers::Analytic::AnalyticManager* _analyticManager = nullptr;
};

} // namespace Game
