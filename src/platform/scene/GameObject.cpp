/*
 * Builds a scene object around its transform and decides when its components' hooks run. Changes
 * to the active flag go through RefreshActive, which works out the effective state from the object
 * and its parent, lets Activate run this object's hooks, then moves on to the children. Components
 * added to an active object are woken at once by Attach; on an inactive one they wait for
 * Activate. The Scene does the actual starting and stopping of components.
 */
#include "platform/scene/GameObject.h"

#include "platform/base/Assert.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace Engine {

GameObject::GameObject(Scene& scene, std::string name)
    : _scene(&scene), _name(std::move(name)), _life(std::make_shared<int>(0)) {
    // The transform is put in directly, not through Attach, so it takes slot 0 and no hook runs
    // during construction.
    auto transform = std::make_unique<Transform>();
    transform->_gameObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components may still read their transform while they go.
    while (!_components.empty()) _components.pop_back();
}

void GameObject::SetLayer(int layer) {
    Ensure(layer >= 0 && layer < Layers::kCount, "GameObject::SetLayer(): layer out of range");
    _layer = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : _transform->Children()) child->GetGameObject().SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActive();
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Ensure(component != nullptr, "GameObject::AddComponent(): no component");
    // typeid on a reference to the base gives the component's real type, which is what the
    // registry is asked for.
    const Component& made = *component;
    Ensure(ComponentRegistry::FindCopy(typeid(made)) != nullptr,
           "GameObject::AddComponent(): the component's type is not registered");
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Ensure(!_destroyPending, "GameObject::AddComponent(): the object is being destroyed");
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    if (_activeInHierarchy) {
        raw->_awoken = true;
        raw->Awake();
        // Awake may have disabled the component, deactivated the object or already started the
        // component, so all three are checked again.
        if (raw->_enabled && _activeInHierarchy && !raw->_taking) _scene->StartTaking(*raw);
    }
}

void GameObject::RefreshActive() {
    const Transform* parent = _transform->Parent();
    bool should = _activeSelf && !_isTemplate && !_destroyPending &&
                  (parent == nullptr || parent->GetGameObject()._activeInHierarchy);
    // Children depend on this object only through its effective state, so if that is unchanged the
    // subtree needs no walk.
    if (should == _activeInHierarchy) return;
    Activate(should);
    // Children follow; hooks above may have re-parented some, so walk by index on the live list.
    for (std::size_t i = 0; i < _transform->_children.size(); ++i)
        _transform->_children[i]->GetGameObject().RefreshActive();
}

void GameObject::Activate(bool activeInHierarchy) {
    _activeInHierarchy = activeInHierarchy;
    // Hooks may add components and make the vector reallocate, so the loop goes by index and reads
    // the size each time.
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (activeInHierarchy) {
            if (!_activeInHierarchy) return; // a hook deactivated us again
            if (!c->_awoken) {
                c->_awoken = true;
                c->Awake();
            }
            if (c->_enabled && !c->_taking && !c->_destroyPending && _activeInHierarchy)
                _scene->StartTaking(*c);
        } else if (c->_taking) {
            _scene->StopTaking(*c);
        }
    }
}

GameObject* GameObject::ParentObject() const {
    Transform* parent = _transform->Parent();
    return parent ? &parent->GetGameObject() : nullptr;
}

int GameObject::ChildCount() const {
    return _transform->ChildCount();
}

GameObject* GameObject::ChildObject(int index) const {
    return &_transform->Child(index)->GetGameObject();
}

GameObject* GameObject::FindChild(std::string_view path) const {
    Transform* t = _transform->Find(path);
    return t ? &t->GetGameObject() : nullptr;
}

} // namespace Engine
