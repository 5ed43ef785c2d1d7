/*
 * Owns the scene's objects and drives their lifetime: creation, copying, per-frame calls and
 * deferred destruction. Components that take part and want frame calls sit in _frameList, each
 * remembering its slot; leaving only nulls the slot, and CompactFrameList closes the holes once a
 * walk is over. Start calls wait in _pendingStarts until the next fixed or normal update. Destroy
 * only marks and queues, and FlushDestroyed later runs the hooks and frees the memory, so it must
 * be called outside the frame walks.
 */
#include "platform/scene/Scene.h"

#include "platform/base/Assert.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ReferenceMap.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <string>

namespace Engine {

Scene::Scene() {
    _templateRoot.reset(new GameObject(*this, "<templates>"));
    _templateRoot->_isTemplate = true;
}

Scene::~Scene() {
    // Teardown runs no hooks: components may reach services that are already gone.
    _frameList.clear();
    // Both lists hold plain pointers into the objects, so they are emptied before the objects are
    // freed.
    _pendingStarts.clear();
    _objects.clear();
}

GameObject* Scene::NewObject(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = object.get();
    _objects.emplace(raw, std::move(object));
    return raw;
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    GameObject* object = NewObject(std::move(name));
    if (parent) {
        // An object made under a template becomes part of it, which keeps it inactive and out of
        // the roots.
        object->_isTemplate = parent->GetGameObject().IsTemplate();
        object->_transform->_parent = parent;
        parent->_children.push_back(object->_transform);
    } else {
        AddRoot(object);
    }
    object->RefreshActive();
    return object;
}

// No RefreshActive is needed here: objects begin inactive and a template stays so.
GameObject* Scene::CreateTemplate(std::string name) {
    GameObject* object = NewObject(std::move(name));
    object->_isTemplate = true;
    object->_transform->_parent = _templateRoot->_transform;
    _templateRoot->_transform->_children.push_back(object->_transform);
    return object;
}

GameObject* Scene::FindTemplate(std::string_view name) const {
    for (Transform* t : _templateRoot->_transform->Children())
        if (t->GetGameObject().Name() == name) return &t->GetGameObject();
    return nullptr;
}

// Copies depth first, recording each original and its copy in the map. Only the outermost call has
// a null parent, and that call remaps the references once the tree is complete. The copy is not
// marked as a template even when the original is, so instantiating a template gives a live object.
GameObject* Scene::CopyTree(const GameObject& original, Transform* parent, ReferenceMap& map) {
    GameObject* copy = NewObject(original.Name());
    copy->_layer = original._layer;
    copy->_activeSelf = original._activeSelf;
    map.Add(&original, copy);

    const Transform& from = *original._transform;
    Transform& to = *copy->_transform;
    to._localPosition = from._localPosition;
    to._localRotation = from._localRotation;
    to._localScale = from._localScale;
    to._eulerHint = from._eulerHint;
    to._eulerHintValid = from._eulerHintValid;
    map.Add(static_cast<const Component*>(&from), static_cast<Component*>(&to));
    if (parent) {
        to._parent = parent;
        parent->_children.push_back(&to);
    }

    // Slot 0 is skipped because NewObject already made the copy's transform, whose values were
    // copied above.
    for (std::size_t i = 1; i < original._components.size(); ++i) {
        const Component& component = *original._components[i];
        ComponentRegistry::CloneFn clone = ComponentRegistry::FindCopy(typeid(component));
        Ensure(clone != nullptr, "Scene::Instantiate(): a component type cannot be copied");
        std::unique_ptr<Component> c = clone(component);
        c->_gameObject = copy;
        map.Add(&component, c.get());
        // Pushed directly instead of through Attach, which could run Awake while references still
        // point at the original tree.
        copy->_components.push_back(std::move(c));
    }
    for (Transform* child : from.Children()) CopyTree(child->GetGameObject(), &to, map);
    if (!parent) {
        // The whole tree exists now: point its references at the copy before any hook runs.
        std::vector<GameObject*> stack{copy};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            for (const auto& c : o->_components) {
                ComponentRegistry::RemapFields(*c, map);
                c->RemapReferences(map);
            }
            for (Transform* child : o->_transform->Children()) stack.push_back(&child->GetGameObject());
        }
    }
    return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    Ensure(!original._destroyPending, "Scene::Instantiate(): the original is being destroyed");
    ReferenceMap map;
    // The parent is passed as null even when one is given, since that is what makes CopyTree remap
    // the references.
    GameObject* copy = CopyTree(original, nullptr, map);
    AddRoot(copy);
    if (parent) {
        copy->_transform->SetParent(parent, worldPositionStays);
    }
    // Activation comes last, so Awake and OnEnable see the copy under its parent with its
    // references in place.
    copy->RefreshActive();
    return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               Transform* parent) {
    ReferenceMap map;
    GameObject* copy = CopyTree(original, nullptr, map);
    AddRoot(copy);
    if (parent) copy->_transform->SetParent(parent, false);
    // The pose is set after parenting and before activation, so hooks find the object already in
    // place.
    copy->_transform->SetPositionAndRotation(position, rotation);
    copy->RefreshActive();
    return copy;
}

