#pragma once
// Where the escape counter sits on the screen.
namespace Game::UI::Hud {

enum class Position : int { Start = 0, Left = 1 };

} // namespace Game::UI::Hud
