#pragma once
// A box collider: `size` is the full edge length along each local axis, before the transform's scale.
// Its corners are sharp, so ray casts and closest points match the box exactly.
#include "platform/physics/Collider.h"

namespace Engine {

class BoxCollider final : public Collider {
public:
    BoxCollider();
    BoxCollider(const BoxCollider& other);

    static void Describe(ComponentType<BoxCollider>& t);

    Vector3 Size() const { return _size; }
    void SetSize(Vector3 size);

protected:
    ColliderShape ScaledShape(Vector3 scale) const override;

private:
    Vector3 _size = Vector3::One();
};

} // namespace Engine
