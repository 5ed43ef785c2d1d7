#pragma once
// Everything that is drawn this frame, kept up to date by the components themselves: cameras,
// mesh and skinned renderers, sprites, trails, particle systems and text labels join the current
// world when they start taking part and leave when they stop, so a renderer walks short lists
// instead of the scene.
// Create the world (and make it current) before the scene's objects wake.
//
// As a frame system it also moves what moves by itself: particle systems after the updates, trails
// after the late updates (when every transform has its final pose for the frame).
#include "platform/base/FrameSystem.h"
#include "platform/base/Current.h"

#include <vector>

namespace Engine {

class Camera;
class MeshRenderer;
class ParticleSystem;
class SkinnedMeshRenderer;
class SpriteRenderer;
class TextLabel;
class TrailRenderer;
struct DrawList;

class RenderWorld final : public FrameSystem {
public:
    RenderWorld();
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;
    ~RenderWorld() override;

    static RenderWorld& Current() { return Engine::Current<RenderWorld>::Get(); }
    static RenderWorld* TryCurrent() { return Engine::Current<RenderWorld>::TryGet(); }
    using Scope = Engine::Current<RenderWorld>::Scope;

    // Enabled cameras in drawing order: ascending depth, equal depths in the order they joined.
    const std::vector<Camera*>& Cameras() const;
    // The first enabled camera flagged main, or null.
    Camera* MainCamera() const;
    const std::vector<MeshRenderer*>& MeshRenderers() const { return _meshRenderers; }
    const std::vector<SkinnedMeshRenderer*>& SkinnedMeshRenderers() const { return _skinnedRenderers; }
    const std::vector<SpriteRenderer*>& SpriteRenderers() const { return _sprites; }
    const std::vector<TrailRenderer*>& TrailRenderers() const { return _trails; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return _particles; }
    const std::vector<TextLabel*>& TextLabels() const { return _labels; }

    // The mesh draws `camera` sees (its culling mask), sorted and batched; `out` is cleared first.
    void CollectDraws(const Camera& camera, DrawList& out) const;

    void AfterUpdate() override;
    void AfterLateUpdate() override;

    // Called by the components: Join registers with the current world (if any), Leave with the
    // world they joined.
    static void Join(Camera& c);
    static void Leave(Camera& c);
    static void Join(MeshRenderer& r);
    static void Leave(MeshRenderer& r);
    static void Join(SkinnedMeshRenderer& r);
    static void Leave(SkinnedMeshRenderer& r);
    static void Join(SpriteRenderer& r);
    static void Leave(SpriteRenderer& r);
    static void Join(TrailRenderer& r);
    static void Leave(TrailRenderer& r);
    static void Join(ParticleSystem& p);
    static void Leave(ParticleSystem& p);
    static void Join(TextLabel& l);
    static void Leave(TextLabel& l);
    void MarkCameraOrderDirty() { _camerasDirty = true; }

private:
    template <class T>
    static void JoinList(std::vector<T*> RenderWorld::*list, T& item);
    template <class T>
    static void LeaveList(std::vector<T*> RenderWorld::*list, T& item);
    template <class T>
    void ForgetAll(std::vector<T*>& list);

    std::vector<Camera*> _cameras; // in joining order
    mutable std::vector<Camera*> _sortedCameras;
    mutable bool _camerasDirty = false;
    std::vector<MeshRenderer*> _meshRenderers;
    std::vector<SkinnedMeshRenderer*> _skinnedRenderers;
    std::vector<SpriteRenderer*> _sprites;
    std::vector<TrailRenderer*> _trails;
    std::vector<ParticleSystem*> _particles;
    std::vector<TextLabel*> _labels;
};

} // namespace Engine
