#pragma once
// Rays, axis-aligned boxes and screen rectangles for picking and hit tests.
#include "platform/math/Vector3.h"

namespace Engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::Forward(); // kept normalized

    Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.Normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Axis-aligned box given by centre and extents (half sizes).
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}
    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    void Encapsulate(Vector3 p);
    bool Contains(Vector3 p) const;
    Vector3 ClosestPoint(Vector3 p) const;
    // Distance along the ray to the box, or a negative value when the ray misses it.
    float IntersectRay(const Ray& ray) const;
};

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(float px, float py) const {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
};

} // namespace Engine
