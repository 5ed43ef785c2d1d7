#pragma once
// Registers the physics components with their scene fields (Rigidbody, BoxCollider, SphereCollider,
// CapsuleCollider, CharacterJoint, HingeJoint), so scene files can write rag-dolls and props. Call
// once at start-up, before a scene is loaded; registering again is harmless.
namespace Engine {

void RegisterPhysicsComponents();

} // namespace Engine
