#pragma once
// Draws the render world with OpenGL: every enabled camera in depth order, each into its target
// texture or the screen, clearing as its flags say (a skybox camera clears to the fog colour, so
// the horizon melts into the fog). Per camera: the opaque batches of the draw list, one instanced
// call each; skinned characters grouped by mesh and material the same way, their bones read from a
// float texture; transparent surfaces back to front; then sprites, trails and particles.
#include "platform/gl/GlEffectRenderer.h"
#include "platform/gl/GlMeshCache.h"
#include "platform/gl/GlRenderTargets.h"
#include "platform/gl/GlSurfaceProgram.h"
#include "platform/gl/GlTextures.h"
#include "platform/render/DrawList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Camera;
class RenderWorld;
class ShaderGlobals;
struct FrameUniforms;
struct RenderStats;

class GlSceneRenderer {
public:
    GlSceneRenderer() = default;
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;
    ~GlSceneRenderer();

    // Needs a current context; `textureFolder` is where named textures are looked up.
    bool Init(bool gles, std::string textureFolder, std::string& error);
    // Cameras without a target draw into `screenFramebuffer` (sized as the Screen says), which the
    // caller has cleared. `now` is the game time trails age against.
    void Render(const RenderWorld& world, const ShaderGlobals* globals, GLuint screenFramebuffer, float now,
                RenderStats& stats);

    GlTextures& Textures() { return *_textures; }
    GlRenderTargets& Targets() { return _targets; }

private:
    struct MeshInstance {
        float world[16];
        float color[4];
        float boneBase;
        float fog; // 0: clear of the fog
        float padding[2];
    };
    struct SkinnedDraw {
        const DrawItem* item;
        GLuint texture;
    };

    void DrawCamera(const RenderWorld& world, const Camera& camera, const ShaderGlobals* globals,
                    GLuint screenFramebuffer, float now, RenderStats& stats);
    void UploadBones();
    // One instanced call for `count` instances starting at instance `first` of the uploaded buffer.
    void DrawInstances(const DrawItem& item, GLuint texture, int first, int count, RenderStats& stats);
    static void Fill(MeshInstance& out, const DrawItem& item);

    std::unique_ptr<GlTextures> _textures;
    GlRenderTargets _targets;
    GlMeshCache _meshes;
    GlSurfaceProgram _meshProgram;
    GlSurfaceProgram _skinnedProgram;
    GlEffectRenderer _effects;
    GLuint _instanceBuffer = 0;
    GLuint _boneTexture = 0;
    int _boneRows = 0;
    bool _bonesUploaded = false; // for the current camera
    std::uint64_t _frame = 0;

    DrawList _draws;
    std::vector<MeshInstance> _instances;
    std::vector<SkinnedDraw> _skinned;
    // One instanced draw of the opaque pass; they go out nearest first, so the depth test spares the
    // shading of what lies behind.
    struct OpaqueRun {
        float depth = 0.0f; // of the run's nearest instance
        bool skinned = false;
        int first = 0; // into the instance buffer
        int count = 0;
        const DrawItem* item = nullptr;
        GLuint texture = 0;
    };
    std::vector<OpaqueRun> _runs;
    std::vector<float> _boneTexels;
};

} // namespace Engine
