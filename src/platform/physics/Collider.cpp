/*
 * Answers ray casts, closest points and bounds for one collider by pure geometry, and keeps the
 * physics world told of its changes. The queries take the transform's current pose and ask the
 * derived class for a scaled shape on each call, so they also work while the collider is in no
 * world. Enabling, disabling, destruction and setters go the other way, through _world, which is
 * null outside a world and is tested before use. Raycast() first uses ClosestPoint() to rule out a
 * start inside, because the ray helpers assume an origin outside the shape.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

Vector3 CapsuleAxis(const ColliderShape& shape, Quaternion rotation) {
    Vector3 local =
        shape.axis == 0 ? Vector3::Right() : (shape.axis == 2 ? Vector3::Forward() : Vector3::Up());
    return rotation * local;
}

// Projects p on the line and clamps to the ends. A capsule as short as it is wide has halfLength
// 0, so a and b coincide; returning a then avoids dividing by zero.
Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float lengthSq = ab.SqrMagnitude();
    if (lengthSq <= 0.0f) return a;
    float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / lengthSq);
    return a + ab * t;
}

// Nearest point of a ball of `radius` around `centre`; `p` itself inside.
Vector3 ClosestOnBall(Vector3 p, Vector3 centre, float radius) {
    Vector3 d = p - centre;
    float distanceSq = d.SqrMagnitude();
    if (distanceSq <= radius * radius) return p;
    // The early return above also keeps the distance from being zero here.
    return centre + d * (radius / std::sqrt(distanceSq));
}

// Entry distance of a ray starting outside a ball; false when it misses.
bool RayBall(Vector3 origin, Vector3 direction, Vector3 centre, float radius, float& t) {
    // The direction must have unit length, as the quadratic's leading coefficient is left out.
    // From 5 units in front of a ball of radius 1, b is -5, c is 24 and the discriminant 1, so t
    // is 5 - 1 = 4.
    Vector3 m = origin - centre;
    float b = Vector3::Dot(m, direction);
    float c = m.SqrMagnitude() - radius * radius;
    if (b > 0.0f) return false; // heading away
    float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    t = std::max(0.0f, -b - std::sqrt(discriminant));
    return true;
}

// Entry distance and normal of a ray starting outside the shape.
bool RayShape(const ColliderShape& shape, Vector3 centre, Quaternion rotation, Vector3 origin,
              Vector3 direction, float& t, Vector3& normal) {
    switch (shape.kind) {
    case ColliderShape::Kind::Box: {
        // Slab test in the box's own frame: the ray is inside the box where its three per-axis
        // intervals overlap. Rotation keeps lengths, so the distances found here hold in world
        // space too. With half extents 1, origin (-3, 0, 0) and direction +x, the x interval is 2
        // to 4, giving a hit at 2 with normal -x.
        Quaternion inverse = Quaternion::Inverse(rotation);
        Vector3 o = inverse * (origin - centre);
        Vector3 d = inverse * direction;
        float enter = -std::numeric_limits<float>::infinity();
        float exit = std::numeric_limits<float>::infinity();
        int axis = 0;
        for (int i = 0; i < 3; ++i) {
            float e = shape.halfExtents[i];
            // Parallel to this pair of faces: the ray misses if it starts outside them, otherwise
            // this axis sets no bound and dividing by d[i] is avoided.
            if (std::fabs(d[i]) < 1e-12f) {
                if (std::fabs(o[i]) > e) return false;
                continue;
            }
            float t0 = (-e - o[i]) / d[i];
            float t1 = (e - o[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            // The latest entry among the axes is the real one, and its axis names the face that
            // was hit.
            if (t0 > enter) {
                enter = t0;
                axis = i;
            }
            exit = std::min(exit, t1);
            if (enter > exit || exit < 0.0f) return false;
        }
        t = std::max(enter, 0.0f);
        Vector3 local;
        // The normal points against the ray along the entry axis; the other two components must
        // stay zero.
        local[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
        normal = rotation * local;
        return true;
    }
    case ColliderShape::Kind::Sphere:
        if (!RayBall(origin, direction, centre, shape.radius, t)) return false;
        normal = (origin + direction * t - centre).Normalized();
        return true;
    case ColliderShape::Kind::Capsule: {
        // The first of: the side (where it lies between the caps) and the two cap balls.
        Vector3 axis = CapsuleAxis(shape, rotation);
        Vector3 a = centre - axis * shape.halfLength;
        Vector3 b = centre + axis * shape.halfLength;
        float r = shape.radius;
        bool hit = false;
        float best = std::numeric_limits<float>::infinity();
        Vector3 oa = origin - a;
        float along = Vector3::Dot(direction, axis);
        // Squared sine of the angle between ray and axis. Near zero the ray runs along the capsule
        // and the division below would blow up; such a ray can only enter through a cap, which the
        // loop further down handles.
        float qa = 1.0f - along * along;
        if (qa > 1e-10f) {
            // Removing the part along the axis reduces the side to a circle test in the plane
            // across it.
            Vector3 across = oa - axis * Vector3::Dot(oa, axis);
            Vector3 dAcross = direction - axis * along;
            float qb = Vector3::Dot(across, dAcross);
            float qc = across.SqrMagnitude() - r * r;
            float discriminant = qb * qb - qa * qc;
            if (discriminant >= 0.0f) {
                float side = (-qb - std::sqrt(discriminant)) / qa;
                float y = Vector3::Dot(oa + direction * side, axis);
                // y is measured from cap centre a, so the side is real only from 0 to the full
                // distance between the centres. Hits beyond that on the endless cylinder are left
                // to the caps.
                if (side >= 0.0f && y >= 0.0f && y <= 2.0f * shape.halfLength) {
                    best = side;
                    hit = true;
                }
            }
        }
        for (Vector3 cap : {a, b}) {
            float tc;
            if (RayBall(origin, direction, cap, r, tc) && tc < best) {
                best = tc;
                hit = true;
            }
        }
        if (!hit) return false;
        t = best;
        Vector3 p = origin + direction * t;
        // The direction from the nearest core point suits both side and cap, so it doesn't matter
        // which one was hit.
        normal = (p - ClosestOnSegment(p, a, b)).Normalized();
        return true;
    }
    }
    return false;
}

} // namespace

Collider::Collider() {
    SetReceivesFrameCalls(false);
}

// Settings travel with a copy; its place in a physics world does not.
Collider::Collider(const Collider& other)
    : Component(other), _center(other._center), _isTrigger(other._isTrigger) {}

Collider::~Collider() {
    // The derived part is already destroyed here, so removal must not lead to a call of
    // ScaledShape().
    if (_world) _world->RemoveCollider(*this);
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::TryCurrent()) world->AddCollider(*this);
}

void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    // A trigger lives outside its body's compound: join again as the other kind.
    if (PhysicsWorld* world = _world) {
        world->RemoveCollider(*this);
        world->AddCollider(*this);
    }
}

void Collider::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Outside a world there is nothing to update: no shape is cached here, and the queries compute
    // it afresh.
    if (_world) _world->ColliderChanged(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (!_world) return nullptr;
    return _world->AttachedBody(*this);
}

Vector3 Collider::WorldCenter() const {
    return GetTransform().TransformPoint(_center);
}

ColliderShape Collider::WorldShape() const {
    return ScaledShape(GetTransform().LossyScale());
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
    const Transform& t = GetTransform();
    ColliderShape shape = ScaledShape(t.LossyScale());
    Vector3 centre = t.TransformPoint(_center);
    Quaternion rotation = t.Rotation();
    switch (shape.kind) {
    case ColliderShape::Kind::Box: {
        Vector3 local = Quaternion::Inverse(rotation) * (point - centre);
        Vector3 e = shape.halfExtents;
        Vector3 clamped{Mathf::Clamp(local.x, -e.x, e.x), Mathf::Clamp(local.y, -e.y, e.y),
                        Mathf::Clamp(local.z, -e.z, e.z)};
        // Inside: the point itself, exactly.
        if (clamped.x == local.x && clamped.y == local.y && clamped.z == local.z) return point;
        return centre + rotation * clamped;
    }
    case ColliderShape::Kind::Sphere:
        return ClosestOnBall(point, centre, shape.radius);
    case ColliderShape::Kind::Capsule: {
        // Reduces the capsule to a ball around the nearest point of its core segment.
        Vector3 axis = CapsuleAxis(shape, rotation) * shape.halfLength;
        Vector3 core = ClosestOnSegment(point, centre - axis, centre + axis);
        return ClosestOnBall(point, core, shape.radius);
    }
    }
    return point;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // Normalizing makes distance and maxDistance world lengths whatever the length of
    // ray.direction. On every false return hit is left untouched.
    Vector3 direction = ray.direction.Normalized();
    if (direction.SqrMagnitude() == 0.0f) return false;
    // Inside (on the surface counts) is no hit.
    if ((ClosestPoint(ray.origin) - ray.origin).SqrMagnitude() == 0.0f) return false;
    const Transform& t = GetTransform();
    float distance;
    Vector3 normal;
    if (!RayShape(ScaledShape(t.LossyScale()), t.TransformPoint(_center), t.Rotation(), ray.origin, direction,
                  distance, normal) ||
        distance > maxDistance)
        return false;
    hit.distance = distance;
    hit.point = ray.origin + direction * distance;
    hit.normal = normal;
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = AttachedRigidbody();
    return true;
}

Bounds Collider::GetBounds() const {
    const Transform& t = GetTransform();
    ColliderShape shape = ScaledShape(t.LossyScale());
    Vector3 centre = t.TransformPoint(_center);
    Quaternion rotation = t.Rotation();
    Vector3 extents;
    switch (shape.kind) {
    case ColliderShape::Kind::Box: {
        // Extents of a turned box: each world axis sums the projections of the three half edges.
        Vector3 axes[3] = {rotation * Vector3::Right(), rotation * Vector3::Up(),
                           rotation * Vector3::Forward()};
        for (int i = 0; i < 3; ++i) {
            // A cube with half extents 1 turned 45 degrees about y gets x extent 0.707 + 0 +
            // 0.707, about 1.414.
            extents[i] = std::fabs(axes[0][i]) * shape.halfExtents.x +
                         std::fabs(axes[1][i]) * shape.halfExtents.y +
                         std::fabs(axes[2][i]) * shape.halfExtents.z;
        }
        break;
    }
    case ColliderShape::Kind::Sphere:
        extents = Vector3::One() * shape.radius;
        break;
    case ColliderShape::Kind::Capsule: {
        Vector3 axis = CapsuleAxis(shape, rotation) * shape.halfLength;
        // The core segment's reach on each world axis plus the radius: upright with halfLength 0.5
        // and radius 0.5 this gives (0.5, 1, 0.5).
        extents =
            Vector3{std::fabs(axis.x), std::fabs(axis.y), std::fabs(axis.z)} + Vector3::One() * shape.radius;
        break;
    }
    }
    Bounds bounds;
    bounds.center = centre;
    bounds.extents = extents;
    return bounds;
}

} // namespace Engine
