#pragma once
// A street billboard on its post, and cover for one enemy. Intact, it shows an advert (the icon
// object with one of the advert materials); a hit breaks it into pieces that carry the advert's
// colour and fly apart under physics, while the board, the post and its colliders go, so later
// bullets pass through. The pieces are children with bodies of their own, kinematic and inactive
// until the break; their local poses are recorded on the first reset and restored on every reset.
//
// The last advert of the list is kept back: ResetIcon draws from all the others.
#include "combat/props/ItemView.h"
#include "platform/render/Material.h"

#include <vector>

namespace Engine {
class MeshRenderer;
class Rigidbody;
} // namespace Engine

namespace Game {

class BillBoardView final : public ItemMoveableView {
public:
    BillBoardView() { _itemType = Game::ItemType::BillBoard; }
    BillBoardView(const BillBoardView& other) = default;
    // Scene fields of a prop, and "PartOfBillBoard", "Icon", "Icons", "BillBoardMeshRenderer",
    // "ColumnMeshRenderer".
    static void Describe(Engine::ComponentType<BillBoardView>& t);

    // Turns the board about the vertical axis to face `point`.
    void SetTarget(Engine::Vector3 point);

    using ItemView::SetStartParameters;
    void SetStartParameters() override;
    // An advert drawn with `random` on the board.
    void ResetIcon(Utilities::SystemRandom& random);
    // Breaks the board. A zero `force` bursts the pieces out from the board's centre; any other is
    // the push every piece gets.
    void SetBillBoardPart(Engine::Vector3 force);

    UI::Pool::ComponentType PoolType() const override { return ExactType<BillBoardView>(); }

    const std::vector<Engine::Rigidbody*>& Parts() const { return _partOfBillBoard; }
    Engine::GameObject* Icon() const { return _icon; }
    const std::vector<Engine::MaterialPtr>& Icons() const { return _icons; }
    void SetIcons(std::vector<Engine::MaterialPtr> icons) { _icons = std::move(icons); }
    // The advert the board shows now (null when it has none).
    Engine::Material* CurrentIcon() const;
    bool IsBroken() const;

private:
    void SaveStartPositionAndRotation();
    void ResetStartParameters();

    std::vector<Engine::Rigidbody*> _partOfBillBoard;
    Engine::GameObject* _icon = nullptr;
    std::vector<Engine::MaterialPtr> _icons;
    Engine::MeshRenderer* _billBoardMeshRenderer = nullptr;
    Engine::MeshRenderer* _columnMeshRenderer = nullptr;
    std::vector<Engine::Vector3> _startPositions;
    std::vector<Engine::Vector3> _startRotations;
    bool _isSave = false;
};

} // namespace Game
