#pragma once
// Maps objects and components of a copied tree to their copies, so the copy's references point
// inside the copy. References to anything outside the copied tree are kept as they are.
#include "platform/scene/Fwd.h"

#include <type_traits>
#include <unordered_map>

namespace Engine {

class ReferenceMap {
public:
    void Add(const GameObject* original, GameObject* copy) { _objects[original] = copy; }
    void Add(const Component* original, Component* copy) { _components[original] = copy; }

    GameObject* Map(GameObject* original) const {
        auto it = _objects.find(original);
        return it == _objects.end() ? original : it->second;
    }
    Component* Map(Component* original) const {
        auto it = _components.find(original);
        return it == _components.end() ? original : it->second;
    }
    // Remaps a reference field of any component type in place.
    template <class T>
    void Remap(T*& reference) const {
        if constexpr (std::is_same_v<std::remove_cv_t<T>, GameObject>) {
            reference = Map(const_cast<GameObject*>(reference));
        } else {
            if (reference)
                reference = static_cast<T*>(
                    Map(static_cast<Component*>(const_cast<std::remove_cv_t<T>*>(reference))));
        }
    }

private:
    std::unordered_map<const GameObject*, GameObject*> _objects;
    std::unordered_map<const Component*, Component*> _components;
};

} // namespace Engine
