/*
 * Gives an enemy its construction and its way back to the factory.
 */
#include "arena/units/EnemyController.h"

#include "arena/UnitFactory.h"

namespace Game {

EnemyController::EnemyController(UnitView* unit, UnitFactory* unitFactory, Injection::Context* context)
    : UnitController(unit, unitFactory, context, DeferBuild{}) {
    Build();
}

EnemyController::~EnemyController() = default;

void EnemyController::Dispose() {
    if (_disposed) return;
    UnitController::Dispose();
    // Without a factory the view is only reset. Otherwise the view goes back first, then the
    // controller.
    if (_unitFactory == nullptr) return;
    _unitFactory->DisposeEnemy(_unit);
    _unitFactory->Free(this);
}

} // namespace Game
