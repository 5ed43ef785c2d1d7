#pragma once
// A component type as a value: its identity (the pool's key) and how to find a component of that
// type on an object. Lets the pools hand out components of any type behind a virtual interface.
#include "platform/scene/GameObject.h"

#include <typeindex>

namespace Game::UI::Pool {

struct ComponentType {
    std::type_index id;
    Engine::Component* (*find)(const Engine::GameObject& object);

    template <class T>
    static ComponentType Of() {
        return {typeid(T), [](const Engine::GameObject& object) -> Engine::Component* {
                    return object.GetComponent<T>();
                }};
    }
};

} // namespace Game::UI::Pool
