/*
 * Holds the GLSL for meshes, quads, ribbons and the HUD as string constants. The fog function is a
 * macro, so that literal concatenation can put it in front of both surface fragment shaders. Quad
 * and ribbon vertex shaders hand on the same four outputs and can share the effect fragment
 * shader. The HUD pair works in two dimensions and has no fog. A changed input location or varying
 * name has to be changed on both sides of its interface.
 */
#include "platform/gl/ShaderSources.h"

namespace Engine::ShaderSources {

#define FOGSHOT_FOG_GLSL                                                                                     \
    "uniform vec4 uFogPosition;\n"                                                                           \
    "uniform vec4 uFogShape;\n" /* radius drawn, circle radius, wall depth, haze at the edge */              \
    "uniform vec2 uFogClear;\n" /* clear air from .x to .y in front of the camera */                         \
    "uniform vec3 uFogColor;\n"                                                                              \
    "uniform vec3 uCameraPosition;\n"                                                                        \
    "float FogAmount(vec3 p) {\n"                                                                            \
    "    float d = length(p.xz - uFogPosition.xz);\n"                                                        \
    "    float wall = smoothstep(uFogShape.x, uFogShape.x + max(uFogShape.z, 0.001), d);\n"                  \
    "    float inner = clamp(d / max(uFogShape.y, 0.001), 0.0, 1.0);\n"                                      \
    "    float fog = max(wall, uFogShape.w * inner * inner);\n"                                              \
    "    if (uFogPosition.w > uFogPosition.y)\n"                                                             \
    "        fog = max(fog, 1.0 - smoothstep(uFogPosition.y, uFogPosition.w, p.y));\n"                       \
    "    return fog * smoothstep(uFogClear.x, uFogClear.y, distance(p, uCameraPosition));\n"                 \
    "}\n"

// With SKINNED defined, the matrix comes from the bone texture at the instance's bone base plus
// the vertex's bone, and the iWorld columns go unused. At a width of 1024, bone 300 starts at
// texel 1200, which is column 176 of row 1. The width must be a multiple of four, or a matrix
// would run past the end of its row. The 1e-12 floor keeps a scale of zero from dividing by zero.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in uint aBone;
layout(location = 4) in vec4 iWorld0;
layout(location = 5) in vec4 iWorld1;
layout(location = 6) in vec4 iWorld2;
layout(location = 7) in vec4 iWorld3;
layout(location = 8) in vec4 iColor;
layout(location = 9) in vec2 iBoneBase; // bone base, fog weight

uniform mat4 uViewProjection;
#ifdef SKINNED
uniform sampler2D uBones;
mat4 BoneMatrix(int index) {
    int texel = index * 4;
    ivec2 at = ivec2(texel % BONE_TEXTURE_WIDTH, texel / BONE_TEXTURE_WIDTH);
    return mat4(texelFetch(uBones, at, 0), texelFetch(uBones, at + ivec2(1, 0), 0),
                texelFetch(uBones, at + ivec2(2, 0), 0), texelFetch(uBones, at + ivec2(3, 0), 0));
}
#endif

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vFog;

void main() {
    vFog = iBoneBase.y;
#ifdef SKINNED
    mat4 world = BoneMatrix(int(iBoneBase.x) + int(aBone));
#else
    mat4 world = mat4(iWorld0, iWorld1, iWorld2, iWorld3);
#endif
    vec4 p = world * vec4(aPosition, 1.0);
    // world = R * S (no shear): dividing by the squared scales first gives R * S^-1 * n, the
    // inverse transpose, so faces of a stretched box keep their normals.
    vec3 squaredScale = vec3(dot(world[0].xyz, world[0].xyz), dot(world[1].xyz, world[1].xyz),
                             dot(world[2].xyz, world[2].xyz));
    vNormal = mat3(world) * (aNormal / max(squaredScale, vec3(1e-12)));
    vWorld = p.xyz;
    vUv = aUv;
    vColor = iColor;
    gl_Position = uViewProjection * p;
}
)";

// The normal is normalised here because scaling and interpolation change its length.
// uLightDirection is used as it comes, so it must have unit length; it points the way the light
// travels, hence the minus. Faces turned away keep the ambient part. Fog comes after lighting and
// leaves alpha alone, and a fog weight of 0 switches it off for that instance.
const char* const kMeshFragment = FOGSHOT_FOG_GLSL R"(
uniform sampler2D uMainTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientColor;

in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vFog;
layout(location = 0) out vec4 fragColor;

void main() {
    vec4 albedo = texture(uMainTexture, vUv) * vColor;
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    vec3 lit = albedo.rgb * (uAmbientColor + uLightColor * diffuse);
    fragColor = vec4(mix(lit, uFogColor, FogAmount(vWorld) * vFog), albedo.a);
}
)";

// Corners run from -0.5 to 0.5, so the axes are whole edges and not half extents: an axis of (2,
// 0, 0) reaches 1 to either side of the centre. Adding 0.5 turns the corner into the blend factor
// between the two uv corners, and exchanging those mirrors the picture.
const char* const kQuadVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 4) in vec3 iCenter;
layout(location = 5) in vec3 iAxisX;
layout(location = 6) in vec3 iAxisY;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUvRect;
layout(location = 9) in float iFog;

uniform mat4 uViewProjection;

out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out float vFog;

void main() {
    vFog = iFog;
    vec3 p = iCenter + iAxisX * aCorner.x + iAxisY * aCorner.y;
    vWorld = p;
    vUv = mix(iUvRect.xy, iUvRect.zw, aCorner + 0.5);
    vColor = iColor;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// Positions are in world space already, so no model matrix is applied.
const char* const kRibbonVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aFog;

uniform mat4 uViewProjection;

out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
out float vFog;

void main() {
    vFog = aFog;
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Unlit: the texture times the vertex colour, then fog. Alpha passes through the fog unchanged, so
// the clear parts of a sprite do not turn into fog-coloured rectangles when blended by alpha.
const char* const kEffectFragment = FOGSHOT_FOG_GLSL R"(
uniform sampler2D uMainTexture;

in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
in float vFog;
layout(location = 0) out vec4 fragColor;

void main() {
    vec4 c = texture(uMainTexture, vUv) * vColor;
    fragColor = vec4(mix(c.rgb, uFogColor, FogAmount(vWorld) * vFog), c.a);
}
)";

const char* const kHudVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform mat4 uProjection;

out vec2 vUv;
out vec4 vColor;

void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// White vertices show the texture as it is; other colours tint it and scale its alpha.
const char* const kHudFragment = R"(
uniform sampler2D uTexture;

in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

#undef FOGSHOT_FOG_GLSL

} // namespace Engine::ShaderSources
