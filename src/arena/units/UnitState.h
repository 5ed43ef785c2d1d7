#pragma once
// A state of one unit's state machine (the enemy's run, its death, the player's shooting). Every
// unit has its own state machine injected from the unit's child context, so a state receives the
// unit it belongs to in _unit, together with the game's shared services. A state entered by type is
// one object per unit and is reused, so Initialize resets what it needs.
#include "core/states/State.h"

namespace Game {

class UnitController;

class UnitState : public Core::State {
public:
    ~UnitState() override = default;

    UnitController* Unit() const { return _unit; }

protected:
    UnitState() = default;
    void Injections(Injection::Fields& fields) override;

    UnitController* _unit = nullptr;
};

} // namespace Game
