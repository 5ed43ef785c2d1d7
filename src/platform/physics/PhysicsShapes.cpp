// Shapes, poses and broadphase groups: the pieces the world's bookkeeping is made of.
#include "platform/physics/PhysicsInternals.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Transform.h"

namespace Engine::PhysicsDetail {
namespace {

// For a trigger this is the body it rides on; for a static collider it is null.
const BodyProxy* BodyOf(const btBroadphaseProxy* proxy) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == kUserBody) return static_cast<const BodyProxy*>(object->getUserPointer());
    if (object->getUserIndex() == kUserCollider)
        return static_cast<const ColliderProxy*>(object->getUserPointer())->body;
    return nullptr;
}

} // namespace

// The masks must stay symmetric, because PairFilter requires each side to accept the other. Static
// accepts 1 | 32 = 33, so a kinematic object (4) gives 4 & 33 = 0 and the pair is dropped.
int MaskOf(int group) {
    constexpr int kEverything =
        kGroupDynamic | kGroupStatic | kGroupKinematic | kGroupTriggerStatic | kGroupTriggerBody;
    switch (group) {
    case kGroupDynamic:
        return kEverything;
    case kGroupStatic:
        return kGroupDynamic | kGroupTriggerBody;
    case kGroupKinematic:
        return kGroupDynamic | kGroupTriggerStatic | kGroupTriggerBody;
    case kGroupTriggerStatic:
        return kGroupDynamic | kGroupKinematic | kGroupTriggerBody;
    case kGroupTriggerBody:
        return kEverything;
    default:
        return 0;
    }
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask)) return false;
    if (!(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask)) return false;
    const BodyProxy* body = BodyOf(proxy0);
    // Two objects without a body both give null, which must not count as belonging to the same
    // body.
    return body == nullptr || body != BodyOf(proxy1);
}

btTransform ColliderPose(const Collider& collider) {
    const Transform& t = collider.GetTransform();
    return btTransform(ToBullet(t.Rotation()), ToBullet(t.TransformPoint(collider.Center())));
}

// WriteBack() undoes exactly this mapping to get the transform from the simulated pose, so the two
// must change together.
btTransform CenterOfMassFrame(const BodyProxy& body) {
    const Transform& t = body.rigidbody->GetTransform();
    return btTransform(ToBullet(t.Rotation()), ToBullet(t.TransformPoint(body.centerOfMass)));
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
    switch (shape.kind) {
    case ColliderShape::Kind::Box: {
        auto box = std::make_unique<btBoxShape>(
            ToBullet(Vector3::Max(shape.halfExtents, Vector3::One() * kSmallestSize)));
        // The default margin rounds the corners; rays and closest points must see the exact box.
        box->setMargin(0.0f);
        return box;
    }
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(std::max(shape.radius, kSmallestSize));
    case ColliderShape::Kind::Capsule: {
        float radius = std::max(shape.radius, kSmallestSize);
        // Bullet's capsule length runs between the centres of the end caps: radius 0.25 and
        // halfLength 0.5 give length 1 and an overall height of 1.5.
        float length = shape.halfLength * 2.0f;
        if (length < kSmallestSize) return std::make_unique<btSphereShape>(radius);
        if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, length);
        if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, length);
        return std::make_unique<btCapsuleShape>(radius, length);
    }
    }
    return nullptr;
}

// Bullet's primitive shapes are centred on their origin, so the offset is baked into the points or
// sphere centres instead.
std::unique_ptr<btCollisionShape> MakeOffsetShape(const ColliderShape& shape, const btTransform& local) {
    switch (shape.kind) {
    case ColliderShape::Kind::Box: {
        auto hull = std::make_unique<btConvexHullShape>();
        Vector3 e = Vector3::Max(shape.halfExtents, Vector3::One() * kSmallestSize);
        for (int corner = 0; corner < 8; ++corner) {
            // Each bit of the index picks the sign on one axis: corner 5 (binary 101) is (+x, -y,
            // +z).
            btVector3 p((corner & 1) ? e.x : -e.x, (corner & 2) ? e.y : -e.y, (corner & 4) ? e.z : -e.z);
            // Passing false postpones the bounding box until all eight points are in;
            // recalcLocalAabb() must then follow.
            hull->addPoint(local * p, false);
        }
        hull->recalcLocalAabb();
        // A hull's margin grows it outwards; keep it small so the box stays the box.
        hull->setMargin(0.005f);
        return hull;
    }
    case ColliderShape::Kind::Sphere: {
        btVector3 centre = local.getOrigin();
        btScalar radius = std::max(shape.radius, kSmallestSize);
        return std::make_unique<btMultiSphereShape>(&centre, &radius, 1);
    }
    case ColliderShape::Kind::Capsule: {
        btVector3 axis(0, 0, 0);
        // With axis 2 and halfLength 0.5 the ends are (0, 0, -0.5) and (0, 0, 0.5) before `local`
        // poses them. At zero length the two spheres simply coincide.
        axis[shape.axis] = shape.halfLength;
        btVector3 ends[2] = {local * -axis, local * axis};
        btScalar radii[2] = {std::max(shape.radius, kSmallestSize), std::max(shape.radius, kSmallestSize)};
        return std::make_unique<btMultiSphereShape>(ends, radii, 2);
    }
    }
    return nullptr;
}

// Rebuild() uses this to weight the centre of mass and share out the mass. Sizes aren't clamped
// here, so a box with one zero extent weighs nothing.
float Volume(const ColliderShape& shape) {
    constexpr float kBall = 4.0f / 3.0f * kPi;
    switch (shape.kind) {
    case ColliderShape::Kind::Box:
        return 8.0f * shape.halfExtents.x * shape.halfExtents.y * shape.halfExtents.z;
    case ColliderShape::Kind::Sphere:
        return kBall * shape.radius * shape.radius * shape.radius;
    case ColliderShape::Kind::Capsule:
        // A cylinder plus two half balls: radius 1 and halfLength 1 give 2π + 4π/3, about 10.47.
        return kPi * shape.radius * shape.radius * 2.0f * shape.halfLength +
               kBall * shape.radius * shape.radius * shape.radius;
    }
    return 0.0f;
}

Quaternion JointBasis(Vector3 axis, Vector3 secondary) {
    Vector3 x = axis.Normalized();
    if (x.SqrMagnitude() == 0.0f) x = Vector3::Right();
    // Removes the part of `secondary` along x: with x = (1, 0, 0), a secondary of (1, 1, 0) leaves
    // (0, 1, 0).
    Vector3 z = secondary - x * Vector3::Dot(secondary, x);
    // A secondary that is zero or parallel to the axis leaves no direction, so any perpendicular
    // will do. The 0.9 test avoids crossing x with an up vector almost parallel to it.
    if (z.SqrMagnitude() < 1e-8f)
        z = Vector3::Cross(x, std::fabs(x.y) < 0.9f ? Vector3::Up() : Vector3::Forward());
    z.Normalize();
    // The order matters: z cross x keeps the basis right-handed, while x cross z would make it a
    // reflection, which no quaternion can represent.
    Vector3 y = Vector3::Cross(z, x);
    // The constructor takes its values row by row, so this layout puts x, y and z in the columns.
    btMatrix3x3 columns(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
    btQuaternion q;
    columns.getRotation(q);
    return FromBullet(q);
}

} // namespace Engine::PhysicsDetail
