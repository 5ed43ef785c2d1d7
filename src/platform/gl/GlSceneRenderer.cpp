/*
 * Draws every camera of the world: opaque runs nearest first, then transparent items in list order
 * with blending, then effects. For each camera DrawCamera binds the target, collects the draw
 * list, packs all instances into one buffer and issues instanced draws that each read a slice of
 * it. Bone matrices travel in a float texture, uploaded at most once per camera. Init must succeed
 * before Render, and the draw list must stay unchanged while runs point into it.
 */
#include "platform/gl/GlSceneRenderer.h"

#include "platform/gl/FrameUniforms.h"
#include "platform/gl/RenderStats.h"
#include "platform/gl/ShaderSources.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/ShaderGlobals.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace Engine {

namespace {

// Meshes nobody drew for this many frames give their buffers back.
constexpr std::uint64_t kMeshIdleFrames = 600;

// A mirroring transform turns faces inside out; such copies are drawn without culling.
bool AnyMirrored(const DrawItem* items, int count) {
    for (int i = 0; i < count; ++i) {
        const auto& m = items[i].world.m;
        // The determinant's sign tells handedness: scale (-1, 1, 1) gives -1 and counts as
        // mirrored, while (-1, -1, 1) gives 1, a plain rotation. One mirrored copy turns culling
        // off for its whole batch.
        float det = m[0][0] * (m[1][1] * m[2][2] - m[2][1] * m[1][2]) -
                    m[1][0] * (m[0][1] * m[2][2] - m[2][1] * m[0][2]) +
                    m[2][0] * (m[0][1] * m[1][2] - m[1][1] * m[0][2]);
        if (det < 0.0f) return true;
    }
    return false;
}

// Materials may differ within a batch, because the tint is stored per instance; only the texture
// has to match.
bool SameBatch(const DrawItem& a, GLuint textureA, const DrawItem& b, GLuint textureB) {
    return a.mesh == b.mesh && a.submesh == b.submesh && textureA == textureB;
}

} // namespace

GlSceneRenderer::~GlSceneRenderer() {
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteTextures(1, &_boneTexture);
}

