/*
 * Gathers one camera's matrices, axes, light and fog into a plain value for the shaders. Defaults
 * go in first and the global shader values, when given, replace them one by one; the light
 * direction is normalized last, so that step covers both sources.
 */
#include "platform/gl/FrameUniforms.h"

#include "platform/render/Camera.h"
#include "platform/render/ShaderGlobals.h"
#include "platform/scene/Transform.h"

namespace Engine {

namespace {

constexpr float kNoFog = 1.0e6f;
constexpr float kDefaultHaze = 0.3f;
const Vector4 kDefaultLight{-0.45f, -0.8f, 0.4f, 0.0f};
constexpr Color kDefaultLightColor{0.72f, 0.7f, 0.66f, 1.0f};
constexpr Color kDefaultAmbient{0.4f, 0.43f, 0.5f, 1.0f};

} // namespace

FrameUniforms FrameUniforms::For(const Camera& camera, const ShaderGlobals* globals) {
    FrameUniforms u;
    const Transform& t = camera.GetTransform();
    // Column-vector order: a point goes to camera space first, then through the projection.
    u.viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    u.cameraPosition = t.Position();
    u.cameraRight = t.Right();
    u.cameraUp = t.Up();
    u.cameraForward = t.Forward();
    u.fogClear = {2.0f, 5.0f};

    Vector4 light = kDefaultLight;
    u.lightColor = kDefaultLightColor;
    u.ambientColor = kDefaultAmbient;
    u.fogShape = {kNoFog, kNoFog, 2.0f, 0.0f};
    if (globals) {
        light = globals->GetVector("_LightDirection", light);
        u.lightColor = globals->GetColor("_LightColor", u.lightColor);
        u.ambientColor = globals->GetColor("_AmbientColor", u.ambientColor);
        u.fogColor = globals->GetColor("_FogColor", u.fogColor);
        if (globals->Has("_FogRadius") || globals->Has("_FogFactor")) {
            // Either radius stands in for the other: with just _FogFactor at 30 both become 30,
            // with just _FogRadius at 40 both become 40. Haze gets its non-zero default only here,
            // where a fog circle exists.
            float radius = globals->GetFloat("_FogRadius", globals->GetFloat("_FogFactor", kNoFog));
            float factor = globals->GetFloat("_FogFactor", radius);
            u.fogShape = {radius, factor, globals->GetFloat("_FogDistance", 2.0f),
                          globals->GetFloat("_FogHaze", kDefaultHaze)};
            u.fogPosition = globals->GetVector("_FogPosition");
        }
    }
    u.lightDirection = Vector3{light.x, light.y, light.z}.Normalized();
    return u;
}

} // namespace Engine
