#pragma once
// The tap that cuts a slow-down short, shared by the replays and the rocket's kill-cam: a press
// that is not on the on-screen UI. While the game's input is switched off (every replay switches it
// off) a held finger does not count, but a fresh press of the primary button this frame still does,
// so a player can always tap through.
namespace Game::Managers {
class InputManager;
}

namespace Game::Modules::SlowMoSkip {

bool IsTapped(Managers::InputManager& input);

} // namespace Game::Modules::SlowMoSkip
