/*
 * Flattens a scene subtree into a list by recursion; the object overload converts the transform
 * overload's result, so both give the same order.
 */
#include "core/utilities/FindAllChild.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace Game::Utilities {
namespace {

// Appends to the caller's list and leaves out `transform` itself, so a leaf adds nothing.
void Collect(const Engine::Transform& transform, std::vector<Engine::Transform*>& out) {
    for (Engine::Transform* child : transform.Children()) {
        out.push_back(child);
        Collect(*child, out);
    }
}

} // namespace

std::vector<Engine::Transform*> FindAllChild::GetAllChilds(const Engine::Transform& transform) {
    std::vector<Engine::Transform*> out;
    Collect(transform, out);
    return out;
}

std::vector<Engine::GameObject*> FindAllChild::GetAllChilds(const Engine::GameObject& object) {
    std::vector<Engine::GameObject*> out;
    for (Engine::Transform* t : GetAllChilds(object.GetTransform())) out.push_back(&t->GetGameObject());
    return out;
}

} // namespace Game::Utilities
