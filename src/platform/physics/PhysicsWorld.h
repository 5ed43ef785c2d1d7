#pragma once
// The physics world of a run, on Bullet: gravity, stepping and queries. Colliders, rigid bodies and
// joints join the current world when they take part (enabled, object active) and leave it when they
// stop. As a FrameSystem it steps once per fixed step while automatic simulation is on; with it off
// nothing moves until Simulate() is called (slow motion steps the world by hand from fixed updates).
//
// Transforms stay the truth: every step and every query first brings the world up to date with the
// transforms (objects moved, colliders switched or resized earlier in the frame), and dynamic bodies
// write their pose back to their transforms after each step.
#include "platform/base/FrameSystem.h"
#include "platform/base/Current.h"
#include "platform/math/Ray.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Layers.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace Engine {

class Collider;
class Joint;
class Rigidbody;
namespace PhysicsDetail {
struct BodyProxy;
struct WorldState;
} // namespace PhysicsDetail

class PhysicsWorld final : public FrameSystem {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Every layer but "Ignore Raycast".
    static constexpr LayerMask kDefaultRaycastLayers = ~LayerMask::Of(Layers::kIgnoreRaycast);

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Current() { return Engine::Current<PhysicsWorld>::Get(); }
    static PhysicsWorld* TryCurrent() { return Engine::Current<PhysicsWorld>::TryGet(); }
    using Scope = Engine::Current<PhysicsWorld>::Scope;

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity);
    bool AutoSimulation() const { return _autoSimulation; }
    void SetAutoSimulation(bool on) { _autoSimulation = on; }
    // One step of `step` seconds, whether automatic simulation is on or not.
    void Simulate(float step);
    // Brings the world up to date with the transforms; queries and steps do it by themselves.
    void SyncTransforms();

    // Nearest hit along the ray within maxDistance on the layers of `mask`; triggers are ignored, and
    // so is a collider the ray starts inside.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                 LayerMask mask = kDefaultRaycastLayers);
    bool Raycast(const Ray& ray, float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers);
    // Every collider the ray hits, one hit each, nearest first. Returns the count; `hits` is replaced.
    int RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = kInfinity,
                   LayerMask mask = kDefaultRaycastLayers);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                       LayerMask mask = kDefaultRaycastLayers);
    // The point of `collider` nearest to `point`.
    static Vector3 ClosestPoint(Vector3 point, const Collider& collider);

    // What the world holds, for tests and benchmarks.
    int BodyCount() const;
    int ColliderCount() const;
    int JointCount() const; // joints with a live constraint
    int StepCount() const { return _stepCount; }
    // Heap allocations the physics library has made in this process (it bypasses operator new).
    static std::uint64_t LibraryAllocationCount();

    void FixedStep(float step) override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    Rigidbody* AttachedBody(const Collider& collider) const;
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyChanged(Rigidbody& body);
    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    void JointChanged(Joint& joint);
    // Brings one body up to date with its transform before a force or velocity touches it.
    void SyncBody(PhysicsDetail::BodyProxy& body);

    std::unique_ptr<PhysicsDetail::WorldState> _state;
    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    bool _autoSimulation = true;
    int _stepCount = 0;
};

} // namespace Engine
