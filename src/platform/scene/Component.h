#pragma once
// A piece of behaviour or data attached to a GameObject. The scene calls the hooks:
// Awake once when the object first becomes active, OnEnable/OnDisable whenever the component starts
// or stops taking part (object active in the hierarchy and component enabled), Start once before its
// first frame call, FixedUpdate/Update/LateUpdate every frame while it takes part, OnDestroy when the
// object or the component is destroyed (only if it had awoken), OnTriggerEnter from physics.
//
// Copying: the scene copies a component with the copy constructor registered for its type
// (ComponentRegistry) and then remaps the references its registered fields hold.
#include "platform/scene/Fwd.h"

#include <vector>

namespace Engine {

class Component {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;

    bool Enabled() const { return _enabled; }
    // Runs OnEnable / OnDisable at once when this changes whether the component takes part.
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Destroy() has been called on it or its object; it goes away at the end of the frame.
    bool IsDestroyPending() const;
    bool HasStarted() const { return _started; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    // After a copy: point references to objects of the copied tree at their copies.
    virtual void RemapReferences(const ReferenceMap& map) {}

protected:
    // Components that never need frame calls (transforms, colliders, renderers) say so in their
    // constructor, which keeps them off the scene's per-frame list.
    void SetReceivesFrameCalls(bool receives) { _receivesFrameCalls = receives; }

private:
    friend class GameObject;
    friend class Scene;

    GameObject* _gameObject = nullptr;
    int _frameSlot = -1; // index in the scene's frame list while taking part
    bool _enabled = true;
    bool _receivesFrameCalls = true;
    bool _awoken = false;
    bool _started = false;
    bool _taking = false; // OnEnable ran and OnDisable has not
    bool _destroyPending = false;
};

} // namespace Engine

// The templates above are defined with GameObject.
#include "platform/scene/GameObject.h"
