#pragma once
// Owns every GameObject of a run and runs the components' hooks in the engine's frame order.
// Destroy is deferred: the object is unhooked and freed at the end of the frame (FlushDestroyed),
// so a component may destroy its own object from inside its own call.
// Templates are stored objects that never run; Instantiate copies one (or any live object) with its
// whole subtree, copying components and remapping references inside the copied tree to the copy.
#include "platform/base/Current.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Fwd.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene& Current() { return Engine::Current<Scene>::Get(); }
    using Scope = Engine::Current<Scene>::Scope;

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // A template: stored, never active, found by name, copied with Instantiate.
    GameObject* CreateTemplate(std::string name);
    GameObject* FindTemplate(std::string_view name) const;

    // Copies `original` and its subtree. The copy is active when the original is active itself
    // (a copy of a template is live even though the template never is).
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);

    // Deferred to the end of the frame; the object's hooks stop at once.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // Unhooks and frees what was destroyed during the frame.
    void FlushDestroyed();

    // Root object by name, or a path "Root/Child".
    GameObject* Find(std::string_view path) const;
    const std::vector<GameObject*>& RootObjects() const { return _roots; }
    std::size_t ObjectCount() const { return _objects.size(); }

    // Frame phases, called by the engine loop.
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    GameObject* NewObject(std::string name);
    GameObject* CopyTree(const GameObject& original, Transform* parent, ReferenceMap& map);
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);
    void StartTaking(Component& component);
    void StopTaking(Component& component);
    void RunStarts();
    void CompactFrameList();
    void FreeObject(GameObject* object);

    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
    std::unique_ptr<GameObject> _templateRoot;
    std::vector<Component*> _frameList; // components taking part, in the order they began
    std::size_t _frameListHoles = 0;
    std::vector<Component*> _pendingStarts;
    std::vector<GameObject*> _destroyedObjects;
    std::vector<Component*> _destroyedComponents;
};

} // namespace Engine
