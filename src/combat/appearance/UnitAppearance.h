#pragma once
// The slots of a unit's appearance record (UnitModel::Clothset): an element index per changer, and
// the skin colour packed by MathUtil::ColorToInt in Color.
namespace Game {

enum class UnitAppearance : int {
    Body = 0,
    Accessories = 1,
    Hair = 2,
    Legs = 3,
    Item = 4,
    Color = 5,
    Face = 6
};

inline constexpr int kUnitAppearanceCount = 7;

} // namespace Game
