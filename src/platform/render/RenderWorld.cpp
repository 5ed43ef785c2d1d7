/*
 * Keeps a list of raw pointers for each kind of drawable and turns the mesh lists into sorted
 * draws for a camera. Components enter and leave through Join and Leave, and the slot inside each
 * one remembers its world and, except for cameras, its position in the list. The world doesn't own
 * the components, so one has to leave before it is destroyed. CollectDraws handles static and
 * skinned meshes only; sprites, trails, particles and labels are available through their lists.
 */
#include "platform/render/RenderWorld.h"

#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <tuple>

namespace Engine {

RenderWorld::RenderWorld() = default;

// Resets the slots of components that outlive the world, so that a later Leave returns at once
// instead of reaching into a destroyed world.
template <class T>
void RenderWorld::ForgetAll(std::vector<T*>& list) {
    for (T* item : list) {
        item->_slot.world = nullptr;
        item->_slot.index = -1;
    }
    list.clear();
}

// Every list must be emptied here, including one added later.
RenderWorld::~RenderWorld() {
    ForgetAll(_cameras);
    ForgetAll(_meshRenderers);
    ForgetAll(_skinnedRenderers);
    ForgetAll(_sprites);
    ForgetAll(_trails);
    ForgetAll(_particles);
    ForgetAll(_labels);
}

// Does nothing without a current world or when the item is already in one, so joining twice adds
// no duplicate. The index is taken before the push, when the size equals the new position.
template <class T>
void RenderWorld::JoinList(std::vector<T*> RenderWorld::*list, T& item) {
    RenderWorld* world = TryCurrent();
    if (!world || item._slot.world) return;
    auto& items = world->*list;
    item._slot.world = world;
    item._slot.index = static_cast<int>(items.size());
    items.push_back(&item);
}

// Removes in constant time by moving the last item into the gap, so these lists keep no order:
// when B leaves A, B, C, D, the result is A, D, C and D's index becomes 1. The item's own slot is
// reset last because the item may itself be the last one, whose index was just written.
template <class T>
void RenderWorld::LeaveList(std::vector<T*> RenderWorld::*list, T& item) {
    RenderWorld* world = item._slot.world;
    if (!world) return;
    auto& items = world->*list;
    auto index = static_cast<std::size_t>(item._slot.index);
    T* last = items.back();
    items[index] = last;
    last->_slot.index = static_cast<int>(index);
    items.pop_back();
    item._slot.world = nullptr;
    item._slot.index = -1;
}

// Cameras keep their joining order: it breaks ties between equal depths.
void RenderWorld::Join(Camera& c) {
    RenderWorld* world = TryCurrent();
    if (!world || c._slot.world) return;
    c._slot.world = world;
    // The slot's index stays -1 for cameras: removal shifts the later ones, so a stored position
    // would go stale.
    world->_cameras.push_back(&c);
    world->_camerasDirty = true;
}

void RenderWorld::Leave(Camera& c) {
    RenderWorld* world = c._slot.world;
    if (!world) return;
    std::erase(world->_cameras, &c);
    world->_camerasDirty = true;
    c._slot.world = nullptr;
}

// Each pair below must name the same list in Join and Leave, since the stored index is only
// meaningful in the list it came from.
void RenderWorld::Join(MeshRenderer& r) {
    JoinList(&RenderWorld::_meshRenderers, r);
}
void RenderWorld::Leave(MeshRenderer& r) {
    LeaveList(&RenderWorld::_meshRenderers, r);
}
void RenderWorld::Join(SkinnedMeshRenderer& r) {
    JoinList(&RenderWorld::_skinnedRenderers, r);
}
void RenderWorld::Leave(SkinnedMeshRenderer& r) {
    LeaveList(&RenderWorld::_skinnedRenderers, r);
}
void RenderWorld::Join(SpriteRenderer& r) {
    JoinList(&RenderWorld::_sprites, r);
}
void RenderWorld::Leave(SpriteRenderer& r) {
    LeaveList(&RenderWorld::_sprites, r);
}
void RenderWorld::Join(TrailRenderer& r) {
    JoinList(&RenderWorld::_trails, r);
}
void RenderWorld::Leave(TrailRenderer& r) {
    LeaveList(&RenderWorld::_trails, r);
}
void RenderWorld::Join(ParticleSystem& p) {
    JoinList(&RenderWorld::_particles, p);
}
void RenderWorld::Leave(ParticleSystem& p) {
    LeaveList(&RenderWorld::_particles, p);
}
void RenderWorld::Join(TextLabel& l) {
    JoinList(&RenderWorld::_labels, l);
}
void RenderWorld::Leave(TextLabel& l) {
    LeaveList(&RenderWorld::_labels, l);
}

// Sorts only after a change and keeps the result, so a camera whose depth changes must have
// MarkCameraOrderDirty called. The sort is stable: depths 1, 0, 0 for A, B, C give B, C, A. The
// returned reference is to the cached list, which a later call may rewrite.
const std::vector<Camera*>& RenderWorld::Cameras() const {
    if (_camerasDirty) {
        _sortedCameras = _cameras;
        std::stable_sort(_sortedCameras.begin(), _sortedCameras.end(),
                         [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
        _camerasDirty = false;
    }
    return _sortedCameras;
}

Camera* RenderWorld::MainCamera() const {
    // Searches in joining order, so depth plays no part in which main camera is found.
    for (Camera* c : _cameras)
        if (c->IsMain()) return c;
    return nullptr;
}

void RenderWorld::AfterUpdate() {
    Clock* clock = Engine::Current<Clock>::TryGet();
    if (!clock) return;
    float dt = clock->DeltaTime();
    // Indexing with a fresh size check stays valid if the list grows during the loop, where an
    // iterator might not.
    for (std::size_t i = 0; i < _particles.size(); ++i) _particles[i]->Simulate(dt);
}

void RenderWorld::AfterLateUpdate() {
    Clock* clock = Engine::Current<Clock>::TryGet();
    if (!clock) return;
    float now = clock->Time();
    for (std::size_t i = 0; i < _trails.size(); ++i) _trails[i]->Sample(now);
}

namespace {

// Draws with equal keys share a batch. Materials are compared by main texture alone, so two
// different materials with the same texture can end up together.
auto BatchKey(const DrawItem& d) {
    return std::make_tuple(d.mesh->Id(), d.submesh, std::string_view(d.material->MainTexture()));
}

void AddMeshDraws(DrawList& out, const Mesh& mesh, const std::vector<MaterialPtr>& materials,
                  const Matrix4x4& world, float depth, int firstBone, int boneCount, float fog) {
    // Submeshes and materials are paired by index and the surplus is ignored: 3 submeshes with 2
    // materials draw submeshes 0 and 1. An empty material slot skips just its own submesh.
    int n = std::min(mesh.SubMeshCount(), static_cast<int>(materials.size()));
    for (int i = 0; i < n; ++i) {
        const Material* m = materials[static_cast<std::size_t>(i)].get();
        if (!m) continue;
        // The item holds plain pointers, so the mesh and material must outlive the draw list's
        // use.
        DrawItem item{&mesh, i, m, world, firstBone, boneCount, depth, fog};
        (m->Transparent() ? out.transparent : out.opaque).push_back(item);
    }
}

} // namespace

// The order of the steps matters. Static meshes are sorted and batched first, then skinned draws
// are appended behind them, because batches refer to positions in the opaque list and sorting it
// again would break them.
void RenderWorld::CollectDraws(const Camera& camera, DrawList& out) const {
    out.Clear();
    const Transform& eye = camera.GetTransform();
    Vector3 eyePosition = eye.Position();
    Vector3 forward = eye.Forward();
    LayerMask mask = camera.CullingMask();

    for (const MeshRenderer* r : _meshRenderers) {
        if (!r->GetMesh() || !mask.Contains(r->GetGameObject().Layer())) continue;
        const Matrix4x4& world = r->GetTransform().LocalToWorldMatrix();
        // Depth is measured along the view direction, not as a straight distance: from the origin
        // looking along (0, 0, 1), an object at (3, 0, 4) has depth 4, not 5.
        float depth = Vector3::Dot(world.GetPosition() - eyePosition, forward);
        AddMeshDraws(out, *r->GetMesh(), r->SharedMaterials(), world, depth, -1, 0, r->Fog() ? 1.0f : 0.0f);
    }
    // Nearest first within a batch: instances are drawn in order, and the depth test then spares the
    // shading of what the near ones hide.
    std::stable_sort(out.opaque.begin(), out.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        auto ka = BatchKey(a), kb = BatchKey(b);
        return ka != kb ? ka < kb : a.viewDepth < b.viewDepth;
    });
    // Sorting has put equal keys side by side, so comparing with the current batch's first draw is
    // enough. Keys X, X, Y give batches {0, 2} and {2, 1}.
    for (int i = 0, n = static_cast<int>(out.opaque.size()); i < n; ++i) {
        if (out.batches.empty() || BatchKey(out.opaque[static_cast<std::size_t>(out.batches.back().first)]) !=
                                       BatchKey(out.opaque[static_cast<std::size_t>(i)])) {
            out.batches.push_back({i, 0});
        }
        ++out.batches.back().count;
    }

    for (const SkinnedMeshRenderer* r : _skinnedRenderers) {
        if (!r->GetMesh() || !mask.Contains(r->GetGameObject().Layer())) continue;
        // All skinned meshes share one bone array. If the first adds 20 matrices and the second
        // 30, the second gets firstBone 20 and boneCount 30.
        int firstBone = static_cast<int>(out.bones.size());
        r->AppendBoneMatrices(out.bones);
        int boneCount = static_cast<int>(out.bones.size()) - firstBone;
        const Transform& root = r->RootBone() ? *r->RootBone() : r->GetTransform();
        float depth = Vector3::Dot(root.Position() - eyePosition, forward);
        std::size_t before = out.opaque.size();
        AddMeshDraws(out, *r->GetMesh(), r->SharedMaterials(), Matrix4x4::Identity(), depth, firstBone,
                     boneCount, r->Fog() ? 1.0f : 0.0f);
        // Each skinned draw is a batch of one, since it refers to its renderer's own range of
        // bones.
        for (std::size_t i = before; i < out.opaque.size(); ++i)
            out.batches.push_back({static_cast<int>(i), 1});
    }

    // Farthest first, so that nearer surfaces blend over those behind them. This runs last to
    // order static and skinned draws together, and these get no batches.
    std::stable_sort(out.transparent.begin(), out.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.viewDepth > b.viewDepth; });
}

} // namespace Engine
