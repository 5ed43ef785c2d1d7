/*
 * Supplies the bone matrices and bounds for drawing a skinned mesh, and is in the render world
 * only between OnEnable() and OnDisable(). Bones and the root bone are borrowed pointers that
 * RemapReferences() redirects after a copy.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/render/RenderWorld.h"
#include "platform/scene/ReferenceMap.h"
#include "platform/scene/Transform.h"

#include <algorithm>

namespace Engine {

// The slot is left out, so a copy starts with its own default one; its bones still point at the
// original's until remapped.
SkinnedMeshRenderer::SkinnedMeshRenderer(const SkinnedMeshRenderer& other)
    : Renderer(other), _mesh(other._mesh), _bones(other._bones), _rootBone(other._rootBone) {}

SkinnedMeshRenderer::~SkinnedMeshRenderer() {
    RenderWorld::Leave(*this);
}

void SkinnedMeshRenderer::OnEnable() {
    RenderWorld::Join(*this);
}
void SkinnedMeshRenderer::OnDisable() {
    RenderWorld::Leave(*this);
}

void SkinnedMeshRenderer::RemapReferences(const ReferenceMap& map) {
    for (Transform*& bone : _bones) map.Remap(bone);
    map.Remap(_rootBone);
}

void SkinnedMeshRenderer::AppendBoneMatrices(std::vector<Matrix4x4>& out) const {
    // Without a mesh one matrix still goes out. With a mesh of 3 bones and 2 transforms set, the
    // third matrix uses this renderer's own.
    int count = std::max(_mesh ? _mesh->BoneCount() : 1, 1);
    const Matrix4x4& own = GetTransform().LocalToWorldMatrix();
    for (int i = 0; i < count; ++i) {
        auto index = static_cast<std::size_t>(i);
        Transform* bone = index < _bones.size() ? _bones[index] : nullptr;
        const Matrix4x4& world = bone ? bone->LocalToWorldMatrix() : own;
        if (_mesh && index < _mesh->BindPoses().size()) {
            out.push_back(world * _mesh->BindPoses()[index]);
        } else {
            out.push_back(world);
        }
    }
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    const Transform& root = _rootBone ? *_rootBone : GetTransform();
    if (!_mesh) return Bounds(root.Position(), Vector3::Zero());
    return TransformBounds(_mesh->GetBounds(), root.LocalToWorldMatrix());
}

} // namespace Engine
