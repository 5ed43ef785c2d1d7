/*
 * A billboard is either whole, with renderers and colliders on and its pieces inactive, or broken,
 * with all of that reversed. SetStartParameters makes it whole from poses saved on its first call,
 * so it has to run before the first break. ResetIcon chooses the advert, and SetBillBoardPart
 * breaks the board and passes the advert's material to the pieces. The icon's active flag also
 * serves as the record of the state, which IsBroken reads.
 */
#include "combat/props/BillBoardView.h"

#include "core/utilities/SystemRandom.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshDescriptions.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Game {

namespace {

// Compared with a squared length, so a push shorter than 0.00001 counts as none.
constexpr float kZeroForce = 1e-10f;
constexpr float kBurstStrength = 1.0f;
constexpr float kBurstRadius = 500.0f;

Engine::MeshRenderer* IconRenderer(Engine::GameObject* icon) {
    return icon ? icon->GetComponent<Engine::MeshRenderer>() : nullptr;
}

} // namespace

void BillBoardView::Describe(Engine::ComponentType<BillBoardView>& t) {
    t.Inherit(&ItemView::Describe)
        .Field("PartOfBillBoard", &BillBoardView::_partOfBillBoard)
        .Field("Icon", &BillBoardView::_icon)
        .Custom("Icons",
                [](BillBoardView& view, const Engine::SceneValue& value) {
                    view._icons = Engine::MeshDescriptions::ReadMaterialList(value);
                })
        .Field("BillBoardMeshRenderer", &BillBoardView::_billBoardMeshRenderer)
        .Field("ColumnMeshRenderer", &BillBoardView::_columnMeshRenderer);
}

void BillBoardView::SetTarget(Engine::Vector3 point) {
    Engine::Transform& transform = GetTransform();
    // Levelling the point with the board keeps LookAt from tilting it: for a board at height 3, a
    // point at height 0 is treated as if at 3.
    point.y = transform.Position().y;
    transform.LookAt(point);
}

void BillBoardView::SetStartParameters() {
    ItemView::SetStartParameters();
    _itemType = Game::ItemType::BillBoard;
    _moveType = ItemMoveType::Moveable;
    // Saved once, while the pieces still sit where the scene put them; saving after a break would
    // record scattered poses. A copied board takes over the flag together with the saved poses.
    if (!_isSave) SaveStartPositionAndRotation();
    ResetStartParameters();
}

// Keeps one entry per piece in the order of _partOfBillBoard, because ResetStartParameters matches
// them by index.
void BillBoardView::SaveStartPositionAndRotation() {
    _isSave = true;
    _startPositions.clear();
    _startRotations.clear();
    for (Engine::Rigidbody* part : _partOfBillBoard) {
        const Engine::Transform& transform = part->GetTransform();
        _startPositions.push_back(transform.LocalPosition());
        _startRotations.push_back(transform.LocalEulerAngles());
    }
}

void BillBoardView::ResetStartParameters() {
    SetCollidersEnable(true);
    for (std::size_t i = 0; i < _partOfBillBoard.size(); ++i) {
        Engine::Rigidbody* part = _partOfBillBoard[i];
        part->GetGameObject().SetActive(false);
        // The piece is taken out of the simulation before it is moved back, so leftover motion
        // does not carry it off again.
        part->SetIsKinematic(true);
        Engine::Transform& transform = part->GetTransform();
        transform.SetLocalPosition(_startPositions[i]);
        transform.SetLocalEulerAngles(_startRotations[i]);
    }
    if (_billBoardMeshRenderer) _billBoardMeshRenderer->SetEnabled(true);
    if (_columnMeshRenderer) _columnMeshRenderer->SetEnabled(true);
    if (_icon) _icon->SetActive(true);
}

void BillBoardView::ResetIcon(Utilities::SystemRandom& random) {
    Engine::MeshRenderer* renderer = IconRenderer(_icon);
    const int count = static_cast<int>(_icons.size());
    // One advert is the only choice: drawing from [0, count - 1) would draw from nothing.
    if (renderer != nullptr && count > 0) {
        // The upper bound is left out: four adverts give index 0, 1 or 2, and two always give 0.
        const int index = count == 1 ? 0 : random.Next(0, count - 1);
        renderer->SetMaterial(_icons[static_cast<std::size_t>(index)]);
    }
    if (_icon) _icon->SetActive(true);
}

Engine::Material* BillBoardView::CurrentIcon() const {
    Engine::MeshRenderer* renderer = IconRenderer(_icon);
    return renderer ? renderer->SharedMaterial() : nullptr;
}

// A board without an icon reports false even after a break.
bool BillBoardView::IsBroken() const {
    return _icon != nullptr && !_icon->ActiveSelf();
}

void BillBoardView::SetBillBoardPart(Engine::Vector3 force) {
    SetCollidersEnable(false);
    Engine::MeshRenderer* iconRenderer = IconRenderer(_icon);
    // Stays null when the icon has no renderer or material, and the pieces then keep their own.
    Engine::MaterialPtr advert =
        iconRenderer && iconRenderer->MaterialCount() > 0 ? iconRenderer->SharedMaterials()[0] : nullptr;
    if (_icon) _icon->SetActive(false);
    if (_billBoardMeshRenderer) _billBoardMeshRenderer->SetEnabled(false);
    if (_columnMeshRenderer) _columnMeshRenderer->SetEnabled(false);

    // Without a board renderer the burst starts from the prop's own position.
    const Engine::Vector3 centre =
        _billBoardMeshRenderer ? _billBoardMeshRenderer->GetTransform().Position() : Position();
    const bool burst = force.SqrMagnitude() < kZeroForce;
    for (Engine::Rigidbody* part : _partOfBillBoard) {
        if (advert)
            if (auto* renderer = part->GetGameObject().GetComponent<Engine::MeshRenderer>())
                renderer->SetMaterial(advert);
        part->GetGameObject().SetActive(true);
        // Must come before the push, since a kinematic body does not respond to forces.
        part->SetIsKinematic(false);
        if (burst)
            part->AddExplosionForce(kBurstStrength, centre, kBurstRadius, 0.0f, Engine::ForceMode::Impulse);
        else
            part->AddForce(force, Engine::ForceMode::Impulse);
    }
}

} // namespace Game
