#pragma once
// The values every surface shader reads for one camera: where the camera is and how it projects,
// the light, and the fog circle taken from the global shader values. Lighting can be tuned by the
// scene through "_LightDirection" (the way the light travels), "_LightColor", "_AmbientColor";
// the fog's colour through "_FogColor" and the haze at the circle's edge through "_FogHaze".
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"

namespace Engine {

class Camera;
class ShaderGlobals;

struct FrameUniforms {
    static constexpr Color kDefaultFogColor{0.78f, 0.81f, 0.85f, 1.0f};

    Matrix4x4 viewProjection;
    Vector3 cameraPosition;
    Vector3 cameraRight{1, 0, 0};
    Vector3 cameraUp{0, 1, 0};
    Vector3 cameraForward{0, 0, 1};
    Vector4 fogPosition; // centre x, band low, centre z, band high
    Vector4 fogShape;    // radius drawn, circle radius, wall depth, haze at the edge
    Vector2 fogClear;    // distances from the camera over which the fog sets in
    Color fogColor = kDefaultFogColor;
    Vector3 lightDirection;
    Color lightColor;
    Color ambientColor;

    // `globals` may be null: no fog, the default light.
    static FrameUniforms For(const Camera& camera, const ShaderGlobals* globals);
};

} // namespace Engine
