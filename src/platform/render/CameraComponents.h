#pragma once
// Registers Camera with its scene fields, so cameras can be written in scene files. Call once at
// start-up, before a scene is loaded; registering again is harmless.
namespace Engine {

void RegisterCameraComponents();

} // namespace Engine
