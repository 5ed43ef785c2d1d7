#pragma once
// A unit's appearance record: one entry per UnitAppearance slot (element indices, and the skin
// colour packed by MathUtil::ColorToInt). Copies share the one array, so writing through a copy
// (the controller's Model) changes the view's record too.
#include "combat/appearance/UnitAppearance.h"
#include "game/manager/GameEnums.h"

#include <array>
#include <memory>

namespace Game {

struct UnitModel {
    using Slots = std::array<int, kUnitAppearanceCount>;

    // A new record, every slot 0.
    UnitModel() : Clothset(std::make_shared<Slots>()) {}

    int& operator[](UnitAppearance slot) { return (*Clothset)[static_cast<std::size_t>(slot)]; }
    int operator[](UnitAppearance slot) const { return (*Clothset)[static_cast<std::size_t>(slot)]; }
    Game::WeaponType WeaponType() const {
        return static_cast<Game::WeaponType>((*this)[UnitAppearance::Item]);
    }

    std::shared_ptr<Slots> Clothset;
};

} // namespace Game
