/*
 * Turns the stored radius and a transform's scale into a sphere shape, and reports each radius
 * change through ShapeChanged() once the new value is stored.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace Engine {

SphereCollider::SphereCollider() = default;

SphereCollider::SphereCollider(const SphereCollider& other) : Collider(other), _radius(other._radius) {}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::ScaledShape(Vector3 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Sphere;
    // Absolute values make a mirrored axis count by its size: scale (-3, 1, 2) with radius 0.5
    // gives 1.5.
    float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    shape.radius = std::fabs(_radius) * s;
    return shape;
}

} // namespace Engine
