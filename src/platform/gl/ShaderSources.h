#pragma once
// The GLSL of the renderer, written in the subset GLSL ES 3.00 and GLSL 3.30 share (GlProgram adds
// the version line). Attribute locations are fixed here and relied on by the vertex layouts.
//
// Every surface shader ends in the same fog: a soft wall of fog colour around the fog circle given
// by the global values "_FogPosition" (centre x, band low, centre z, band high), "_FogRadius" (radius
// as drawn), "_FogFactor" (the circle's radius) and "_FogDistance" (how deep the wall is). Inside the
// circle a thin haze grows from nothing at the centre to the wall; past radius + distance nothing
// shows through; below the height band things sink into the fog; right in front of the camera
// (which stands in the fog, on its pedestal) the air stays clear.
namespace Engine::ShaderSources {

// Mesh attributes.
constexpr int kPosition = 0;
constexpr int kNormal = 1;
constexpr int kUv = 2;
constexpr int kBone = 3;
// Mesh instance attributes: a world matrix (4 columns), a colour and the first bone.
constexpr int kWorld = 4;
constexpr int kColor = 8;
constexpr int kBoneBase = 9;

// Quad (sprites, particles): a corner of the unit quad, then per instance centre, the two edge
// vectors, colour and uv rectangle.
constexpr int kCorner = 0;
constexpr int kCenter = 4;
constexpr int kAxisX = 5;
constexpr int kAxisY = 6;
constexpr int kQuadColor = 7;
constexpr int kUvRect = 8;
constexpr int kQuadFog = 9;

// Ribbon (trails) and the HUD: plain vertices.
constexpr int kRibbonPosition = 0;
constexpr int kRibbonUv = 1;
constexpr int kRibbonColor = 2;
constexpr int kRibbonFog = 3;

// Texels a row in the bone texture (four a matrix).
constexpr int kBoneTextureWidth = 1024;

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
extern const char* const kQuadVertex;
extern const char* const kRibbonVertex;
extern const char* const kEffectFragment;
extern const char* const kHudVertex;
extern const char* const kHudFragment;

} // namespace Engine::ShaderSources