void Scene::AddRoot(GameObject* object) {
    if (!object->_isTemplate) _roots.push_back(object);
}

void Scene::RemoveRoot(GameObject* object) {
    auto it = std::find(_roots.begin(), _roots.end(), object);
    if (it != _roots.end()) _roots.erase(it);
}

// The component is flagged and listed before OnEnable runs, so a hook that disables it again finds
// a valid slot for StopTaking to clear.
void Scene::StartTaking(Component& c) {
    c._taking = true;
    if (c._receivesFrameCalls) {
        c._frameSlot = static_cast<int>(_frameList.size());
        _frameList.push_back(&c);
        if (!c._started) _pendingStarts.push_back(&c);
    }
    c.OnEnable();
}

void Scene::StopTaking(Component& c) {
    c._taking = false;
    if (c._frameSlot >= 0) {
        // The slot is nulled, not erased, because a frame walk may be under way and the other
        // components' slot numbers must stay right.
        _frameList[static_cast<std::size_t>(c._frameSlot)] = nullptr;
        c._frameSlot = -1;
        ++_frameListHoles;
    }
    c.OnDisable();
}

void Scene::RunStarts() {
    // Starts queued by other Starts run in the same pass.
    for (std::size_t i = 0; i < _pendingStarts.size(); ++i) {
        Component* c = _pendingStarts[i];
        // A component switched off and on before its Start is queued twice; the second entry is
        // skipped here because _started is set. One that is off now is dropped, and StartTaking
        // queues it again later.
        if (c->_started || !c->_taking || c->IsDestroyPending()) continue;
        c->_started = true;
        c->Start();
    }
    _pendingStarts.clear();
}

// Moves the live entries forward in order and renumbers them: [A, null, B] becomes [A, B], with
// B's slot going from 2 to 1. It must not run during a walk, which goes by index.
void Scene::CompactFrameList() {
    if (_frameListHoles == 0) return;
    std::size_t w = 0;
    for (Component* c : _frameList) {
        if (!c) continue;
        c->_frameSlot = static_cast<int>(w);
        _frameList[w++] = c;
    }
    _frameList.resize(w);
    _frameListHoles = 0;
}

namespace {
template <class Call>
void RunFrame(std::vector<Component*>& list, Call call) {
    // Components that begin taking part during the walk get their first call next frame.
    std::size_t n = list.size();
    // The list is indexed afresh on each step because a call may add components and make the
    // vector reallocate.
    for (std::size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i];
        if (c && c->HasStarted() && !c->IsDestroyPending()) call(*c);
    }
}
} // namespace

void Scene::RunFixedUpdate() {
    RunStarts();
    RunFrame(_frameList, [](Component& c) { c.FixedUpdate(); });
    CompactFrameList();
}

void Scene::RunUpdate() {
    RunStarts();
    RunFrame(_frameList, [](Component& c) { c.Update(); });
    CompactFrameList();
}

