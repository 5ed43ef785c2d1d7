#pragma once
// The base of every prop on the street (billboards, dumpsters, barrels, bottles, ...). A prop
// raises its own ITEM_HIT when a bullet strikes one of its colliders; an enemy hiding behind it
// listens to leave cover at once. Each kind knows its ItemType from the start (a fresh copy of a
// template already answers it) and sets it again, with its move type, in SetStartParameters, which
// also puts a pooled prop back as new.
#include "core/listeners/Event.h"
#include "core/pool/ComponentType.h"
#include "game/manager/GameEnums.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <typeinfo>
#include <vector>

namespace Engine {
class Collider;
class Rigidbody;
} // namespace Engine

namespace Game::Utilities {
class SystemRandom;
}

namespace Game {

// Moveable props have a free body that hits push; the others stand fast.
enum class ItemMoveType : int { Moveable = 0, NotMoveable = 1 };

class ItemView : public Engine::Component {
public:
    static constexpr float kFullCircleAngels = 360.0f;
    static constexpr float kHalfCircleAngel = 180.0f;

    ItemView() = default;
    // A copy starts with no handlers of its own.
    ItemView(const ItemView& other)
        : Engine::Component(other), Size(other.Size), _rigidbody(other._rigidbody),
          _colliders(other._colliders), _itemType(other._itemType), _moveType(other._moveType) {}
    ~ItemView() override = default;
    // Scene fields "Rigidbody", "Colliders", "Size", for the kinds' Describe.
    static void Describe(Engine::FieldList<ItemView>& t);

    Core::Event<> ITEM_HIT;

    float Size = 1.0f; // uniform scale, used by bottles

    Game::ItemType ItemType() const { return _itemType; }
    ItemMoveType MoveType() const { return _moveType; }
    Engine::Vector3 Position() const;
    void SetPosition(Engine::Vector3 position);
    Engine::Rigidbody* Body() const { return _rigidbody; }
    const std::vector<Engine::Collider*>& Colliders() const { return _colliders; }

    // When `collider` is one of this prop's, raises ITEM_HIT and answers true.
    bool IsHited(const Engine::Collider* collider);

    // A random turn about the vertical axis.
    void SetRotation(Utilities::SystemRandom& random);
    // Turned to face back along a viewing direction of `angle` degrees (towards whoever looks).
    void SetRotation(float angle);

    virtual void SetStartParameters();
    virtual void SetStartParameters(Utilities::SystemRandom& random);

    // The pool key of this prop's kind: its exact type, so a bottle request never takes a cola
    // bottle's template. Every kind the props module places gives its own.
    virtual UI::Pool::ComponentType PoolType() const { return ExactType<ItemView>(); }

protected:
    template <class T>
    static UI::Pool::ComponentType ExactType() {
        return {typeid(T), [](const Engine::GameObject& object) -> Engine::Component* {
                    for (const auto& component : object.Components())
                        if (typeid(*component) == typeid(T)) return component.get();
                    return nullptr;
                }};
    }

    void SetCollidersEnable(bool value);
    void ResetBody();

    Engine::Rigidbody* _rigidbody = nullptr;
    std::vector<Engine::Collider*> _colliders;
    Game::ItemType _itemType = Game::ItemType::None;
    ItemMoveType _moveType = ItemMoveType::Moveable;
};

// A prop with a free body.
class ItemMoveableView : public ItemView {
public:
    ItemMoveableView() = default;
    ItemMoveableView(const ItemMoveableView& other) = default;

    // An impulse on the prop's body (nothing when the body is kinematic or missing).
    void SetImpulse(Engine::Vector3 force);
};

// A prop fixed to the street.
class ItemNotMoveableView : public ItemView {
public:
    ItemNotMoveableView() { _moveType = ItemMoveType::NotMoveable; }
    ItemNotMoveableView(const ItemNotMoveableView& other) = default;
};

} // namespace Game
