/*
 * Turns the sprites, particles and trails a camera can see into two vertex streams, instanced
 * quads and ribbon triangles, and draws them blended. Draw refills the CPU-side vectors on each
 * call: sprite quads first, particle quads behind them in the same list, trails in the ribbon
 * list, with runs noting which stretch uses which texture. The GL passes then go sprites, ribbons,
 * particles, so the index where the sprite runs end splits the quad list. Init must have succeeded
 * before Draw, and both, like the destructor, need the GL context current.
 */
#include "platform/gl/GlEffectRenderer.h"

#include "platform/gl/FrameUniforms.h"
#include "platform/gl/GlTextures.h"
#include "platform/gl/RenderStats.h"
#include "platform/gl/ShaderSources.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

namespace {

void Put(float* out, Vector3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

void Put(float* out, Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

// Replaces the buffer's whole storage, so the driver need not wait for earlier draws that still
// read the old contents. The buffer stays bound to GL_ARRAY_BUFFER afterwards.
template <class T>
void Upload(GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(),
                 GL_STREAM_DRAW);
}

} // namespace

// The delete calls ignore names that are still 0, which is the case when Init stopped at a shader.
GlEffectRenderer::~GlEffectRenderer() {
    glDeleteVertexArrays(1, &_quadArray);
    glDeleteVertexArrays(1, &_ribbonArray);
    GLuint buffers[] = {_quadCorners, _quadInstances, _ribbonVertices};
    glDeleteBuffers(3, buffers);
}

// Builds both programs, which share one fragment shader, before creating any array or buffer. On
// false, `error` holds the message of the program that failed.
bool GlEffectRenderer::Init(bool gles, std::string& error) {
    using namespace ShaderSources;
    if (!_quadProgram.Build("quad", gles, "", kQuadVertex, kEffectFragment)) {
        error = _quadProgram.Error();
        return false;
    }
    if (!_ribbonProgram.Build("ribbon", gles, "", kRibbonVertex, kEffectFragment)) {
        error = _ribbonProgram.Error();
        return false;
    }

    glGenVertexArrays(1, &_quadArray);
    glGenBuffers(1, &_quadCorners);
    glGenBuffers(1, &_quadInstances);
    glBindVertexArray(_quadArray);
    // A unit square around the origin in triangle-strip order. As the corners reach only half a
    // unit out, an instance's axes carry the quad's full width and height.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, _quadCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(kCorner);
    glVertexAttribPointer(kCorner, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _quadInstances);
    constexpr auto stride = static_cast<GLsizei>(sizeof(QuadInstance));
    // Divisor 1 advances these attributes once per instance, while kCorner keeps the default 0 and
    // steps through the four corners of each quad.
    auto attribute = [&](int location, int size, std::size_t offset) {
        glEnableVertexAttribArray(static_cast<GLuint>(location));
        glVertexAttribPointer(static_cast<GLuint>(location), size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
        glVertexAttribDivisor(static_cast<GLuint>(location), 1);
    };
    // The pointers set here start at instance 0 and are replaced for each run while drawing; the
    // enabled flags and divisors stay in the vertex array and are not set again.
    attribute(kCenter, 3, offsetof(QuadInstance, center));
    attribute(kAxisX, 3, offsetof(QuadInstance, axisX));
    attribute(kAxisY, 3, offsetof(QuadInstance, axisY));
    attribute(kQuadColor, 4, offsetof(QuadInstance, color));
    attribute(kUvRect, 4, offsetof(QuadInstance, uvRect));
    attribute(kQuadFog, 1, offsetof(QuadInstance, fog));

    glGenVertexArrays(1, &_ribbonArray);
    glGenBuffers(1, &_ribbonVertices);
    glBindVertexArray(_ribbonArray);
    glBindBuffer(GL_ARRAY_BUFFER, _ribbonVertices);
    constexpr auto ribbonStride = static_cast<GLsizei>(sizeof(RibbonVertex));
    glEnableVertexAttribArray(kRibbonPosition);
    glVertexAttribPointer(kRibbonPosition, 3, GL_FLOAT, GL_FALSE, ribbonStride,
                          reinterpret_cast<const void*>(offsetof(RibbonVertex, position)));
    glEnableVertexAttribArray(kRibbonUv);
    glVertexAttribPointer(kRibbonUv, 2, GL_FLOAT, GL_FALSE, ribbonStride,
                          reinterpret_cast<const void*>(offsetof(RibbonVertex, uv)));
    glEnableVertexAttribArray(kRibbonColor);
    glVertexAttribPointer(kRibbonColor, 4, GL_FLOAT, GL_FALSE, ribbonStride,
                          reinterpret_cast<const void*>(offsetof(RibbonVertex, color)));
    glEnableVertexAttribArray(kRibbonFog);
    glVertexAttribPointer(kRibbonFog, 1, GL_FLOAT, GL_FALSE, ribbonStride,
                          reinterpret_cast<const void*>(offsetof(RibbonVertex, fog)));
    glBindVertexArray(0);
    return true;
}

// Call this just before pushing element `index`. Only neighbours merge, so the drawing order is
// kept: textures A, A, B, A give the runs A (first 0, count 2), B (2, 1) and A (3, 1).
void GlEffectRenderer::AddRun(std::vector<Run>& runs, GLuint texture, int index) {
    if (runs.empty() || runs.back().texture != texture) runs.push_back({texture, index, 0});
    ++runs.back().count;
}

// Fills _sprites with the sprites on the camera's layers, sorts them, then appends their quads and
// runs. It clears _sprites itself but relies on Draw to have emptied _quads and _quadRuns.
void GlEffectRenderer::CollectSprites(const RenderWorld& world, const Camera& camera,
                                      const FrameUniforms& frame, GlTextures& textures) {
    _sprites.clear();
    LayerMask mask = camera.CullingMask();
    for (const SpriteRenderer* s : world.SpriteRenderers()) {
        if (!mask.Contains(s->GetGameObject().Layer())) continue;
        const Transform& t = s->GetTransform();
        Vector3 center = t.Position();
        Vector3 right, up;
        if (s->Billboard()) {
            // A billboard takes the camera's unit axes, so Size() alone sets its extent; the
            // transform's scale counts only for signs.
            right = frame.cameraRight;
            up = frame.cameraUp;
        } else {
            // A sign in the object's XY plane, read from its -Z side, where +X is the reader's right.
            Vector3 scale = t.LossyScale();
            right = t.Right() * scale.x;
            up = t.Up() * scale.y;
        }
        Sprite sprite{};
        sprite.index = static_cast<int>(_sprites.size());
        // Depth along the view direction, not straight-line distance: an offset of (3, 0, 4) with
        // forward (0, 0, 1) has depth 4, not 5.
        sprite.depth = Vector3::Dot(center - frame.cameraPosition, frame.cameraForward);
        sprite.texture = textures.Get(s->Sprite());
        Put(sprite.quad.center, center);
        Put(sprite.quad.axisX, right * s->Size().x);
        Put(sprite.quad.axisY, up * s->Size().y);
        Put(sprite.quad.color, s->GetColor());
        // uvRect holds a start and an end corner, not a size; a flipped sprite's u runs from 1
        // back to 0.
        float u0 = s->FlipX() ? 1.0f : 0.0f;
        sprite.quad.uvRect[0] = u0;
        sprite.quad.uvRect[1] = 0.0f;
        sprite.quad.uvRect[2] = 1.0f - u0;
        sprite.quad.uvRect[3] = 1.0f;
        sprite.quad.fog = s->Fog() ? 1.0f : 0.0f;
        _sprites.push_back(sprite);
    }
    // std::sort with the list position as the last key: stable, without stable_sort's buffer.
    std::sort(_sprites.begin(), _sprites.end(), [](const Sprite& a, const Sprite& b) {
        // Farther sprites go first because blending needs what lies behind to be in place already.
        // This order outranks batching, so textures that alternate in depth cost a run each.
        return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
    });
    for (const Sprite& s : _sprites) {
        AddRun(_quadRuns, s.texture, static_cast<int>(_quads.size()));
        _quads.push_back(s.quad);
    }
}

// Appends the particles' quads after the sprites'. Systems are ordered by texture, so that those
// sharing one fall into a single run, and then by list position; particles are not sorted by
// depth.
void GlEffectRenderer::CollectParticles(const RenderWorld& world, const Camera& camera,
                                        const FrameUniforms& frame, GlTextures& textures) {
    _systemOrder.clear();
    LayerMask mask = camera.CullingMask();
    const auto& systems = world.ParticleSystems();
    for (int i = 0, n = static_cast<int>(systems.size()); i < n; ++i) {
        const ParticleSystem* p = systems[static_cast<std::size_t>(i)];
        if (p->ParticleCount() == 0 || !mask.Contains(p->GetGameObject().Layer())) continue;
        const std::string& sprite = p->Sprite();
        _systemOrder.push_back({textures.Get(sprite.empty() ? GlTextures::kParticle : sprite), i});
    }
    std::sort(_systemOrder.begin(), _systemOrder.end(), [](const SystemOrder& a, const SystemOrder& b) {
        return a.texture != b.texture ? a.texture < b.texture : a.index < b.index;
    });
    // Particles never join a sprite's run: they are drawn after the ribbons.
    std::size_t firstRun = _quadRuns.size();
    for (const SystemOrder& order : _systemOrder) {
        const ParticleSystem& system = *systems[static_cast<std::size_t>(order.index)];
        // Seeds an empty run that AddRun then finds with the matching texture and extends. After 5
        // sprite quads it starts as first 5, count 0.
        if (_quadRuns.size() == firstRun)
            _quadRuns.push_back({order.texture, static_cast<int>(_quads.size()), 0});
        for (const Particle& particle : system.Particles()) {
            QuadInstance q{};
            Put(q.center, system.WorldPosition(particle));
            Put(q.axisX, frame.cameraRight * particle.size);
            Put(q.axisY, frame.cameraUp * particle.size);
            Put(q.color, system.CurrentColor(particle));
            // The start corner is already zero from the braces above, so setting the end corner
            // covers the whole texture.
            q.uvRect[2] = 1.0f;
            q.uvRect[3] = 1.0f;
            q.fog = system.Fog() ? 1.0f : 0.0f;
            AddRun(_quadRuns, order.texture, static_cast<int>(_quads.size()));
            _quads.push_back(q);
        }
    }
}

// Builds camera-facing ribbons. A trail of n laid points has n + 1 nodes with its head, hence n
// segments of 6 vertices: 3 points give 18 vertices.
void GlEffectRenderer::CollectTrails(const RenderWorld& world, const Camera& camera,
                                     const FrameUniforms& frame, GlTextures& textures, float now) {
    _ribbon.clear();
    _ribbonRuns.clear();
    _trailOrder.clear();
    LayerMask mask = camera.CullingMask();
    const auto& trails = world.TrailRenderers();
    for (int i = 0, n = static_cast<int>(trails.size()); i < n; ++i) {
        const TrailRenderer* t = trails[static_cast<std::size_t>(i)];
        // A trail with no laid points has only its head, which makes no segment.
        if (t->Points().empty() || !mask.Contains(t->GetGameObject().Layer())) continue;
        _trailOrder.push_back({textures.Get(t->Texture()), i});
    }
    std::sort(_trailOrder.begin(), _trailOrder.end(), [](const TrailOrder& a, const TrailOrder& b) {
        return a.texture != b.texture ? a.texture < b.texture : a.index < b.index;
    });

    for (const TrailOrder& order : _trailOrder) {
        const TrailRenderer& trail = *trails[static_cast<std::size_t>(order.index)];
        const auto& points = trail.Points();
        Vector3 head = trail.GetTransform().Position();
        // Head first, then the laid-down points from the newest to the oldest.
        int count = static_cast<int>(points.size()) + 1;
        // Node 1 is the last element of `points` and node count - 1 the first, so the index runs
        // backwards through the vector.
        auto at = [&](int k) {
            return k == 0 ? head : points[points.size() - static_cast<std::size_t>(k)].position;
        };
        // Age as a share of the trail's lifetime, 0 at the head: with Time() 2, a point laid 0.5 s
        // ago gives 0.25. A lifetime of zero or less would break the division, so laid points then
        // count as fully aged.
        auto ageAt = [&](int k) {
            if (k == 0 || trail.Time() <= 0.0f) return k == 0 ? 0.0f : 1.0f;
            return std::clamp((now - points[points.size() - static_cast<std::size_t>(k)].time) / trail.Time(),
                              0.0f, 1.0f);
        };
        RibbonVertex previousLeft{}, previousRight{};
        for (int k = 0; k < count; ++k) {
            Vector3 p = at(k);
            // The direction at a node spans its two neighbours, which smooths the bends. At both
            // ends the clamped index falls back to the node itself, leaving a one-sided
            // difference.
            Vector3 along = at(std::min(k + 1, count - 1)) - at(std::max(k - 1, 0));
            // Perpendicular to both the trail and the line to the camera, so the ribbon's flat
            // side turns to the viewer at each node.
            Vector3 side = Vector3::Cross(along, frame.cameraPosition - p);
            float length = side.Magnitude();
            // The cross product vanishes when neighbouring nodes coincide or the trail points
            // straight at the camera. Dividing by that length would give wild or undefined
            // vertices, so the camera's right axis steps in.
            side = length > 1e-6f ? side / length : frame.cameraRight;
            float t = ageAt(k);
            Vector3 half = side * (trail.WidthAt(t) * 0.5f);
            Color c = trail.ColorAt(t);
            RibbonVertex left{}, right{};
            Put(left.position, p + half);
            Put(right.position, p - half);
            // u follows the age, from 0 at the head towards 1, and v goes across the width.
            left.uv[0] = right.uv[0] = t;
            left.uv[1] = 0.0f;
            right.uv[1] = 1.0f;
            Put(left.color, c);
            Put(right.color, c);
            left.fog = right.fog = trail.Fog() ? 1.0f : 0.0f;
            if (k > 0) {
                // Separate triangles rather than a strip: trails of one texture can follow each
                // other in one draw call without a piece joining the end of one to the head of the
                // next.
                for (const RibbonVertex& v :
                     {previousLeft, previousRight, left, previousRight, right, left}) {
                    AddRun(_ribbonRuns, order.texture, static_cast<int>(_ribbon.size()));
                    _ribbon.push_back(v);
                }
            }
            previousLeft = left;
            previousRight = right;
        }
    }
}

// Collects everything before drawing, since sprites and particles share one upload. The depth test
// is used as the caller left it; nothing here switches it on.
void GlEffectRenderer::Draw(const RenderWorld& world, const Camera& camera, const FrameUniforms& frame,
                            GlTextures& textures, float now, RenderStats& stats) {
    _quads.clear();
    _quadRuns.clear();
    CollectSprites(world, camera, frame, textures);
    // Sprites are drawn before the particles, so their runs come first in the quad buffer.
    std::size_t spriteRuns = _quadRuns.size();
    CollectParticles(world, camera, frame, textures);
    CollectTrails(world, camera, frame, textures, now);
    if (_quads.empty() && _ribbon.empty()) return;

    glEnable(GL_BLEND);
    // Colour blends by source alpha, while the alpha channel uses factor 1 so that coverage adds
    // up: 0.5 over 0.5 gives 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // With depth writes on, a nearly transparent quad would hide effects behind it that are drawn
    // later.
    glDepthMask(GL_FALSE);
    // Signs and ribbons can be seen from behind, and a negative scale reverses the winding, so
    // both faces have to be drawn.
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);

    // Draws the runs in [from, to). The quad program must be applied, _quadArray bound and the
    // instances uploaded beforehand.
    auto drawQuads = [&](std::size_t from, std::size_t to) {
        for (std::size_t r = from; r < to; ++r) {
            const Run& run = _quadRuns[r];
            glBindTexture(GL_TEXTURE_2D, run.texture);
            // No base instance in GLES 3.0: the instance attributes are re-pointed at the run.
            auto base = static_cast<std::size_t>(run.first) * sizeof(QuadInstance);
            // glVertexAttribPointer records whichever buffer is bound now, and the ribbon pass may
            // have bound its own in between. An instance is 18 floats or 72 bytes, so a run that
            // starts at quad 10 has base 720.
            glBindBuffer(GL_ARRAY_BUFFER, _quadInstances);
            constexpr auto stride = static_cast<GLsizei>(sizeof(QuadInstance));
            using namespace ShaderSources;
            glVertexAttribPointer(kCenter, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(QuadInstance, center)));
            glVertexAttribPointer(kAxisX, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(QuadInstance, axisX)));
            glVertexAttribPointer(kAxisY, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(QuadInstance, axisY)));
            glVertexAttribPointer(kQuadColor, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(QuadInstance, color)));
            glVertexAttribPointer(kUvRect, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(QuadInstance, uvRect)));
            glVertexAttribPointer(kQuadFog, 1, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(QuadInstance, fog)));
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, run.count);
            // Each instance is a four-vertex strip, hence two triangles.
            stats.Add(2LL * run.count);
        }
    };

    if (!_quads.empty()) {
        _quadProgram.Apply(frame);
        glBindVertexArray(_quadArray);
        // Uploads the sprite and the particle quads together, even when there are no sprites to
        // draw; the particle pass further down reuses this data.
        Upload(_quadInstances, _quads);
        drawQuads(0, spriteRuns);
    }
    if (!_ribbon.empty()) {
        _ribbonProgram.Apply(frame);
        glBindVertexArray(_ribbonArray);
        Upload(_ribbonVertices, _ribbon);
        for (const Run& run : _ribbonRuns) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            glDrawArrays(GL_TRIANGLES, run.first, run.count);
            stats.Add(run.count / 3);
        }
    }
    // The ribbon pass may have switched program and vertex array, so both are set again.
    if (_quadRuns.size() > spriteRuns) {
        _quadProgram.Apply(frame);
        glBindVertexArray(_quadArray);
        drawQuads(spriteRuns, _quadRuns.size());
    }
    glBindVertexArray(0);
    // Sets fixed values rather than those found on entry: after drawing, depth writes and culling
    // are on and blending is off, whatever they were before.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

} // namespace Engine
