#pragma once
// A body the physics world moves. Dynamic bodies fall, collide and take forces, and after every step
// write their pose back to their transform. Kinematic bodies follow their transform instead (the
// transform stays the truth; the world gives them the velocity of that motion so they push dynamic
// bodies) and ignore forces. Velocity writes and forces on a kinematic body, or on one whose object
// is inactive, are dropped, never kept for later. Any force or velocity write wakes a sleeping body.
//
// The body's shape is the colliders on its object and on descendants that have no body of their own.
// The centre of mass and the inertia follow from the colliders (uniform density) unless set.
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

namespace Engine {

class PhysicsWorld;
namespace PhysicsDetail {
struct BodyProxy;
struct WorldState;
} // namespace PhysicsDetail

enum class ForceMode {
    Force,          // mass * distance / time^2, spread over the next step
    Acceleration,   // distance / time^2, whatever the mass
    Impulse,        // mass * distance / time, at once
    VelocityChange, // distance / time, at once, whatever the mass
};

class Rigidbody final : public Component {
public:
    static constexpr float kDefaultMaxAngularVelocity = 7.0f; // radians per second

    Rigidbody();
    // Copies the settings; the copy starts at rest.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    static void Describe(ComponentType<Rigidbody>& t);

    float Mass() const { return _mass; }
    void SetMass(float mass);
    // Linear and angular drag: the velocity shrinks by 1 / (1 + step * drag) every step.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    float MaxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);

    // World space; angular velocity in radians per second. Zero while the body takes no part.
    Vector3 Velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 radiansPerSecond);
    // Velocity of the body's material at a world point.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    // In the object's local space.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(Vector3 local);
    // Back to the centre of mass computed from the colliders.
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;
    // Diagonal of the inertia tensor about the centre of mass, in the object's axes.
    Vector3 InertiaTensor() const;
    // Recomputes the inertia from the colliders, the mass and the current centre of mass.
    void ResetInertiaTensor();

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // At a world point: the offset from the centre of mass turns the body.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `position`, at the point of its colliders nearest to it (the centre
    // of mass when the position is inside or there are no colliders), with a strength falling off
    // linearly to zero at `radius` (a radius of 0 means full strength at any distance); nothing
    // happens farther away. upwardsModifier lowers the point the push seems to come from, which lifts.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // The point of the body's colliders nearest to `point` (the centre of mass without colliders).
    Vector3 ClosestPoint(Vector3 point) const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct PhysicsDetail::WorldState;

    // The body when it can take a force or a velocity, synced with its transform; else null.
    PhysicsDetail::BodyProxy* DynamicProxy() const;
    PhysicsDetail::BodyProxy* SyncedProxy() const;
    void SettingsChanged();

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    float _maxAngularVelocity = kDefaultMaxAngularVelocity;
    bool _useGravity = true;
    bool _isKinematic = false;
    bool _centerOfMassSet = false;
    Vector3 _centerOfMass;
    PhysicsWorld* _world = nullptr;
    PhysicsDetail::BodyProxy* _proxy = nullptr;
};

} // namespace Engine
