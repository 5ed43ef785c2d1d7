#pragma once
// The press phase of the one-finger input model. Stationary is never produced by InputManager but
// counts as pressed.
namespace Game::Managers {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

} // namespace Game::Managers