// Does not run pending Starts, so a component enabled during Update waits for the next fixed or
// normal update.
void Scene::RunLateUpdate() {
    RunFrame(_frameList, [](Component& c) { c.LateUpdate(); });
    CompactFrameList();
}

// Marks the whole subtree at once but queues only its top object, since freeing that takes the
// descendants along. Null or an object already marked is ignored.
void Scene::Destroy(GameObject* object) {
    if (!object || object->_destroyPending) return;
    Ensure(!object->_isTemplate, "Scene::Destroy(): object is a template");
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->_destroyPending = true;
        for (Transform* child : o->_transform->Children()) stack.push_back(&child->GetGameObject());
    }
    _destroyedObjects.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->_destroyPending) return;
    Ensure(dynamic_cast<Transform*>(component) == nullptr,
           "Scene::Destroy(): a transform goes with its object");
    // From here on the frame walks skip the component, but OnDisable and OnDestroy wait for
    // FlushDestroyed.
    component->_destroyPending = true;
    _destroyedComponents.push_back(component);
}

// Frees an object and its subtree without running hooks; FlushDestroyed has run them by then.
// Frame slots and queued Starts are cleared first, as they point at components about to go.
void Scene::FreeObject(GameObject* object) {
    // Children first, so every object leaves a consistent parent behind.
    while (!object->_transform->_children.empty())
        FreeObject(&object->_transform->_children.back()->GetGameObject());
    for (auto& c : object->_components) {
        if (c->_frameSlot >= 0) {
            _frameList[static_cast<std::size_t>(c->_frameSlot)] = nullptr;
            ++_frameListHoles;
        }
        std::erase(_pendingStarts, c.get());
    }
    object->_transform->DetachFromParent();
    _objects.erase(object);
}

// Repeats until both queues are empty, because disable and destroy hooks may destroy more. Single
// components go before objects, so a queued component whose object is also queued gets its
// OnDestroy once and is gone when the object's own components are walked.
void Scene::FlushDestroyed() {
    while (!_destroyedComponents.empty() || !_destroyedObjects.empty()) {
        std::vector<Component*> components;
        // Swapping leaves the member queue empty, so hooks can add to it without disturbing this
        // loop.
        components.swap(_destroyedComponents);
        for (Component* c : components) {
            GameObject& owner = *c->_gameObject;
            if (c->_taking) StopTaking(*c);
            // OnDestroy is paired with Awake: a component that never woke gets neither.
            if (c->_awoken) c->OnDestroy();
            std::erase(_pendingStarts, c);
            if (c->_frameSlot >= 0) {
                _frameList[static_cast<std::size_t>(c->_frameSlot)] = nullptr;
                ++_frameListHoles;
            }
            auto& list = owner._components;
            list.erase(std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }));
        }

        std::vector<GameObject*> objects;
        objects.swap(_destroyedObjects);
        for (GameObject* object : objects) {
            if (!_objects.contains(object)) continue; // went with a destroyed parent
            // Disable hooks run while the tree is still whole, then destroy hooks, then memory goes.
            if (object->_activeInHierarchy) object->RefreshActive();
            std::vector<GameObject*> stack{object};
            while (!stack.empty()) {
                GameObject* o = stack.back();
                stack.pop_back();
                for (std::size_t i = 0; i < o->_components.size(); ++i)
                    if (o->_components[i]->_awoken) o->_components[i]->OnDestroy();
                for (Transform* child : o->_transform->Children()) stack.push_back(&child->GetGameObject());
            }
            FreeObject(object);
        }
    }
    CompactFrameList();
}

// Splits off the first name and looks for it among the roots: "A/B/C" looks for "B/C" under a root
// "A". If several roots share the name, the next is tried when the rest is not found. Templates
// are not roots, so they are not found here.
GameObject* Scene::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : _roots) {
        if (root->Name() != first) continue;
        if (slash == std::string_view::npos) return root;
        if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

} // namespace Engine
