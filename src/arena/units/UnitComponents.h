#pragma once
// Registers the character's scene components: the unit view and its parts, the animation state
// listener, the appearance changers, the weapon views and the weapon pool. Called from
// Game::RegisterGameComponents().
namespace Game {

void RegisterUnitComponents();

} // namespace Game
