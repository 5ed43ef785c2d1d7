/*
 * Keeps a widget's click listeners and derives its tint from the interactable and pressed state.
 * The event system sets the pressed flag and calls Click on release; the button only asks it to
 * forget the press when disabled, destroyed or made non-interactable. Without a current event
 * system those requests are skipped.
 */
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/ReferenceMap.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace Engine {

Button::Button() {
    SetReceivesFrameCalls(false);
}

// The copied graphic pointer still names the source's graphic until RemapReferences runs; the
// pressed state starts out false.
Button::Button(const Button& other)
    : Component(other), _interactable(other._interactable), _targetGraphic(other._targetGraphic),
      _colors(other._colors) {}

Button::~Button() {
    if (EventSystem* events = EventSystem::TryCurrent()) events->Forget(*this);
}

int Button::AddListener(Listener listener) {
    int id = _nextId++;
    _listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
}

void Button::RemoveListener(int id) {
    std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
}

void Button::RemoveAllListeners() {
    _listeners.clear();
}

bool Button::HasListener(int id) const {
    return std::any_of(_listeners.begin(), _listeners.end(), [id](const Entry& e) { return e.id == id; });
}

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable && _pressed)
        if (EventSystem* events = EventSystem::TryCurrent()) events->Forget(*this);
}

Graphic* Button::TargetGraphic() const {
    return _targetGraphic ? _targetGraphic : GetComponent<Graphic>();
}

Color Button::CurrentTint() const {
    if (!_interactable) return _colors.disabled;
    return _pressed ? _colors.pressed : _colors.normal;
}

void Button::Click() {
    if (!IsActiveAndEnabled() || !_interactable) return;
    // The snapshot keeps each call alive while it runs, even if it removes itself.
    std::vector<Entry> snapshot = _listeners;
    // The id is looked up again before each call, and a listener added during the click waits for
    // the next one, since the snapshot lacks it.
    for (const Entry& e : snapshot)
        if (HasListener(e.id)) (*e.call)();
}

void Button::OnDisable() {
    if (EventSystem* events = EventSystem::TryCurrent()) events->Forget(*this);
}

void Button::RemapReferences(const ReferenceMap& map) {
    map.Remap(_targetGraphic);
}

} // namespace Engine
