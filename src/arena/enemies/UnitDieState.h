#pragma once
// The last state of a dead unit: nothing happens any more.
#include "arena/units/UnitState.h"

namespace Game {

class UnitDieState final : public UnitState {
public:
    void Initialize() override {}
    void Dispose() override {}
};

} // namespace Game