bool GlSceneRenderer::Init(bool gles, std::string textureFolder, std::string& error) {
    using namespace ShaderSources;
    _textures = std::make_unique<GlTextures>(std::move(textureFolder));
    if (!_meshProgram.Build("mesh", gles, "", kMeshVertex, kMeshFragment)) {
        error = _meshProgram.Error();
        return false;
    }
    // The same two sources are built a second time with SKINNED defined. The texture width is
    // passed in so the shader text gets the constant UploadBones lays its rows out with.
    std::string skinned =
        "#define SKINNED 1\n#define BONE_TEXTURE_WIDTH " + std::to_string(kBoneTextureWidth);
    if (!_skinnedProgram.Build("skinned mesh", gles, skinned, kMeshVertex, kMeshFragment)) {
        error = _skinnedProgram.Error();
        return false;
    }
    if (!_effects.Init(gles, error)) return false;
    glGenBuffers(1, &_instanceBuffer);
    glGenTextures(1, &_boneTexture);
    glBindTexture(GL_TEXTURE_2D, _boneTexture);
    // Texels are matrix columns to be read exactly, so they must not be blended; GLES 3.0 does not
    // filter 32-bit float textures anyway.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

void GlSceneRenderer::Fill(MeshInstance& out, const DrawItem& item) {
    std::memcpy(out.world, item.world.Data(), sizeof(out.world));
    Color c = item.material->GetColor();
    out.color[0] = c.r;
    out.color[1] = c.g;
    out.color[2] = c.b;
    out.color[3] = c.a;
    // A negative firstBone marks an unskinned item. Floats hold whole numbers exactly up to
    // 16777216.
    out.boneBase = static_cast<float>(item.firstBone);
    out.fog = item.fog;
    out.padding[0] = out.padding[1] = 0.0f;
}

void GlSceneRenderer::Render(const RenderWorld& world, const ShaderGlobals* globals, GLuint screenFramebuffer,
                             float now, RenderStats& stats) {
    ++_frame;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Left-handed world and GL's window space agree: faces clockwise from outside stay clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    for (const Camera* camera : world.Cameras())
        DrawCamera(world, *camera, globals, screenFramebuffer, now, stats);
    // Unbinding keeps later GL code from altering the last cached mesh's vertex array. The
    // framebuffer and scissor are reset because the last camera may have left its own.
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glDisable(GL_SCISSOR_TEST);
    // Trimming runs every 120 frames, so an idle mesh is freed between 601 and 720 frames after
    // its last use.
    if (_frame % 120 == 0) {
        _meshes.Trim(_frame, kMeshIdleFrames);
        _targets.Trim();
    }
}

// Sends all of the current camera's bones in one go. The flag turns repeated calls into no-ops
// until DrawCamera collects a new list and resets it.
void GlSceneRenderer::UploadBones() {
    const auto& bones = _draws.bones;
    if (bones.empty() || _bonesUploaded) return;
    _bonesUploaded = true;
    using ShaderSources::kBoneTextureWidth;
    // Each matrix takes four RGBA texels, and rows are rounded up. With a width of 1024, for
    // example, 300 bones make 1200 texels and need 2 rows.
    int texels = static_cast<int>(bones.size()) * 4;
    int rows = (texels + kBoneTextureWidth - 1) / kBoneTextureWidth;
    // Padded to whole rows, since the upload below reads full rows and would otherwise run past
    // the end of the bones.
    _boneTexels.resize(static_cast<std::size_t>(rows) * kBoneTextureWidth * 4);
    std::memcpy(_boneTexels.data(), bones.data(), bones.size() * sizeof(Matrix4x4));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _boneTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (rows > _boneRows) {
        // At least doubling keeps reallocations rare: from 10 rows, a need for 11 allocates 20,
        // and a need for 25 allocates 25.
        _boneRows = std::max(rows, _boneRows * 2);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kBoneTextureWidth, _boneRows, 0, GL_RGBA, GL_FLOAT,
                     nullptr);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kBoneTextureWidth, rows, GL_RGBA, GL_FLOAT, _boneTexels.data());
    // DrawInstances binds its texture without choosing a unit, so unit 0 must be active again or
    // it would replace the bone texture.
    glActiveTexture(GL_TEXTURE0);
}

// Draws `count` consecutive instances starting at index `first` of the instance buffer, which must
// already be uploaded. `item` supplies only the mesh and submesh; transforms and colours come from
// the buffer.
void GlSceneRenderer::DrawInstances(const DrawItem& item, GLuint texture, int first, int count,
                                    RenderStats& stats) {
    const SubMesh& sub = item.mesh->SubMeshes()[static_cast<std::size_t>(item.submesh)];
    if (sub.indexCount == 0 || count <= 0) return;
    // The mesh's vertex array must be bound before the pointers are set, because it records them.
    // Each pointer call also captures the buffer bound to GL_ARRAY_BUFFER, so the instance buffer
    // is bound after the mesh, whose upload binds its own.
    _meshes.Bind(*item.mesh, _frame);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // GLES 3.0 has no base instance: point the instance attributes at this run instead.
    auto base = static_cast<std::size_t>(first) * sizeof(MeshInstance);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    using namespace ShaderSources;
    for (int column = 0; column < 4; ++column) {
        glVertexAttribPointer(
            static_cast<GLuint>(kWorld + column), 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(base + offsetof(MeshInstance, world) +
                                          static_cast<std::size_t>(column) * 4 * sizeof(float)));
    }
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, color)));
    // The bone base and the fog weight, side by side.
    glVertexAttribPointer(kBoneBase, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(MeshInstance, boneBase)));
    glBindTexture(GL_TEXTURE_2D, texture);
    // The offset is in bytes and indices are 32-bit, so indexStart 30 becomes 120.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<std::size_t>(sub.indexStart) * 4),
                            count);
    stats.Add(static_cast<std::int64_t>(sub.indexCount / 3) * count);
}

