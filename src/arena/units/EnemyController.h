#pragma once
// An enemy unit: a UnitController whose view goes back to the enemy pool when it is disposed.
#include "arena/units/UnitController.h"

namespace Game {

class EnemyController final : public UnitController {
public:
    EnemyController(UnitView* unit, UnitFactory* unitFactory, Injection::Context* context);
    ~EnemyController() override;

    void Dispose() override;
};

} // namespace Game
