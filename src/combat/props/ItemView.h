#pragma once
// The base of every prop on the street (billboards, dumpsters, barrels, bottles, ...). A prop
// raises its own ITEM_HIT when a bullet strikes one of its colliders; an enemy hiding behind it
// listens to leave cover at once. The kinds set their ItemType in SetStartParameters.
#include "core/listeners/Event.h"
#include "game/manager/GameEnums.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

#include <vector>

namespace Engine {
class Collider;
}

namespace Game {

class ItemView : public Engine::Component {
public:
    static constexpr float kFullCircleAngels = 360.0f;
    static constexpr float kHalfCircleAngel = 180.0f;

    ItemView() = default;
    // A copy starts with no handlers of its own.
    ItemView(const ItemView& other)
        : Engine::Component(other), _colliders(other._colliders), _itemType(other._itemType) {}
    ~ItemView() override = default;

    Core::Event<> ITEM_HIT;

    Game::ItemType ItemType() const { return _itemType; }
    Engine::Vector3 Position() const;
    void SetPosition(Engine::Vector3 position);

    // When `collider` is one of this prop's, raises ITEM_HIT and answers true.
    bool IsHited(const Engine::Collider* collider);

    virtual void SetStartParameters() { _itemType = Game::ItemType::None; }

protected:
    std::vector<Engine::Collider*> _colliders;
    Game::ItemType _itemType = Game::ItemType::None;
};

} // namespace Game
