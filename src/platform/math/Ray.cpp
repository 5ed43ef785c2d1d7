/*
 * Implements the box queries used for picking, working from the two corners derived from centre
 * and extents.
 */
#include "platform/math/Ray.h"

#include <algorithm>
#include <limits>

namespace Engine {

void Bounds::Encapsulate(Vector3 p) {
    // Both corners must be taken before center changes, since Min() and Max() read it.
    Vector3 lo = Vector3::Min(Min(), p);
    Vector3 hi = Vector3::Max(Max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = Min();
    Vector3 hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
    // Clamps each component, so a point already inside comes back unchanged.
    return Vector3::Max(Min(), Vector3::Min(p, Max()));
}

// Narrows one distance interval by the three axis slabs. For a box spanning z 4 to 6, a ray from
// the origin along +Z gets [4, 6] and returns 4; an origin inside returns 0.
float Bounds::IntersectRay(const Ray& ray) const {
    Vector3 lo = Min();
    Vector3 hi = Max();
    float enter = 0.0f; // the ray starts at its origin: nothing behind it counts
    float exit = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        float origin = ray.origin[axis];
        float direction = ray.direction[axis];
        if (std::fabs(direction) < 1e-12f) {
            // Parallel to this slab: either always inside it or never.
            if (origin < lo[axis] || origin > hi[axis]) return -1.0f;
            continue;
        }
        float inverse = 1.0f / direction;
        float t0 = (lo[axis] - origin) * inverse;
        float t1 = (hi[axis] - origin) * inverse;
        // A negative direction meets the high side first.
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return -1.0f;
    }
    return enter;
}

} // namespace Engine
