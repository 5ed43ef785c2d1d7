#pragma once
// A named object in the scene: a Transform, a layer, an active flag and a list of components.
// Objects are created and destroyed through the Scene, which owns them; Destroy is deferred to the
// end of the frame so that code still running on the object stays safe.
#include "platform/scene/Component.h"
#include "platform/scene/ComponentRegistry.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    // Also sets the layer of every descendant.
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Enable and disable hooks of this object and its descendants run inside this call.
    void SetActive(bool active);

    Transform& GetTransform() const { return *_transform; }
    Scene& GetScene() const { return *_scene; }
    // A stored template (or part of one): never active, copied with Scene::Instantiate.
    bool IsTemplate() const { return _isTemplate; }
    bool IsDestroyPending() const { return _destroyPending; }
    // Expires when the object is freed; lets long-lived holders (tweens) notice a destroyed target.
    std::weak_ptr<const void> LifeToken() const { return _life; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        ComponentRegistry::EnsureCopy<T>();
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // A component made by type name (the scene loader); its type must be registered so copies work.
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->ParentObject())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    // This object, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && !_isTemplate) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (int i = 0, n = ChildCount(); i < n; ++i)
            if (T* t = ChildObject(i)->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && !_isTemplate) return;
        GetComponents(out);
        for (int i = 0, n = ChildCount(); i < n; ++i)
            ChildObject(i)->GetComponentsInChildren(out, includeInactive);
    }

    GameObject* ParentObject() const;
    int ChildCount() const;
    GameObject* ChildObject(int index) const;
    // Descendant by a path of child names, "Body/Head".
    GameObject* FindChild(std::string_view path) const;

private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component);
    // Recomputes active-in-hierarchy for this subtree and runs the hooks that follow from it.
    void RefreshActive();
    void Activate(bool activeInHierarchy);

    Scene* _scene;
    std::string _name;
    std::vector<std::unique_ptr<Component>> _components; // [0] is the transform
    Transform* _transform = nullptr;
    std::shared_ptr<const void> _life;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _isTemplate = false;
    bool _destroyPending = false;
};

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}

} // namespace Engine
