/*
 * Stores a capsule's radius, full height and axis, and derives the scaled shape from them on
 * demand. Each setter stores first and then calls ShapeChanged().
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/base/Assert.h"

#include <algorithm>
#include <cmath>

namespace Engine {

CapsuleCollider::CapsuleCollider() = default;

CapsuleCollider::CapsuleCollider(const CapsuleCollider& other)
    : Collider(other), _radius(other._radius), _height(other._height), _direction(other._direction) {}

void CapsuleCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    Ensure(axis >= 0 && axis <= 2, "CapsuleCollider::SetDirection(): axis must be 0, 1 or 2");
    _direction = axis;
    ShapeChanged();
}

ColliderShape CapsuleCollider::ScaledShape(Vector3 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.axis = _direction;
    float along = std::fabs(scale[_direction]);
    // The modulo picks the two axes other than _direction. With scale (1, 2, 3), radius 0.5,
    // height 2 and axis 1, across is 3, the radius 1.5 and halfLength 2 - 1.5 = 0.5.
    float across = std::max(std::fabs(scale[(_direction + 1) % 3]), std::fabs(scale[(_direction + 2) % 3]));
    shape.radius = std::fabs(_radius) * across;
    shape.halfLength = std::max(0.0f, std::fabs(_height) * along * 0.5f - shape.radius);
    return shape;
}

} // namespace Engine
