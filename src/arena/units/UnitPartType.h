#pragma once
// Which part of a unit a shot struck.
namespace Game {

enum class UnitPartType : int { None = 0, Body = 1, Head = 2, Hat = 3 };

} // namespace Game
