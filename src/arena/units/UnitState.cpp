/*
 * Asks injection for the owning unit, which derived states then use.
 */
#include "arena/units/UnitState.h"

#include "arena/units/UnitController.h"

namespace Game {

void UnitState::Injections(Injection::Fields& fields) {
    fields.Add(_unit);
}

} // namespace Game
