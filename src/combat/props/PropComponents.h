#pragma once
// Registers the props' scene components: every prop kind and the props module's view. Called from
// Game::RegisterGameComponents().
namespace Game {

void RegisterPropComponents();

} // namespace Game
