/*
 * A bottle changes between an intact body and a set of loose shards. SetStartParameters makes it
 * whole and saves the shards' poses on its first call, so it must run before SetBottlePart
 * shatters it. The intact mesh's enabled flag tells the two states apart.
 */
#include "combat/props/BottleView.h"

#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Game {

void BottleView::Describe(Engine::ComponentType<BottleView>& t) {
    t.Inherit(&ItemView::Describe)
        .Field("PartOfBottle", &BottleView::_partOfBottle)
        .Field("MeshRenderer", &BottleView::_meshRenderer);
}

void BottleView::SetStartParameters() {
    ItemView::SetStartParameters();
    _itemType = Game::ItemType::Bottle;
    _moveType = ItemMoveType::Moveable;
    // Later calls skip this, as the shards may have fallen by then; the saved poses stay matched
    // to them by index.
    if (!_isSave) {
        _isSave = true;
        for (Engine::Rigidbody* part : _partOfBottle) {
            _startPositions.push_back(part->GetTransform().LocalPosition());
            _startRotations.push_back(part->GetTransform().LocalEulerAngles());
        }
    }
    if (_rigidbody) _rigidbody->SetIsKinematic(false);
    SetCollidersEnable(true);
    if (_meshRenderer) _meshRenderer->SetEnabled(true);
    for (std::size_t i = 0; i < _partOfBottle.size(); ++i) {
        Engine::Rigidbody* part = _partOfBottle[i];
        part->GetGameObject().SetActive(false);
        part->SetIsKinematic(true);
        part->GetTransform().SetLocalPosition(_startPositions[i]);
        part->GetTransform().SetLocalEulerAngles(_startRotations[i]);
    }
    // Applied on every reset, so a Size changed since the last one takes effect here.
    GetTransform().SetLocalScale(Engine::Vector3(Size, Size, Size));
}

void BottleView::SetBottlePart() {
    // The shards take the bottle's motion (the hit's push included); the emptied body would
    // otherwise fall through the street with nothing to collide with.
    const Engine::Vector3 velocity = _rigidbody ? _rigidbody->Velocity() : Engine::Vector3::Zero();
    // Stops the body only after its velocity has been read for the shards.
    if (_rigidbody) _rigidbody->SetIsKinematic(true);
    SetCollidersEnable(false);
    if (_meshRenderer) _meshRenderer->SetEnabled(false);
    for (Engine::Rigidbody* part : _partOfBottle) {
        part->GetGameObject().SetActive(true);
        part->SetIsKinematic(false);
        part->SetVelocity(velocity);
    }
}

// Without a mesh renderer there is nothing to tell the states apart, and the answer is false.
bool BottleView::IsBroken() const {
    return _meshRenderer != nullptr && !_meshRenderer->Enabled();
}

void ColaBottleView::Describe(Engine::ComponentType<ColaBottleView>& t) {
    t.Inherit(&BottleView::Describe);
}

void ColaBottleView::SetStartParameters() {
    BottleView::SetStartParameters();
    // Set after the base call, which has just made the type Bottle.
    _itemType = Game::ItemType::ColaBottle;
}

} // namespace Game
