#pragma once
// The procedural meshes the low-poly look is built from, all centred on the origin, flat-shaded,
// faces pointing outwards. Sizes follow the usual engine defaults: a unit box, a sphere of radius
// 0.5, a capsule and a cylinder 2 high along Y with radius 0.5, a cone 1 high, a 10 x 10 plane
// facing +Y. Each call makes a new mesh; share the result to let the renderer batch copies.
#include "platform/render/Mesh.h"

namespace Engine {

class Primitives {
public:
    static MeshPtr Box(Vector3 size = Vector3::One());
    // `segments` around the Y axis, `rings` from pole to pole.
    static MeshPtr Sphere(float radius = 0.5f, int segments = 16, int rings = 8);
    // `height` is the full length, caps included; `capRings` bands per cap.
    static MeshPtr Capsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int capRings = 4);
    static MeshPtr Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 16);
    // Base at -height/2, tip at +height/2.
    static MeshPtr Cone(float radius = 0.5f, float height = 1.0f, int segments = 16);
    static MeshPtr Plane(float width = 10.0f, float depth = 10.0f);
};

} // namespace Engine
