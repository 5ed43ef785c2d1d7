/*
 * Holds a body's settings and applies forces and velocities to its Bullet counterpart. Readers of
 * the simulated state go through SyncedProxy and writers through DynamicProxy, so both first bring
 * the body up to date with its transform. Outside a world the settings are still kept, while
 * velocities read as zero and forces do nothing. Setters that affect the Bullet body's setup end
 * in SettingsChanged, which marks it for the next sync.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace Engine {

using PhysicsDetail::FromBullet;
using PhysicsDetail::ToBullet;

namespace {
// The body's inertia, turned into world axes, times `v`.
btVector3 WorldInertia(const btRigidBody& body, Vector3 inertia, const btVector3& v) {
    const btMatrix3x3& basis = body.getCenterOfMassTransform().getBasis();
    // A vector times a rotation matrix applies the transpose, which is the inverse rotation. For a
    // body turned 90 degrees about z with inertia (1, 2, 3), v = (1, 0, 0) becomes (0, -1, 0) in
    // body axes, (0, -2, 0) after scaling and (2, 0, 0) back in world axes.
    btVector3 local = v * basis; // into body axes
    return basis * (local * ToBullet(inertia));
}
} // namespace

Rigidbody::Rigidbody() {
    SetReceivesFrameCalls(false);
}

// Copies settings only. The world and proxy belong to the original, so the copy starts outside any
// world and joins through its own OnEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), _mass(other._mass), _drag(other._drag), _angularDrag(other._angularDrag),
      _maxAngularVelocity(other._maxAngularVelocity), _useGravity(other._useGravity),
      _isKinematic(other._isKinematic), _centerOfMassSet(other._centerOfMassSet),
      _centerOfMass(other._centerOfMass) {}

Rigidbody::~Rigidbody() {
    // Covers a body destroyed while still in the world, which would otherwise keep a pointer to
    // it.
    if (_world) _world->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::TryCurrent()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Leaves the world it joined, which need not be the current one by now.
    if (_world) _world->RemoveBody(*this);
}

void Rigidbody::SettingsChanged() {
    if (_world) _world->BodyChanged(*this);
}

// Null when the body is in no world. Otherwise pending changes to the transform or settings are
// applied before the caller reads or writes the Bullet body.
PhysicsDetail::BodyProxy* Rigidbody::SyncedProxy() const {
    if (!_proxy) return nullptr;
    _world->SyncBody(*_proxy);
    return _proxy;
}

PhysicsDetail::BodyProxy* Rigidbody::DynamicProxy() const {
    if (_isKinematic) return nullptr;
    PhysicsDetail::BodyProxy* proxy = SyncedProxy();
    // Tested after the sync, because the setting may have changed since the body was last placed.
    // The caller gets a proxy only if Bullet really simulates the body as dynamic.
    return proxy && proxy->inWorld && !proxy->kinematicInWorld ? proxy : nullptr;
}

void Rigidbody::SetMass(float mass) {
    // Bullet treats a mass of zero as a static body, so zero and negative values become a tiny
    // positive mass.
    _mass = std::max(mass, 1e-7f);
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    // Only stored, without marking the body changed as SetMass does. The same holds for the
    // angular drag and the angular speed limit below.
    _drag = std::max(drag, 0.0f);
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.0f);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    _maxAngularVelocity = std::max(radiansPerSecond, 0.0f);
}

void Rigidbody::SetUseGravity(bool use) {
    if (_useGravity == use) return;
    _useGravity = use;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic) return;
    _isKinematic = kinematic;
    SettingsChanged();
}

Vector3 Rigidbody::Velocity() const {
    PhysicsDetail::BodyProxy* proxy = SyncedProxy();
    return proxy ? FromBullet(proxy->body->getLinearVelocity()) : Vector3::Zero();
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    if (PhysicsDetail::BodyProxy* proxy = DynamicProxy()) {
        // Bullet doesn't move a sleeping body, so it is woken before the velocity is set.
        proxy->body->activate(true);
        proxy->body->setLinearVelocity(ToBullet(velocity));
    }
}

Vector3 Rigidbody::AngularVelocity() const {
    PhysicsDetail::BodyProxy* proxy = SyncedProxy();
    return proxy ? FromBullet(proxy->body->getAngularVelocity()) : Vector3::Zero();
}

void Rigidbody::SetAngularVelocity(Vector3 radiansPerSecond) {
    if (PhysicsDetail::BodyProxy* proxy = DynamicProxy()) {
        proxy->body->activate(true);
        proxy->body->setAngularVelocity(ToBullet(radiansPerSecond));
    }
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    PhysicsDetail::BodyProxy* proxy = SyncedProxy();
    if (!proxy) return Vector3::Zero();
    // The offset is in world axes. With linear velocity (1, 0, 0), angular velocity (0, 0, 2) and
    // offset (0, 1, 0), the spin adds (-2, 0, 0) and the point moves at (-1, 0, 0).
    btVector3 offset = ToBullet(worldPoint) - proxy->body->getCenterOfMassPosition();
    return FromBullet(proxy->body->getVelocityInLocalPoint(offset));
}

Vector3 Rigidbody::CenterOfMass() const {
    // A centre set by hand needs no world; the automatic one comes from the proxy and is zero
    // without it.
    if (_centerOfMassSet) return _centerOfMass;
    PhysicsDetail::BodyProxy* proxy = SyncedProxy();
    return proxy ? proxy->centerOfMass : Vector3::Zero();
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    _centerOfMass = local;
    _centerOfMassSet = true;
    SettingsChanged();
}

void Rigidbody::ResetCenterOfMass() {
    _centerOfMassSet = false;
    SettingsChanged();
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    return GetTransform().TransformPoint(CenterOfMass());
}

Vector3 Rigidbody::InertiaTensor() const {
    PhysicsDetail::BodyProxy* proxy = SyncedProxy();
    return proxy ? proxy->inertia : Vector3::Zero();
}

// The inertia always follows the colliders here; this makes it do so now.
void Rigidbody::ResetInertiaTensor() {
    SettingsChanged();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    PhysicsDetail::BodyProxy* proxy = DynamicProxy();
    if (!proxy) return;
    btRigidBody& body = *proxy->body;
    body.activate(true);
    btVector3 f = ToBullet(force);
    // Forces add up until the next step and act over its length, while impulses change the
    // velocity at once. The mass factor cancels Bullet's division by mass: with mass 2 and an
    // input of 3, Impulse changes the velocity by 1.5 and VelocityChange by 3.
    switch (mode) {
    case ForceMode::Force:
        body.applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        body.applyCentralForce(f * _mass);
        break;
    case ForceMode::Impulse:
        body.applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        body.applyCentralImpulse(f * _mass);
        break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    PhysicsDetail::BodyProxy* proxy = DynamicProxy();
    if (!proxy) return;
    btRigidBody& body = *proxy->body;
    body.activate(true);
    btVector3 t = ToBullet(torque);
    switch (mode) {
    case ForceMode::Force:
        body.applyTorque(t);
        break;
    case ForceMode::Impulse:
        body.applyTorqueImpulse(t);
        break;
    // Whatever the inertia: the angular velocity changes by `torque` per unit.
    case ForceMode::Acceleration:
        body.applyTorque(WorldInertia(body, proxy->inertia, t));
        break;
    case ForceMode::VelocityChange:
        body.applyTorqueImpulse(WorldInertia(body, proxy->inertia, t));
        break;
    }
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    PhysicsDetail::BodyProxy* proxy = DynamicProxy();
    if (!proxy) return;
    btRigidBody& body = *proxy->body;
    body.activate(true);
    btVector3 f = ToBullet(force);
    // These two modes ignore mass for the linear part only; the spin still depends on the offset
    // and the inertia.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) f *= _mass;
    // Bullet wants the offset from the centre of mass, not the world point.
    btVector3 offset = ToBullet(position) - body.getCenterOfMassPosition();
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        body.applyForce(f, offset);
    } else {
        body.applyImpulse(f, offset);
    }
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    PhysicsDetail::BodyProxy* proxy = DynamicProxy();
    if (!proxy) return;
    Vector3 at = ClosestPoint(position);
    // Inside the body (or no surface to push on): push the centre of mass.
    if (at == position) at = FromBullet(proxy->body->getCenterOfMassPosition());
    // Falloff uses the true centre of the explosion; the upwards modifier below bends only the
    // direction.
    float distance = Vector3::Distance(at, position);
    if (radius > 0.0f && distance > radius) return;
    // With force 100, radius 10 and distance 4 the strength is 60, and at the radius it is 0. A
    // radius of zero or less means full strength at any distance.
    float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
    // Lowering the origin tilts the push upwards. From (0, 0, 0) with modifier 3 and a surface
    // point at (4, 0, 0), the direction is (0.8, 0.6, 0).
    Vector3 from = position - Vector3::Up() * upwardsModifier;
    Vector3 direction = (at - from).Normalized();
    if (direction.SqrMagnitude() == 0.0f || strength == 0.0f) return;
    AddForceAtPosition(direction * strength, at, mode);
}

Vector3 Rigidbody::ClosestPoint(Vector3 point) const {
    PhysicsDetail::BodyProxy* proxy = SyncedProxy();
    // Without colliders there is no surface to measure, so the centre of mass stands for the body.
    if (!proxy || proxy->colliders.empty()) return WorldCenterOfMass();
    Vector3 best;
    float bestSq = PhysicsWorld::kInfinity;
    for (const PhysicsDetail::ColliderProxy* c : proxy->colliders) {
        Vector3 p = c->collider->ClosestPoint(point);
        float sq = (p - point).SqrMagnitude();
        // Squared distances order the same as real ones and save the root; on a tie the earlier
        // collider wins.
        if (sq < bestSq) {
            bestSq = sq;
            best = p;
        }
    }
    return best;
}

bool Rigidbody::IsSleeping() const {
    PhysicsDetail::BodyProxy* proxy = SyncedProxy();
    // Bodies outside the world and kinematic ones count as awake, whatever their activation state.
    return proxy && proxy->inWorld && !proxy->kinematicInWorld && !proxy->body->isActive();
}

void Rigidbody::Sleep() {
    if (PhysicsDetail::BodyProxy* proxy = DynamicProxy()) {
        // Clearing the velocities first keeps the body from carrying on with its old motion when
        // it is woken.
        proxy->body->setLinearVelocity(btVector3(0, 0, 0));
        proxy->body->setAngularVelocity(btVector3(0, 0, 0));
        proxy->body->setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    if (PhysicsDetail::BodyProxy* proxy = DynamicProxy()) proxy->body->activate(true);
}

} // namespace Engine
