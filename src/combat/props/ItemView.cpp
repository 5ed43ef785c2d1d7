#include "combat/props/ItemView.h"

#include "platform/scene/Transform.h"

#include <algorithm>

namespace Game {

Engine::Vector3 ItemView::Position() const {
    return GetTransform().Position();
}

void ItemView::SetPosition(Engine::Vector3 position) {
    GetTransform().SetPosition(position);
}

bool ItemView::IsHited(const Engine::Collider* collider) {
    if (std::find(_colliders.begin(), _colliders.end(), collider) == _colliders.end()) return false;
    ITEM_HIT.Invoke();
    return true;
}

} // namespace Game
