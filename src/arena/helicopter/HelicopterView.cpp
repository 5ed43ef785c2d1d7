/*
 * Passes requests on to the scene objects that Describe binds to the fields. The rope, the
 * colliders, the body and its materials may be left out of the scene: the requests that use them
 * then do nothing instead of failing.
 */
#include "arena/helicopter/HelicopterView.h"

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/render/MeshDescriptions.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneValue.h"
#include "platform/scene/Transform.h"

namespace Game {

void HelicopterView::Describe(Engine::ComponentType<HelicopterView>& t) {
    t.Field("PointRadar", &HelicopterView::_pointRadar)
        .Field("Rope", &HelicopterView::_rope)
        .Field("LadderAnimator", &HelicopterView::_ladderAnimator)
        .Field("MeshRenderer", &HelicopterView::_meshRenderer)
        .Custom("Materials",
                [](HelicopterView& view, const Engine::SceneValue& value) {
                    view._materials = Engine::MeshDescriptions::ReadMaterialList(value);
                })
        .Field("Colliders", &HelicopterView::_colliders);
}

Engine::Vector3 HelicopterView::Position() const {
    return GetTransform().Position();
}

void HelicopterView::SetPosition(Engine::Vector3 position) {
    GetTransform().SetPosition(position);
}

Engine::Vector3 HelicopterView::Rotation() const {
    return GetTransform().LocalEulerAngles();
}

void HelicopterView::SetRotation(Engine::Vector3 eulerAngles) {
    GetTransform().SetLocalEulerAngles(eulerAngles);
}

void HelicopterView::SetRope(Engine::Vector3 localPosition) {
    if (_rope) _rope->SetLocalPosition(localPosition);
}

void HelicopterView::SetColliders(bool value) {
    for (Engine::Collider* collider : _colliders)
        if (collider) collider->SetEnabled(value);
}

void HelicopterView::SetBaseColor() {
    if (!_meshRenderer || _materials.empty()) return;
    // The index is used unchecked below, so the upper bound has to be exclusive: four materials
    // give 0 to 3. An empty list, which has no index to draw, was turned away above.
    const int index = Engine::Random::Current().Range(0, static_cast<int>(_materials.size()));
    // Works on a copy of the list and exchanges slot 0, so the body's further slots keep their
    // materials; a body without any gets one slot first.
    std::vector<Engine::MaterialPtr> materials = _meshRenderer->SharedMaterials();
    if (materials.empty()) materials.resize(1);
    materials[0] = _materials[static_cast<std::size_t>(index)];
    _meshRenderer->SetMaterials(std::move(materials));
}

} // namespace Game
