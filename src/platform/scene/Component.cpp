/*
 * Tracks whether a component is switched on and tells the scene when that changes its taking part.
 * The hooks are left to the scene, and the object pointer is null until the component is attached.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace Engine {

// A copy belongs to no object yet and has run no hook; only its settings travel.
Component::Component(const Component& other)
    : _enabled(other._enabled), _receivesFrameCalls(other._receivesFrameCalls) {}

Component::~Component() = default;

// Needs an attached component; the pointer is not checked.
Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The flag is already stored here, so a change made while the object is inactive is kept
    // without running a hook.
    if (!_gameObject || !_gameObject->ActiveInHierarchy() || _destroyPending) return;
    Scene& scene = _gameObject->GetScene();
    if (enabled) {
        scene.StartTaking(*this);
    } else if (_taking) {
        // Reached only if the component was taking part, which keeps OnDisable paired with
        // OnEnable.
        scene.StopTaking(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy();
}

bool Component::IsDestroyPending() const {
    return _destroyPending || (_gameObject && _gameObject->IsDestroyPending());
}

} // namespace Engine
