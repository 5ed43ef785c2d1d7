#pragma once
// Registers the drawable components with their scene fields (MeshRenderer, SkinnedMeshRenderer,
// SpriteRenderer, TrailRenderer, ParticleSystem), so scene files can write them; meshes and
// materials are read as MeshDescriptions.h describes. Cameras register in CameraComponents.h. Call
// once at start-up, before a scene is loaded; registering again is harmless.
namespace Engine {

void RegisterRenderComponents();

} // namespace Engine