void GlSceneRenderer::DrawCamera(const RenderWorld& world, const Camera& camera, const ShaderGlobals* globals,
                                 GLuint screenFramebuffer, float now, RenderStats& stats) {
    const std::shared_ptr<RenderTexture>& target = camera.TargetTexture();
    if (target) {
        // Comes before the scissor setup, because building a target switches the scissor test off.
        _targets.Bind(target);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    }
    Rect r = camera.PixelRect();
    int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
    int w = static_cast<int>(std::lround(r.width)), h = static_cast<int>(std::lround(r.height));
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // The viewport does not limit glClear but the scissor does, so this confines the clear to the
    // camera's rectangle.
    glEnable(GL_SCISSOR_TEST);

    FrameUniforms frame = FrameUniforms::For(camera, globals);
    GLbitfield clear = 0;
    switch (camera.ClearFlags()) {
    case CameraClearFlags::Skybox:
        glClearColor(frame.fogColor.r, frame.fogColor.g, frame.fogColor.b, 1.0f);
        clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        break;
    case CameraClearFlags::SolidColor: {
        Color c = camera.BackgroundColor();
        glClearColor(c.r, c.g, c.b, c.a);
        clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        break;
    }
    case CameraClearFlags::Depth:
        clear = GL_DEPTH_BUFFER_BIT;
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    if (clear) {
        // A depth clear is masked like any depth write and would do nothing with the mask off.
        glDepthMask(GL_TRUE);
        glClear(clear);
    }

    world.CollectDraws(camera, _draws);
    _bonesUploaded = false;
    GlTextures& textures = *_textures;

    // Instance buffer: the opaque items in draw-list order, then the skinned ones regrouped, then
    // the transparent ones back to front.
    _skinned.clear();
    // Transparent items get the slots right after the opaque ones, and skinned copies are appended
    // last. With 5 opaque items, 2 of them skinned, and 3 transparent, slots 0-4 are opaque, 5-7
    // transparent and 8-9 the skinned copies. The skinned items' slots among 0-4 are filled to
    // keep batch indices valid but are not drawn.
    _instances.resize(_draws.opaque.size() + _draws.transparent.size());
    for (std::size_t i = 0; i < _draws.opaque.size(); ++i) {
        const DrawItem& item = _draws.opaque[i];
        Fill(_instances[i], item);
        if (item.firstBone >= 0) _skinned.push_back({&item, textures.Get(item.material->MainTexture())});
    }
    // std::sort with the list position as the last key: stable, without stable_sort's buffer. Nearest
    // first within a mesh, as the opaque batches are.
    std::sort(_skinned.begin(), _skinned.end(), [](const SkinnedDraw& a, const SkinnedDraw& b) {
        // Mesh, submesh and texture come first, the same keys SameBatch compares, so items that
        // can share a draw end up adjacent.
        if (a.item->mesh->Id() != b.item->mesh->Id()) return a.item->mesh->Id() < b.item->mesh->Id();
        if (a.item->submesh != b.item->submesh) return a.item->submesh < b.item->submesh;
        if (a.texture != b.texture) return a.texture < b.texture;
        if (a.item->viewDepth != b.item->viewDepth) return a.item->viewDepth < b.item->viewDepth;
        return a.item < b.item;
    });
    std::size_t skinnedStart = _instances.size();
    for (const SkinnedDraw& s : _skinned) {
        _instances.emplace_back();
        Fill(_instances.back(), *s.item);
    }
    std::size_t transparentStart = _draws.opaque.size();
    for (std::size_t i = 0; i < _draws.transparent.size(); ++i)
        Fill(_instances[transparentStart + i], _draws.transparent[i]);

    if (!_instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        // Replaces the buffer's whole contents for each camera; draws already issued for an
        // earlier camera still use the old data.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instances.size() * sizeof(MeshInstance)),
                     _instances.data(), GL_STREAM_DRAW);
    }
    glActiveTexture(GL_TEXTURE0);

    // The opaque pass nearest run first, static and skinned alike; equal depths keep list order.
    _runs.clear();
    for (const DrawBatch& batch : _draws.batches) {
        const DrawItem& item = _draws.opaque[static_cast<std::size_t>(batch.first)];
        // Skinned items are drawn from their regrouped copies below. Only the first item is
        // checked, which relies on a batch not mixing skinned and static items.
        if (item.firstBone >= 0) continue;
        float depth = item.viewDepth;
        // A run is placed by its nearest member: depths 9, 4 and 7 give 4.
        for (int i = 1; i < batch.count; ++i)
            depth = std::min(depth, _draws.opaque[static_cast<std::size_t>(batch.first + i)].viewDepth);
        _runs.push_back(
            {depth, false, batch.first, batch.count, &item, textures.Get(item.material->MainTexture())});
    }
    for (std::size_t i = 0; i < _skinned.size();) {
        std::size_t j = i + 1;
        while (j < _skinned.size() &&
               SameBatch(*_skinned[i].item, _skinned[i].texture, *_skinned[j].item, _skinned[j].texture))
            ++j;
        // The sort put the nearest item of the group first, so its depth stands for the run
        // without a search.
        _runs.push_back({_skinned[i].item->viewDepth, true, static_cast<int>(skinnedStart + i),
                         static_cast<int>(j - i), _skinned[i].item, _skinned[i].texture});
        i = j;
    }
    // Near runs fill the depth buffer first, so hidden fragments behind them fail the depth test.
    std::stable_sort(_runs.begin(), _runs.end(),
                     [](const OpaqueRun& a, const OpaqueRun& b) { return a.depth < b.depth; });
    if (!_skinned.empty()) UploadBones();
    const GlSurfaceProgram* bound = nullptr;
    for (const OpaqueRun& run : _runs) {
        const GlSurfaceProgram* program = run.skinned ? &_skinnedProgram : &_meshProgram;
        // Uniforms are applied only when the program changes; the null start makes the first run
        // apply them.
        if (program != bound) {
            program->Apply(frame);
            bound = program;
        }
        // AnyMirrored walks neighbours in memory. A skinned run's item points into the opaque
        // list, where the following items need not belong to the run, so the check is limited to
        // static runs.
        bool mirrored = !run.skinned && AnyMirrored(run.item, run.count);
        if (mirrored) glDisable(GL_CULL_FACE);
        DrawInstances(*run.item, run.texture, run.first, run.count, stats);
        if (mirrored) glEnable(GL_CULL_FACE);
    }

    if (!_draws.transparent.empty()) {
        glEnable(GL_BLEND);
        // Alpha is blended with its own factors so that coverage accumulates: 0.5 over 0.5 gives
        // 0.75, where the colour factors would give 0.5. This matters when the target is later
        // shown as an image.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against the opaque depth but don't write their
        // own, so they cannot hide one another.
        glDepthMask(GL_FALSE);
        bool skinnedBound = false;
        for (std::size_t i = 0; i < _draws.transparent.size();) {
            const DrawItem& item = _draws.transparent[i];
            GLuint texture = textures.Get(item.material->MainTexture());
            bool skinned = item.firstBone >= 0;
            // Neighbours in depth order that share mesh and texture still go out together.
            std::size_t j = i + 1;
            // Only direct neighbours are joined, since reaching further would break the depth
            // order. Items A, A, B, A become three draws.
            while (j < _draws.transparent.size() && (_draws.transparent[j].firstBone >= 0) == skinned &&
                   SameBatch(item, texture, _draws.transparent[j],
                             textures.Get(_draws.transparent[j].material->MainTexture())))
                ++j;
            // The opaque pass may have left either program active, so the first group applies its
            // own regardless.
            if (skinned != skinnedBound || i == 0) {
                // Does nothing if the opaque pass already uploaded this camera's bones.
                if (skinned) UploadBones();
                (skinned ? _skinnedProgram : _meshProgram).Apply(frame);
                skinnedBound = skinned;
            }
            // Transparent groups are contiguous in their list, so skinned ones can be checked here
            // too.
            bool mirrored = AnyMirrored(&item, static_cast<int>(j - i));
            if (mirrored) glDisable(GL_CULL_FACE);
            DrawInstances(item, texture, static_cast<int>(transparentStart + i), static_cast<int>(j - i),
                          stats);
            if (mirrored) glEnable(GL_CULL_FACE);
            i = j;
        }
        // Restored before the effects and the next camera, whose opaque pass needs depth writes
        // and no blending.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }

    // Effects come last, over the finished scene, with this camera's framebuffer, viewport and
    // scissor still set.
    _effects.Draw(world, camera, frame, textures, now, stats);
}

} // namespace Engine
