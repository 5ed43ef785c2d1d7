/*
 * Holds a box's edge lengths and turns them into scaled half extents on request, telling the base
 * class whenever the size changes.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace Engine {

BoxCollider::BoxCollider() = default;

BoxCollider::BoxCollider(const BoxCollider& other) : Collider(other), _size(other._size) {}

void BoxCollider::SetSize(Vector3 size) {
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::ScaledShape(Vector3 scale) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Box;
    // Mirrored scales still give positive extents: size 2 at scale -3 becomes 3.
    shape.halfExtents = {std::fabs(_size.x * scale.x) * 0.5f, std::fabs(_size.y * scale.y) * 0.5f,
                         std::fabs(_size.z * scale.z) * 0.5f};
    return shape;
}

} // namespace Engine
