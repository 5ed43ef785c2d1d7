#pragma once
// What the two pools have in common. A pool copies a template on demand, hands out a component of
// the copy (active, under the pool's content parent) and, on release, deactivates the copy and
// keeps it for the next request, oldest first. Owners release what they took when they are
// disposed; releasing a component twice is harmless.
#include "core/pool/ComponentType.h"

#include <typeindex>

namespace Engine {
class Transform;
}

namespace Game::UI::Pool {

class IComponentPoolFactory {
public:
    virtual ~IComponentPoolFactory() = default;

    // The parent of handed-out copies.
    virtual Engine::Transform* Content() const = 0;
    // Copies handed out now.
    virtual int CountInstances() const = 0;

    // A T of a free or new copy, at the pool's default sibling position; null when the template
    // has no T.
    template <class T>
    T* Get() {
        return static_cast<T*>(GetByType(ComponentType::Of<T>()));
    }
    // The same, placed at sibling position `sublingIndex` under its parent.
    template <class T>
    T* Get(int sublingIndex) {
        return static_cast<T*>(GetByType(ComponentType::Of<T>(), sublingIndex));
    }
    template <class T>
    void Release(T* component) {
        ReleaseAs(typeid(T), component);
    }

    virtual Engine::Component* GetByType(const ComponentType& type) = 0;
    virtual Engine::Component* GetByType(const ComponentType& type, int sublingIndex) = 0;
    // Gives back the copy `component` belongs to, filed under `key`.
    virtual void ReleaseAs(std::type_index key, Engine::Component* component) = 0;
    // Gives back every handed-out copy.
    virtual void ReleaseAllInstances() = 0;
    virtual void Dispose() = 0;
};

} // namespace Game::UI::Pool
