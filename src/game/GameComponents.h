#pragma once
// Registers the game's scene components (the start-up object's components, the HUD views, the
// menu preview, the orbit camera and the pools) with their scene fields, so the scene files can
// name them. Call once at start-up, before the scene is loaded, after the engine's own
// registrations; registering again is harmless.
namespace Game {

void RegisterGameComponents();
// Every component type the shipped scene names: the engine's (UI, camera, drawing, physics,
// animation) and the game's. What the program and the scene tests call.
void RegisterAllComponents();

} // namespace Game
