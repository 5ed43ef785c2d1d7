#pragma once
// Draws what is not a mesh for one camera: sprites (back to front), trail ribbons and particles,
// all blended, depth-tested without writing depth, and fogged like the surfaces around them.
// Quads of one texture go out in one instanced call; all ribbons of one texture in one call.
#include "platform/gl/GlSurfaceProgram.h"

#include <vector>

namespace Engine {

class Camera;
class GlTextures;
class RenderWorld;
struct FrameUniforms;
struct RenderStats;

class GlEffectRenderer {
public:
    GlEffectRenderer() = default;
    GlEffectRenderer(const GlEffectRenderer&) = delete;
    GlEffectRenderer& operator=(const GlEffectRenderer&) = delete;
    ~GlEffectRenderer();

    bool Init(bool gles, std::string& error);
    // `now` is the game time the trails' points are aged against.
    void Draw(const RenderWorld& world, const Camera& camera, const FrameUniforms& frame,
              GlTextures& textures, float now, RenderStats& stats);

private:
    struct QuadInstance {
        float center[3];
        float axisX[3];
        float axisY[3];
        float color[4];
        float uvRect[4];
        float fog; // 0: clear of the fog
    };
    struct RibbonVertex {
        float position[3];
        float uv[2];
        float color[4];
        float fog; // 0: clear of the fog
    };
    // A run of quads or ribbon vertices drawn with one texture in one call.
    struct Run {
        GLuint texture;
        int first;
        int count;
    };
    struct Sprite {
        int index; // in the render world's list, to keep ties in order
        float depth;
        GLuint texture;
        QuadInstance quad;
    };

    void CollectSprites(const RenderWorld& world, const Camera& camera, const FrameUniforms& frame,
                        GlTextures& textures);
    void CollectParticles(const RenderWorld& world, const Camera& camera, const FrameUniforms& frame,
                          GlTextures& textures);
    void CollectTrails(const RenderWorld& world, const Camera& camera, const FrameUniforms& frame,
                       GlTextures& textures, float now);
    void AddRun(std::vector<Run>& runs, GLuint texture, int index);

    GlSurfaceProgram _quadProgram;
    GlSurfaceProgram _ribbonProgram;
    GLuint _quadArray = 0;
    GLuint _quadCorners = 0;
    GLuint _quadInstances = 0;
    GLuint _ribbonArray = 0;
    GLuint _ribbonVertices = 0;

    std::vector<Sprite> _sprites;
    std::vector<QuadInstance> _quads;
    std::vector<Run> _quadRuns;
    std::vector<RibbonVertex> _ribbon;
    std::vector<Run> _ribbonRuns;
    struct TrailOrder {
        GLuint texture;
        int index;
    };
    std::vector<TrailOrder> _trailOrder;
    struct SystemOrder {
        GLuint texture;
        int index;
    };
    std::vector<SystemOrder> _systemOrder;
};

} // namespace Engine
